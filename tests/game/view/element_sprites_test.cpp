// The cut arithmetic, the id and style tables, and the sprite catalogue's
// handling of missing or small tiles.
#include "tests/game/view/view_fixture.h"

#include "engine/PRIMITIVES/mesh.h"
#include "game/view/atlas_cut.h"
#include "game/view/element_sprite.h"

#include <gtest/gtest.h>

namespace {

using view_test::ViewFixture;

struct CutFixture : ViewFixture
{
    std::string atlas_xml() override
    {
        // Id a appears twice, the second time at 0,0 with size 1 by 1, and w has a fractional
        // width of 30.9.
        return "<images><image id='a' aX='10' aY='20' aW='30' aH='40'/><image id='w' aX='10' aY='20' aW='30.9' "
               "aH='40'/><image id='a' aX='0' aY='0' aW='1' aH='1'/></images>";
    }
    void fill() override
    {
        ViewFixture::fill();
        // The 1024 by 512 page supplies the denominators of the texture coordinates below.
        put("page.png", gui_test::white_png(1024, 512));
    }
};

TEST_F(CutFixture, InsetsOfTheCut)
{
    pugi::xml_document atlas;
    ASSERT_TRUE(game::atlas_load(atlas));
    // atlas_cut moves each edge inward by this fixed amount; for a, u0 is 10/1024 + 1/4096 and u2
    // is (10 + 30)/1024 - 1/4096.
    const float i = 1.0f / 4096.0f;
    {
        game::gElement_Sprite s("graphics/main page.png", "a");
        game::atlas_cut(game::atlas_find(atlas, "a"), s.mesh);  // the first of the two "a"
        EXPECT_EQ(s.mesh->width(), 30.0f);
        EXPECT_EQ(s.mesh->height(), 40.0f);
        EXPECT_EQ(s.mesh->anchor, KIX::ANCHOR_CENTER);
        EXPECT_FLOAT_EQ(s.mesh->quad[0].u, 10.0f / 1024 + i);
        EXPECT_FLOAT_EQ(s.mesh->quad[0].v, 20.0f / 512 + i);
        EXPECT_FLOAT_EQ(s.mesh->quad[2].u, 40.0f / 1024 - i);
        EXPECT_FLOAT_EQ(s.mesh->quad[2].v, 60.0f / 512 - i);
    }
    {
        game::gElement_Sprite s("graphics/main page.png", "a");
        game::atlas_cut_half_texel(game::atlas_find(atlas, "a"), s.mesh);
        // The half-texel cut moves each edge inward by half a texel in each axis, 0.5/1024 in u
        // and 0.5/512 in v, instead of the fixed 1/4096.
        EXPECT_FLOAT_EQ(s.mesh->quad[0].u, 10.0f / 1024 + 0.5f / 1024);
        EXPECT_FLOAT_EQ(s.mesh->quad[0].v, 20.0f / 512 + 0.5f / 512);
        EXPECT_FLOAT_EQ(s.mesh->quad[2].u, 40.0f / 1024 - 0.5f / 1024);
        EXPECT_FLOAT_EQ(s.mesh->quad[2].v, 60.0f / 512 - 0.5f / 512);
    }
    {
        game::gElement_Sprite s("graphics/main page.png", "w");
        game::atlas_cut(game::atlas_find(atlas, "w"), s.mesh);
        // The mesh width is 30, but the right edge in u uses the full 10 + 30.9 = 40.9.
        EXPECT_EQ(s.mesh->width(), 30.0f);
        EXPECT_FLOAT_EQ(s.mesh->quad[2].u, 40.9f / 1024 - i);
    }
    {
        game::gElement_Sprite s("graphics/main page.png", "missing");
        game::atlas_cut(game::atlas_find(atlas, "missing"), s.mesh);
        // A missing id gives a zero-sized rectangle at the origin, so after the inset u0 is 1/4096
        // and u2 is -1/4096.
        EXPECT_EQ(s.mesh->width(), 0.0f);
        EXPECT_FLOAT_EQ(s.mesh->quad[0].u, i);
        EXPECT_FLOAT_EQ(s.mesh->quad[2].u, -i);
    }
}

TEST(ElementIds, StyleTileAndDecorationMapping)
{
    struct Case
    {
        int tile, set;
        const char* atlas;
    };
    for (const Case c :
         {Case{1, 1, "decor_1_2"}, Case{2, 2, "decor_1_2"}, Case{3, 3, "decor_3_4"}, Case{4, 2, "decor_1_2"},
          Case{5, 5, "decor_5_6"}, Case{6, 3, "decor_3_4"}, Case{7, 7, "decor_7"}, Case{9, 9, "decor_7"}}) {
        // Tiles 2 and 4 share set 2, tile 6 maps to set 3, and sets 7 and 9 share the decor_7
        // atlas.
        EXPECT_EQ(game::decoration_set(c.tile), c.set) << c.tile;
        EXPECT_EQ(game::decor_atlas_xml(c.set), "xml/atlas/" + std::string(c.atlas) + "_atlas.xml");
        EXPECT_EQ(game::decor_atlas_texture(c.set), "graphics/main " + std::string(c.atlas) + "_atlas.png");
    }
    // Style 2 adds a "2" prefix to obstacle 3's piece 5 only; piece 1, style 1 and obstacle 4 keep
    // the plain name.
    EXPECT_EQ(game::obstacle_sprite_id(3, 1, 2), "main_elements_obstacles_obstacle3_1");
    EXPECT_EQ(game::obstacle_sprite_id(3, 5, 2), "main_elements_obstacles_2obstacle3_5");
    EXPECT_EQ(game::obstacle_sprite_id(3, 5, 1), "main_elements_obstacles_obstacle3_5");
    EXPECT_EQ(game::obstacle_sprite_id(4, 5, 2), "main_elements_obstacles_obstacle4_5");
    EXPECT_EQ(game::active_frame_id(4), "main_elements_pipes_pipe16_active2");
    EXPECT_EQ(game::active_frame_key(17, 3), 7);
    EXPECT_EQ(game::active_frame_key(13, 1), 0);
    // Active frame kinds run from 1 to 7, and kind 8 gives an empty id.
    EXPECT_EQ(game::active_frame_id(8), "");
    // A negative style is written into the id as it is.
    EXPECT_EQ(game::tile_sprite_id(-2), "main_elements_tiles_tile-2_1");
}

struct StyleFixture : ViewFixture
{
    std::string config_xml() override
    {
        // Level 1 has obstacle style 2.7 and tile 4, level 2 has 0.5 and 0, and level 3 has no
        // keys.
        return "<config><obstacle3_type_level1 text='2.7'/><tile_level1 text='4'/>"
               "<obstacle3_type_level2 text='0.5'/><tile_level2 text='0'/></config>";
    }
};

TEST_F(StyleFixture, LevelKeysChooseStyles)
{
    make_view(4, 4);
    // These values match level 1's keys: 2.7 truncates to obstacle style 2, and tile 4 gives
    // decoration set 2, as in the mapping table above.
    EXPECT_EQ(view->obstacle3_style_loaded, 2);
    EXPECT_EQ(view->tile_style_loaded, 4);
    EXPECT_EQ(view->decor_set_loaded, 2);
    EXPECT_EQ(view->obstacle_sprites[3][5]->id, "main_elements_obstacles_2obstacle3_5");
    EXPECT_EQ(view->obstacle_sprites[3][1]->id, "main_elements_obstacles_obstacle3_1");
    EXPECT_EQ(view->obstacle_sprites[3][14]->mesh->anchor, KIX::ANCHOR_TOP_LEFT);
    EXPECT_EQ(view->decor_sprites[18]->id, "main_elements_decor_2_18");
    // Only 12 frame sprites exist, so index 13 holds no sprite.
    EXPECT_EQ(view->frame_sprites[13], nullptr);
    for (int level : {2, 3}) {  // 0.5 and 0, or no keys at all
        game::g_current_level = level;
        make_view(4, 4);
        // Obstacle style 0.5 truncates to 0, and tile 0 falls back to style 1 and set 1, the same
        // as a level with no keys.
        EXPECT_EQ(view->obstacle3_style_loaded, 0);
        EXPECT_EQ(view->tile_style_loaded, 1);
        EXPECT_EQ(view->decor_set_loaded, 1);
        EXPECT_EQ(view->obstacle_sprites[3][5]->id, "main_elements_obstacles_obstacle3_5");
    }
}

struct TileFixture : ViewFixture
{
    std::string tile = "<image id='main_elements_tiles_tile1_1' aX='0' aY='110' aW='300' aH='200'/>";
    std::string atlas_xml() override { return view_test::element_atlas(tile); }
};

TEST_F(TileFixture, LayoutSpansTheFieldAndMargins)
{
    auto& v = make_view(12, 10);
    // Each column of the layout maps rows to a variant, and every cell here gets variant 1.
    EXPECT_EQ(v.tile_layout.size(), 4u);  // columns 0..3
    for (const auto& [c, rows] : v.tile_layout) {
        EXPECT_EQ(rows.size(), 5u);  // rows 0..4
        for (const auto& [r, variant] : rows)
            EXPECT_EQ(variant, 1);
    }
}

struct SmallTileFixture : TileFixture
{
    // A width of 49.9 truncates to 49, which is narrower than a 50-pixel cell, so no tile is laid
    // out and none is drawn.
    SmallTileFixture() { tile = "<image id='main_elements_tiles_tile1_1' aX='0' aY='110' aW='49.9' aH='400'/>"; }
};

TEST_F(SmallTileFixture, ATileNarrowerThanACellLaysOutNothing)
{
    auto& v = make_view(12, 10);
    EXPECT_EQ(v.tile_width, 49);
    EXPECT_TRUE(v.tile_layout.empty());
    v.draw(-1, -1);
    EXPECT_TRUE(rec.with_prefix("main_elements_tiles").empty());
}

struct NoAtlasFixture : ViewFixture
{
    void fill() override
    {
        ViewFixture::fill();
        // The elements atlas is deleted after the fixture has filled the resources, so the view
        // finds no description.
        std::filesystem::remove(std::filesystem::path(files->resources_folder) / "xml/atlas/game_elements_atlas.xml");
    }
};

TEST_F(NoAtlasFixture, AMissingAtlasDrawsAnEmptyField)
{
    auto& v = make_view(6, 6, 362, 0);
    pipe(1, 1, 3, 0);
    EXPECT_EQ(v.tile_width, 0);
    EXPECT_TRUE(v.tile_layout.empty());
    v.draw(-1, -1);
    // With no atlas, every sprite is cut from a missing id, so each drawn record has width 0, pipe
    // included.
    for (const auto& r : rec.records)
        EXPECT_EQ(r.w, 0.0f) << r.id;  // empty sprites only
}

}  // namespace
