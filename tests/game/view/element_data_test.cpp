// The generated atlases hold, exactly once and inside their page, every id
// the field view's pipe, obstacle, ground and mark layers ask for with the
// styles the configuration uses (tile styles 1, 3, 5; decoration sets 1, 3, 5).
#include "game/view/atlas_cut.h"
#include "game/view/element_ids.h"
#include "game/view/field_view.h"
#include "game/view/wall_offsets.h"
#include "tests/game/view/atlas_check.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace {

using game_view_test::expect_inside;
using game_view_test::kRoot;
using game_view_test::png_size;

TEST(ElementData, EveryElementIdOfThePipeObstacleAndGroundLayersExists)
{
    // The 52 ids of the layers for tile styles 1, 3 and 5 must each occur once and lie inside the
    // elements page.
    const std::vector<std::string> ids = game_view_test::element_layer_ids({1, 3, 5});
    expect_inside(game::GAME_ELEMENTS_ATLAS_XML, game::GAME_ELEMENTS_ATLAS_TEXTURE, ids);

    pugi::xml_document atlas;
    ASSERT_TRUE(game::atlas_load(atlas, (kRoot / game::GAME_ELEMENTS_ATLAS_XML).string().c_str()));
    for (int style : {1, 3, 5}) {  // seamless tiles a whole number of cells
        const pugi::xml_node tile = game::atlas_find(atlas, game::tile_sprite_id(style).c_str());
        // as_int truncates, so a width of "49.9" reads as 49, which fails both the modulo and the
        // minimum; 300 by 200 passes.
        EXPECT_EQ(tile.attribute("aW").as_int() % 50, 0);
        EXPECT_GE(tile.attribute("aW").as_int(), 50);
        EXPECT_EQ(tile.attribute("aH").as_int() % 50, 0);
        EXPECT_GE(tile.attribute("aH").as_int(), 50);
    }
}

TEST(ElementData, EveryWallShadowAndWaterPictureExistsForTheStylesTheConfigurationUses)
{
    // The obstacle styles the configuration gives the levels, read from the
    // configuration as staged for its protected pack.
    pugi::xml_document config;
    ASSERT_TRUE(config.load_file((kRoot / "../data_stage/config/Config/config.xml").string().c_str()));
    std::vector<int> styles;
    for (pugi::xml_node key : config.first_child().children()) {
        // rfind with position 0 is a prefix test: only keys whose names begin with
        // obstacle3_type_level count.
        if (std::string(key.name()).rfind("obstacle3_type_level", 0) != 0)
            continue;
        // The value is parsed as a float and truncated, so "2.7" gives style 2; each style is kept
        // once, in first-seen order.
        const int style = static_cast<int>(key.attribute("text").as_float());
        if (std::find(styles.begin(), styles.end(), style) == styles.end())
            styles.push_back(style);
    }
    // A configuration without any such key fails here rather than passing with no ids.
    ASSERT_FALSE(styles.empty());

    std::vector<std::string> ids;
    // Each style needs pieces 2 to 23, which is 22 ids, and the water adds 7 kinds by 16 frames,
    // which is 112 ids.
    for (int style : styles)
        for (int piece = 2; piece <= 23; ++piece)
            ids.push_back(game::obstacle_sprite_id(3, piece, style));
    for (int k = 1; k <= 7; ++k)
        for (int f = 1; f <= 16; ++f)
            ids.push_back(game::water_sprite_id(k, f));
    expect_inside(game::GAME_ELEMENTS_ATLAS_XML, game::GAME_ELEMENTS_ATLAS_TEXTURE, ids);

    // The water pictures fit the 24-pixel channels of the pipes.
    pugi::xml_document atlas;
    ASSERT_TRUE(game::atlas_load(atlas, (kRoot / game::GAME_ELEMENTS_ATLAS_XML).string().c_str()));
    // Row 0 is padding so kind k indexes its own row; only frame 1 of each kind is measured.
    const int sizes[8][2] = {{0, 0}, {24, 50}, {50, 24}, {24, 21}, {37, 37}, {36, 37}, {36, 36}, {36, 36}};
    for (int k = 1; k <= 7; ++k) {
        const pugi::xml_node image = game::atlas_find(atlas, game::water_sprite_id(k, 1).c_str());
        EXPECT_EQ(image.attribute("aW").as_int(), sizes[k][0]) << k;
        EXPECT_EQ(image.attribute("aH").as_int(), sizes[k][1]) << k;
    }
}

TEST(ElementData, TheWallOffsetsDocumentGivesEveryKey)
{
    pugi::xml_document objects;
    ASSERT_TRUE(
        objects.load_file((kRoot / "xml/objects.xml").string().c_str(), pugi::parse_default | pugi::parse_fragment));
    std::map<std::string, game::gWall_Offset> table;
    game::read_wall_offsets(objects, table);
    // The count is checked before the lookups below, because std::map::operator[] inserts an entry
    // for any missing key.
    EXPECT_EQ(table.size(), 49u);
    // The block bodies are brought back onto their cells.
    EXPECT_FLOAT_EQ(table["obstacles_left_obstacle3_2"].x, -5);
    EXPECT_FLOAT_EQ(table["obstacles_right_obstacle3_3"].x, 5);
    EXPECT_FLOAT_EQ(table["obstacles_center_obstacle3_4"].y, -5);
}

TEST(ElementData, EighteenDecorationsForEverySetTheTileStylesReach)
{
    for (int style : {1, 3, 5}) {
        // Styles 1, 3 and 5 map to sets 1, 3 and 5, and each set's 18 decorations are looked up in
        // that set's own atlas and page.
        const int set = game::decoration_set(style);
        std::vector<std::string> ids;
        for (int n = 1; n <= 18; ++n)
            ids.push_back(game::decor_sprite_id(set, n));
        expect_inside(game::decor_atlas_xml(set), game::decor_atlas_texture(set), ids);
    }
}

TEST(ElementData, TheCellHighlightPictureExists)
{
    uint32_t w = 0, h = 0;
    // Only the PNG header is read, so a readable header with a nonzero width passes.
    EXPECT_TRUE(png_size(kRoot / "graphics/gui/destruction.png", w, h));
    EXPECT_GT(w, 0u);
}

}  // namespace
