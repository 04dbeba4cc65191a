// The atlases and objects.xml: every element id the field view asks for, for
// every tile style, decoration set and wall style the configuration gives
// the 45 levels (read through the view's own per-level choices), stands once
// in its atlas and inside its page; the wall-offset document gives all 49
// pieces the view reads.
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/SERVICE/repository.h"
#include "game/view/element_ids.h"
#include "game/view/field_view.h"
#include "game/view/wall_offsets.h"
#include "resource_checks.h"
#include "tests/game/view/atlas_check.h"

namespace rescheck {

namespace {

constexpr int kLevels = 45;

void set_every_offset(pugi::xml_node node, float value)
{
    for (pugi::xml_node child : node.children()) {
        for (const char* name : {"offsetX", "offsetY"})
            if (pugi::xml_attribute a = child.attribute(name))
                a.set_value(value);
        set_every_offset(child, value);
    }
}

}  // namespace

void check_atlases_and_objects()
{
    std::set<int> tile_styles, wall_styles;
    for (int level = 1; level <= kLevels; ++level) {
        tile_styles.insert(game::tile_style(level));
        wall_styles.insert(game::obstacle3_style(level));
    }
    EXPECT_FALSE(wall_styles.count(0)) << "a level has no wall style in the configuration";

    std::vector<std::string> ids =
        game_view_test::element_layer_ids(std::vector<int>(tile_styles.begin(), tile_styles.end()));
    for (int style : wall_styles)
        for (int piece = 2; piece <= 23; ++piece)
            ids.push_back(game::obstacle_sprite_id(3, piece, style));
    for (int k = 1; k <= 7; ++k)
        for (int f = 1; f <= 16; ++f)
            ids.push_back(game::water_sprite_id(k, f));
    for (int f = 1; f <= 15; ++f)
        ids.push_back("main_animations_water_" + std::to_string(f));
    game_view_test::expect_inside(game::GAME_ELEMENTS_ATLAS_XML, game::GAME_ELEMENTS_ATLAS_TEXTURE, ids);

    std::set<int> sets;
    for (int style : tile_styles)
        sets.insert(game::decoration_set(style));
    for (int set : sets) {
        std::vector<std::string> decorations;
        for (int n = 1; n <= 18; ++n)
            decorations.push_back(game::decor_sprite_id(set, n));
        game_view_test::expect_inside(game::decor_atlas_xml(set), game::decor_atlas_texture(set), decorations);
    }
    KIX::KC_REPOSITORY* repo = KIX::g_repository;
    EXPECT_NE(repo->find(game::CELL_HIGHLIGHT_TEXTURE), nullptr);

    // objects.xml as the view reads it: with every offset in the document
    // set to one mark, all 49 pieces of the view's table must carry it (a
    // piece the document lacks reads 0).
    pugi::xml_document* objects = repo->get_xml(game::WALL_OFFSETS_RESOURCE);
    ASSERT_NE(objects, nullptr) << game::WALL_OFFSETS_RESOURCE;
    pugi::xml_document marked;
    marked.reset(*objects);
    repo->release_xml(objects);
    set_every_offset(marked, 777.0f);
    std::map<std::string, game::gWall_Offset> table;
    game::read_wall_offsets(marked, table);
    EXPECT_EQ(table.size(), 49u);
    for (const auto& [key, offset] : table) {
        EXPECT_EQ(offset.x, 777.0f) << "objects.xml lacks " << key;
        EXPECT_EQ(offset.y, 777.0f) << "objects.xml lacks " << key;
    }
}

}  // namespace rescheck
