// The menu windows under test: the generated data (packs, strings, the
// global window list) loaded once per process into the global window
// manager, a recording renderer, an input state for the mouse, and a fake
// application and sound library behind the menu links that log every call.
// Each test starts with every window closed, a fresh profile and the game
// clock at 0; frames advance the clock and the frame step by 100 ms.
#pragma once

#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/SERVICE/repository.h"
#include "engine/SERVICE/string_table.h"
#include "engine/core/frame_time.h"
#include "engine/gui/button.h"
#include "engine/gui/gui_root.h"
#include "engine/gui/image.h"
#include "engine/gui/wide_label.h"
#include "engine/platform/file_system.h"
#include "engine/platform/input.h"
#include "engine/platform/renderer.h"
#include "framework/screen_size.h"
#include "framework/strings.h"
#include "framework/window_manager.h"
#include "game/model/game_globals.h"
#include "game/model/players.h"
#include "game/screens/game_window_factory.h"
#include "game/screens/menu_links.h"
#include "game/screens/window_controls.h"
#include "support/engine_globals.h"
#include "support/recording_gpu_device.h"
#include "support/scoped_global_windows.h"

namespace menu_test {

// Made once per process and never torn down: the global window manager
// keeps its windows (and their textures) until the process ends.
struct MenuWorld
{
    std::unique_ptr<KIX::KC_FILE_SYSTEM> files;
    KIX::KC_RENDERER renderer;
    std::unique_ptr<KIX::KC_REPOSITORY> repo;
    KIX::KC_INPUT input;
    bool ready = false;

    MenuWorld()
    {
        const std::filesystem::path root(FLUMO_RESOURCES_DIR);
        if (!std::filesystem::is_directory(root))
            return;
        files = std::make_unique<KIX::KC_FILE_SYSTEM>(root.parent_path().string());
        KIX::g_file_system = files.get();
        renderer.use_device(std::make_unique<KIX::KC_RECORDING_GPU_DEVICE>());
        if (renderer.init(nullptr, 0.1f, 0.0f) != 1)
            return;
        KIX::g_renderer = &renderer;
        repo = std::make_unique<KIX::KC_REPOSITORY>();
        KIX::g_repository = repo.get();
        repo->add_pack("xml", nullptr);
        pugi::xml_document* list = repo->get_xml("xml resource_list.xml");
        if (!list)
            return;
        for (pugi::xml_node entry : list->document_element().children())
            repo->add_pack(entry.attribute("value").value(), nullptr);
        repo->release_xml(list);
        load_strings();
        ready = KIX_GF::fGetWindows()->load_list("xml/Windows all_windows.xml");
    }

    static void load_strings()
    {
        KIX_GF::fGetStrings()->clear();
        KIX_GF::strings_load("xml strings.xml");
    }

    // Other fixtures of the same process make and drop services of their
    // own (an input state, a renderer, a repository) and empty the one
    // string table, which leaves the engine's pointers at theirs or at null:
    // each menu test takes the world's back.
    void make_current()
    {
        KIX::g_file_system = files.get();
        KIX::g_renderer = &renderer;
        KIX::g_repository = repo.get();
        KIX::KC_INPUT::current = &input;
        KIX::g_mouse_pos = &input.mouse;
        load_strings();
    }
};

inline MenuWorld& world()
{
    static MenuWorld* one = new MenuWorld();
    return *one;
}

// A window of the global manager made from a description given here, once.
inline KIX_GF::G_WINDOW* fixture_window(const std::string& name, const std::string& xml)
{
    if (KIX_GF::G_WINDOW* known = KIX_GF::fGetWindows()->find(name))
        return known;
    pugi::xml_document d;
    EXPECT_TRUE(d.load_string(xml.c_str()));
    KIX_GF::G_WINDOW* window = game::create_game_window(&d);
    if (window)
        KIX_GF::fGetWindows()->add(window);
    return window;
}

struct MenuFixture : ::testing::Test
{
    // The world's services are taken back at each start; anything else a
    // test points the engine at (the game service, its own input) goes
    // back when it ends.
    kix_test::SCOPED_ENGINE_GLOBALS globals;
    // The world's windows; the ones a test adds go when it ends.
    kix_test::SCOPED_GLOBAL_WINDOWS windows;
    std::vector<std::string> sounds;  // "name", "name (loop)", "stop name"
    std::set<std::string> playing;
    std::vector<std::string> calls;  // the application's links, in order
    game::gPlayer_Flumo* profile = nullptr;

