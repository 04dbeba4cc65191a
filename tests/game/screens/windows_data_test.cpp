// The generated window data: the pack list names packs that are there, the
// window list makes every window the game opens by name, in its class, and
// every picture, font and text those windows name is in the data.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "engine/SERVICE/repository.h"
#include "engine/SERVICE/string_table.h"
#include "engine/core/wide_string.h"
#include "engine/gui/button.h"
#include "engine/gui/gui_root.h"
#include "engine/gui/image.h"
#include "engine/gui/line_box.h"
#include "engine/gui/wide_label.h"
#include "engine/platform/file_system.h"
#include "engine/platform/renderer.h"
#include "framework/sprite.h"
#include "framework/strings.h"
#include "framework/window_confirm.h"
#include "framework/window_editbox.h"
#include "framework/window_manager.h"
#include "game/model/level_phases.h"
#include "game/screens/game_window_factory.h"
#include "game/screens/hud_factory.h"
#include "game/screens/hud_windows.h"
#include "support/engine_globals.h"
#include "support/recording_gpu_device.h"

using namespace KIX;
using namespace KIX_GF;

namespace {

struct WindowsData : ::testing::Test
{
    // TearDown calls its restore() before repo and files are destroyed, and SetUp points
    // g_file_system, g_renderer and g_repository at this fixture's own objects.
    kix_test::SCOPED_ENGINE_GLOBALS globals;
    std::unique_ptr<KC_FILE_SYSTEM> files;
    KC_RENDERER renderer;
    std::unique_ptr<KC_REPOSITORY> repo;
    // Holds the "value" attribute of each child of the resource list's root element, in document
    // order; SetUp adds each of these packs, and the first test checks them for duplicates.
    std::vector<std::string> packs;

