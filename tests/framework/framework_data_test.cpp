// The generated data of the framework's media: the font list and the cursor
// file load through the real repository from the build's Resources folder,
// and every font and picture that the code names is there and readable.
#include "framework/cursor.h"
#include "framework/font_manager.h"

#include "engine/SERVICE/repository.h"
#include "engine/platform/file_system.h"
#include "engine/platform/renderer.h"
#include "support/engine_globals.h"
#include "support/recording_gpu_device.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include <pugixml.hpp>

namespace {

using namespace KIX;
using namespace KIX_GF;

// Fonts the framework and the game look up by name: start-up, the popups,
// the field's debug grid and the page items' default.
const char* const kNamedFonts[] = {"fnt20_blue", "font_cg_25_orange", "font_cg_14_white", "default"};

// The packs the media live in; the game registers them through
// "xml resource_list.xml".
const char* const kMediaPacks[] = {"fonts", "graphics/gui"};

struct FrameworkDataTest : ::testing::Test
{
    kix_test::SCOPED_ENGINE_GLOBALS globals;
    std::unique_ptr<KC_FILE_SYSTEM> files;
    KC_RENDERER renderer;
    std::unique_ptr<KC_REPOSITORY> repo;

    void SetUp() override
    {
        const std::filesystem::path root(FLUMO_RESOURCES_DIR);
        ASSERT_TRUE(std::filesystem::is_directory(root));
        files = std::make_unique<KC_FILE_SYSTEM>(root.parent_path().string());
        g_file_system = files.get();
        renderer.use_device(std::make_unique<KC_RECORDING_GPU_DEVICE>());
        ASSERT_EQ(renderer.init(nullptr, 0.1f, 0.0f), 1);
        g_renderer = &renderer;
        repo = std::make_unique<KC_REPOSITORY>();
        g_repository = repo.get();
        ASSERT_EQ(repo->add_pack("xml", nullptr), PACK_ADDED);
    }
    void TearDown() override
    {
        globals.restore();
        repo.reset();
        files.reset();
    }
    void add_pack(const char* pack) { ASSERT_EQ(repo->add_pack(pack, nullptr), PACK_ADDED) << pack; }
};

TEST_F(FrameworkDataTest, EveryNamedFontLoadsWithItsPicture)
{
    add_pack("fonts");
    gFontManager fonts;
    ASSERT_TRUE(fonts.load("xml fonts.xml"));
    for (const char* name : kNamedFonts) {
        SCOPED_TRACE(name);
        KC_FONT* font = fonts.find(name);
        ASSERT_NE(font, nullptr);
        EXPECT_NE(font->get_texture(), renderer.default_texture) << "its glyph picture is there";
        EXPECT_GT(font->get_line_height(), 0);
        for (int code : {int{'0'}, int{'9'}, int{'+'}, int{'A'}, int{'z'}, int{'%'}, int{':'}, 0xE9})
            EXPECT_GT(font->glyph_advance(code), 0) << code;
    }

    // Every entry of the list is a font of the library.
    pugi::xml_document* list = repo->get_xml("xml fonts.xml");
    ASSERT_NE(list, nullptr);
    size_t entries = 0;
    for (pugi::xml_node entry : list->child("fonts").children()) {
        ++entries;
        EXPECT_NE(fonts.find(entry.attribute("name").value()), nullptr) << entry.attribute("name").value();
    }
    EXPECT_EQ(entries, fonts.size()) << "no duplicate or broken entry";
    repo->release_xml(list);
    fonts.release_textures();
}

TEST_F(FrameworkDataTest, TheCursorPictureLoads)
{
    add_pack("graphics/gui");
    gCursor cursor;
    ASSERT_TRUE(cursor.load("xml gCursor.xml"));
    cursor.load_texture();
    ASSERT_TRUE(cursor.sprite()->is_loaded()) << cursor.sprite()->get_file();
    EXPECT_GE(cursor.sprite()->get_width(), 16);
    EXPECT_LE(cursor.sprite()->get_width(), 64);
    EXPECT_EQ(cursor.sprite()->get_hot_spot(), HS_UL);
    cursor.release_texture();
}

TEST_F(FrameworkDataTest, ThePackListNamesTheMediaPacks)
{
    // The game registers every pack it reads through this list; without it
    // (an earlier step of the data) there is nothing to check yet.
    pugi::xml_document* list = repo->get_xml("xml resource_list.xml");
    if (list == nullptr)
        GTEST_SKIP() << "no xml resource_list.xml yet";
    for (const char* pack : kMediaPacks) {
        bool listed = false;
        for (pugi::xml_node entry : list->document_element().children())
            listed = listed || std::string(entry.attribute("value").value()) == pack;
        EXPECT_TRUE(listed) << pack;
    }
    repo->release_xml(list);
}

}  // namespace