    void SetUp() override
    {
        ASSERT_TRUE(world().ready) << "the generated data is needed";
        world().make_current();
        windows.keep();
        KIX_GF::screen_set_size(1024, 768);
        KIX::g_frame_time = 0.1f;
        game::g_game_time_ms = 0;
        game::g_screen_width = 1024;
        game::g_screen_height = 768;
        game::g_current_level = 1;
        game::g_current_world = 1;
        game::reset_menu_links();
        game::gMenu_Links& links = game::fGetMenuLinks();
        links.play = [this](const std::string& name, bool loop) {
            sounds.push_back(loop ? name + " (loop)" : name);
            playing.insert(name);
        };
        links.stop = [this](const std::string& name) {
            sounds.push_back("stop " + name);
            playing.erase(name);
        };
        links.is_playing = [this](const std::string& name) { return playing.count(name) > 0; };
        links.start_level = [this] { calls.push_back("start_level"); };
        links.next_level = [this] { calls.push_back("next_level"); };
        links.restart_level = [this] { calls.push_back("restart_level"); };
        links.resume_level = [this] { calls.push_back("resume_level"); };
        links.leave_to_level_select = [this] { calls.push_back("leave_to_level_select"); };
        links.leave_level = [this](bool comics) { calls.push_back(comics ? "leave_level comics" : "leave_level"); };
        links.show_title = [this] { calls.push_back("show_title"); };
        links.hide_hud = [this] { calls.push_back("hide_hud"); };
        links.close_up_finished = [this] { calls.push_back("close_up_finished"); };
        close_everything();
        game::gPlayers* players = game::fGetPlayers();
        players->remove(L"tester");
        profile = game::create_player(L"tester");
        ASSERT_NE(profile, nullptr);
        players->current = profile;
        sounds.clear();
        calls.clear();
    }
    void TearDown() override
    {
        close_everything();
        game::fGetPlayers()->current = nullptr;
        game::fGetPlayers()->remove(L"tester");
        game::reset_menu_links();
        windows.restore();
        globals.restore();
    }

    // Closes every open window and lets the closes finish, without links.
    // A window may open another as it closes (a comic closed over no levels
    // page opens the main panel): it is closed in the next round.
    void close_everything()
    {
        game::gMenu_Links saved = game::fGetMenuLinks();
        game::fGetMenuLinks() = game::gMenu_Links{};
        KIX_GF::gWindowManager* manager = KIX_GF::fGetWindows();
        for (int round = 0; round < 4 && !manager->open_windows().empty(); ++round) {
            manager->close_all();
            for (int i = 0; i < 50 && !manager->open_windows().empty(); ++i)
                manager->update();
        }
        game::fGetMenuLinks() = saved;
    }
    // One frame: the game clock and the window manager advance by 100 ms.
    void frames(int n)
    {
        for (int i = 0; i < n; ++i) {
            game::g_game_time_ms += 100;
            KIX_GF::fGetWindows()->update();
        }
    }
    // Opens by name and runs frames until the opening has finished.
    KIX_GF::G_WINDOW* open_fully(const std::string& name)
    {
        KIX_GF::G_WINDOW* w = KIX_GF::fGetWindows()->open(name);
        for (int i = 0; w && i < 30 && w->get_state() != KIX_GF::WS_OPENED; ++i)
            frames(1);
        return w;
    }
    // Runs frames until the window's close has finished.
    void until_closed(KIX_GF::G_WINDOW* w)
    {
        for (int i = 0; w && i < 30 && w->get_state() != KIX_GF::WS_IDLE; ++i)
            frames(1);
    }
    bool open(const std::string& name) { return game::window_is_open(name); }