    void SetUp() override
    {
        const std::filesystem::path root(FLUMO_RESOURCES_DIR);
        ASSERT_TRUE(std::filesystem::is_directory(root));
        // The file system is rooted at the parent of the resources directory, not at the directory
        // itself.
        files = std::make_unique<KC_FILE_SYSTEM>(root.parent_path().string());
        g_file_system = files.get();
        // The recording device is handed over before init, and init must return 1 or SetUp stops.
        renderer.use_device(std::make_unique<KC_RECORDING_GPU_DEVICE>());
        ASSERT_EQ(renderer.init(nullptr, 0.1f, 0.0f), 1);
        g_renderer = &renderer;
        repo = std::make_unique<KC_REPOSITORY>();
        g_repository = repo.get();
        // The xml pack is added before anything else because the pack list itself is read from it.
        ASSERT_EQ(repo->add_pack("xml", nullptr), PACK_ADDED);
        pugi::xml_document* list = repo->get_xml("xml resource_list.xml");
        ASSERT_NE(list, nullptr);
        // A child without a value attribute adds an empty string, since pugixml yields "" for a
        // missing attribute.
        for (pugi::xml_node entry : list->document_element().children())
            packs.push_back(entry.attribute("value").value());
        // Each name is copied into a std::string before the document is released, so packs
        // outlives the document.
        repo->release_xml(list);
        for (const std::string& pack : packs)
            ASSERT_EQ(repo->add_pack(pack.c_str(), nullptr), PACK_ADDED) << pack;
        // The string table is cleared before loading and again in TearDown, so no test sees
        // strings left by another.
        fGetStrings()->clear();
        ASSERT_TRUE(strings_load("xml strings.xml"));
    }
    void TearDown() override
    {
        fGetStrings()->clear();
        globals.restore();
        repo.reset();
        files.reset();
    }
    bool has_texture(const std::string& name)
    {
        // The repository's default texture counts as "not found", so a name that resolves to it
        // fails the check.
        KS_TEXTURE* t = repo->get_texture(name.c_str());
        const bool real = t != renderer.default_texture;
        // The texture is released in both cases, balancing the get above.
        repo->release_texture(t);
        return real;
    }
    bool has_xml(const std::string& name)
    {
        pugi::xml_document* d = repo->get_xml(name.c_str());
        repo->release_xml(d);
        // Only the pointer's value is compared, after release; a null pointer means the document
        // could not be loaded.
        return d != nullptr;
    }
    // Every picture and font a control of the tree names.
    void expect_resources(KC_GUI_OBJECT* c, const std::string& window)
    {
        std::vector<std::string> textures, fonts;
        // One control may match several of these casts, and each match adds its names; the checks
        // then recurse into every child, with the same window name for the failure messages.
        if (auto* image = dynamic_cast<KC_GUI_IMAGE*>(c))
            textures.push_back(image->texture_name);
        if (auto* button = dynamic_cast<KC_GUI_BUTTON5*>(c))
            textures.push_back(button->texture_name);
        if (auto* label = dynamic_cast<KC_GUI_WLABEL*>(c)) {
            textures.push_back(label->font_texture_name);
            fonts.push_back(label->font_xml_name);
            // A label whose text is still the literal L"etwas" is reported as having no text.
            EXPECT_NE(label->get_text(), L"etwas") << window << " label " << c->get_id() << " has no text";
        }
        if (auto* box = dynamic_cast<KC_GUI_LINEBOX*>(c)) {
            textures.push_back(box->frame_texture_name);
            textures.push_back(box->font_texture_name);
            fonts.push_back(box->font_name);
        }
        for (const std::string& t : textures)
            EXPECT_TRUE(has_texture(t)) << window << ": " << t;
        for (const std::string& f : fonts)
            EXPECT_TRUE(has_xml(f)) << window << ": " << f;
        for (KC_GUI_OBJECT* child : c->children)
            expect_resources(child, window);
    }
};

TEST_F(WindowsData, ThePackListNamesPacksThatAreThere)
{
    const std::set<std::string> listed(packs.begin(), packs.end());
    // The set drops repeats, so its size matches the vector's only when no pack is listed twice; a
    // list a, b, a gives 2 against 3.
    EXPECT_EQ(listed.size(), packs.size()) << "no pack twice";
    for (const char* pack : {"fonts", "sounds", "graphics/gui", "xml/Windows"})
        EXPECT_TRUE(listed.count(pack)) << pack;
}

TEST_F(WindowsData, TheWindowListMakesTheSimpleWindowsWithAllTheyName)
{
    gWindowManager manager(&game::create_game_window);
    // The manager builds each window in all_windows.xml through create_game_window, so each
    // dynamic_cast below checks the class the factory chose for that name.
    ASSERT_TRUE(manager.load_list("xml/Windows all_windows.xml"));
    EXPECT_NE(dynamic_cast<G_WINDOW_SIMPLE*>(manager.find("Back")), nullptr);
    EXPECT_NE(dynamic_cast<G_WINDOW_SIMPLE*>(manager.find("Logo")), nullptr);
    auto* confirm = dynamic_cast<G_WINDOW_CONFIRM*>(manager.find("Confirm_Exit"));
    ASSERT_NE(confirm, nullptr);
    EXPECT_TRUE(confirm->is_modal());
    auto* entry = dynamic_cast<G_WINDOW_EDITBOX*>(manager.find("Players_EditBox"));
    ASSERT_NE(entry, nullptr);
    ASSERT_NE(entry->line_box, nullptr);
    ASSERT_NE(entry->ok_button, nullptr);
    ASSERT_NE(entry->cancel_button, nullptr);
    // The edit box's line must accept at least one character and at most 24.
    EXPECT_GT(entry->line_box->max_length, 0);
    EXPECT_LE(entry->line_box->max_length, 24);  // a name has a length limit
    EXPECT_NE(entry->get_gui()->find_by_id(10), nullptr);
    for (G_WINDOW* w : manager.all_windows()) {
        expect_resources(w->get_gui()->object, w->get_name());
        // A window's background is optional; when it has one, its file must resolve to a real
        // texture.
        if (w->background) {
            EXPECT_TRUE(has_texture(w->background->get_file())) << w->get_name();
        }
    }
}

TEST_F(WindowsData, TheHudListMakesEveryHudWindowWithItsControls)
{
    // xml/Game is added only when the pack list does not already name it.
    if (std::find(packs.begin(), packs.end(), "xml/Game") == packs.end()) {
        ASSERT_EQ(repo->add_pack("xml/Game", nullptr), PACK_ADDED);
    }
    game::g_tutorial_running = true;  // the tutorial panel is made only then
    gWindowManager manager(&game::create_hud_window);
    ASSERT_TRUE(manager.load_list("xml/Game HUDwindows.xml"));
    // The global is set back right after loading, so later tests see it off.
    game::g_tutorial_running = false;
    // Each HUD window name, with the control ids that must be found in its GUI tree.
    const struct
    {
        const char* name;
        std::vector<int> controls;
    } windows[] = {
        {"HUD_PAUSE", {1}},
        {"HUD_COMPLETION", {1, 11}},
        {"HUD_DESTRUCTION", {1, 2, 3, 12, 32}},
        {"HUD_WATER_INDICATOR", {1, 3, 4, 6}},
        {"HUD_WATER_INSCRIPTION", {1}},
        {"HUD_TROPHY", {1, 2, 3, 4, 11, 12, 13, 111, 112, 113, 114, 115, 116}},
        {"HUD_TUTORIAL", {1, 3, 2000}},
    };
    for (const auto& w : windows) {
        G_WINDOW* window = manager.find(w.name);
        // ASSERT stops the whole test at the first window that is missing.
        ASSERT_NE(window, nullptr) << w.name;
        for (int id : w.controls)
            EXPECT_NE(window->get_gui()->find_by_id(id), nullptr) << w.name << " control " << id;
        expect_resources(window->get_gui()->object, w.name);
    }
    EXPECT_NE(dynamic_cast<game::HUD_BUTTON_DESTRUCTION*>(manager.find("HUD_DESTRUCTION")), nullptr);
    EXPECT_NE(dynamic_cast<game::HUD_PANEL_WATER_INDICATOR*>(manager.find("HUD_WATER_INDICATOR")), nullptr);
    EXPECT_NE(dynamic_cast<game::HUD_PANEL_TUTORIAL*>(manager.find("HUD_TUTORIAL")), nullptr);
    // The fills are the squares the gauge clips.
    manager.load_window("HUD_WATER_INDICATOR");
    auto* fill = dynamic_cast<KC_GUI_IMAGE*>(manager.find("HUD_WATER_INDICATOR")->get_gui()->find_by_id(3));
    ASSERT_NE(fill, nullptr);
    // The sizes are compared exactly, so a fill of 130.5 pixels would fail.
    EXPECT_EQ(fill->get_width(), 130.0f);
    EXPECT_EQ(fill->get_height(), 130.0f);
}

}  // namespace