    // A hand's click through the global window manager, as the game's input
    // path gives it: the pointer comes in over a few moves, then the left
    // button is pressed and released there. No frame runs in between, so the
    // game clock stands still.
    static void press_at(float x, float y)
    {
        KIX::KC_INPUT& in = world().input;
        KIX_GF::gWindowManager* windows = KIX_GF::fGetWindows();
        for (int dx : {-3, -1, 0}) {
            in.mouse = {static_cast<int>(x) + dx, static_cast<int>(y)};
            windows->on_mouse_move();
        }
        in.keys[KIX::KEY_LBUTTON] = KIX::KEY_STATE_PRESSED;
        windows->on_key_down(KIX::KEY_LBUTTON);
        in.keys[KIX::KEY_LBUTTON] = KIX::KEY_STATE_RELEASED;
        windows->on_key_up(KIX::KEY_LBUTTON);
        in.keys[KIX::KEY_LBUTTON] = 0;
    }
    // The same at the centre of a control of the window, where it stands now.
    static void press_control(const KIX_GF::G_WINDOW* w, int id)
    {
        auto* c = control<KIX::KC_GUI_OBJECT>(w, id);
        ASSERT_NE(c, nullptr) << (w ? w->get_name() : "no window") << " " << id;
        const KIX::KS_TRANSFORM3 at = c->transform->world();
        press_at(at.pos.x, at.pos.y);
    }
    // A key pressed and released through the global window manager.
    static void key_through_windows(int code)
    {
        KIX::KC_INPUT& in = world().input;
        in.keys[code] = KIX::KEY_STATE_PRESSED;
        KIX_GF::fGetWindows()->on_key_down(code);
        in.keys[code] = KIX::KEY_STATE_RELEASED;
        KIX_GF::fGetWindows()->on_key_up(code);
        in.keys[code] = 0;
    }
    // Every button of the tree that shows and takes input (itself and all
    // its parents visible and enabled, neither disabled nor selected: a
    // selected button marks where the player is and answers nothing).
    static void live_buttons(KIX::KC_GUI_OBJECT* node, std::vector<int>& out)
    {
        for (KIX::KC_GUI_OBJECT* child : node->children) {
            if (!child->visible || !child->enabled)
                continue;
            if (auto* button = dynamic_cast<KIX::KC_GUI_BUTTON5*>(child))
                if (button->get_state() != KIX::BUTTON_DISABLED && button->get_state() != KIX::BUTTON_SELECTED)
                    out.push_back(button->get_id());
            live_buttons(child, out);
        }
    }
    int count(const std::string& sound) const
    {
        return static_cast<int>(std::count(sounds.begin(), sounds.end(), sound));
    }

    // Levels 1..reached unlocked; stars per level from the list (others 0).
    void progress(int reached, const std::vector<std::pair<int, int>>& stars = {})
    {
        for (int n = 1; n <= game::LEVEL_COUNT; ++n)
            if (game::gLevel_Progress* record = profile->level_record(n)) {
                record->lock = n > reached;
                record->stars = 0;
            }
        for (auto [level, s] : stars)
            if (game::gLevel_Progress* record = profile->level_record(level))
                record->stars = s;
    }

    template <class CONTROL>
    static CONTROL* control(const KIX_GF::G_WINDOW* w, int id)
    {
        return w ? game::window_control<CONTROL>(*w, id) : nullptr;
    }
    static bool shown(const KIX_GF::G_WINDOW* w, int id)
    {
        auto* c = control<KIX::KC_GUI_OBJECT>(w, id);
        return c && c->visible;
    }
    static std::wstring text(const KIX_GF::G_WINDOW* w, int id)
    {
        auto* label = control<KIX::KC_GUI_WLABEL>(w, id);
        return label ? label->get_text() : L"(none)";
    }
    static int button_state(const KIX_GF::G_WINDOW* w, int id)
    {
        auto* b = control<KIX::KC_GUI_BUTTON5>(w, id);
        return b ? b->get_state() : -1;
    }
};

}  // namespace menu_test
