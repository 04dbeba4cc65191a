// G_SPRITE on a renderer over the recording device and a real repository:
// hot spots where the quad lands, texture use counts through load, release,
// file changes and copies, the description's children in their fixed order,
// texture rectangles and mouse picking.
#include "framework/sprite.h"

#include "tests/framework/media_fixture.h"

#include <pugixml.hpp>

namespace {

using namespace KIX;
using namespace KIX_GF;

struct SpriteTest : framework_test::MediaFixture
{
    void fill() override
    {
        // wide.png is 100 x 50 and small.png is 40 x 20; these sizes are the numbers every
        // expectation below works from.
        put("wide.png", gui_test::white_png(100, 50));
        put("small.png", gui_test::white_png(40, 20));
    }

    // The drawn quad of one sprite: its top-left and bottom-right corners.
    std::pair<KS_VECTOR2, KS_VECTOR2> drawn_box(G_SPRITE& sprite)
    {
        sprite.draw();
        const std::vector<KS_VERTEX> v = drawn_vertices();
        // One sprite is one quad of four vertices, with v[0] its top-left and v[2] its
        // bottom-right corner.
        EXPECT_EQ(v.size(), 4u);
        // An empty pair is returned rather than reading past a short vertex list; the failed
        // expectation above already reports it.
        if (v.size() < 4)
            return {};
        return {{v[0].position.x, v[0].position.y}, {v[2].position.x, v[2].position.y}};
    }
};

TEST_F(SpriteTest, EveryHotSpotPutsItsPointOfTheQuadOnThePosition)
{
    struct Case
    {
        const char* keyword;
        unsigned code;
        float left, top;  // of the 100 x 50 quad placed at (300, 200)
    };
    // Each left/top is the position minus the hot spot's point of the 100 x 50 quad. HS_MID puts
    // (50, 25) on (300, 200), giving (250, 175); HS_UR puts (100, 0) there, giving (200, 200).
    const Case cases[] = {
        {"HS_MID", HS_MID, 250, 175}, {"HS_UL", HS_UL, 300, 200}, {"HS_UR", HS_UR, 200, 200},
        {"HS_DL", HS_DL, 300, 150},   {"HS_DR", HS_DR, 200, 150}, {"HS_MU", HS_MU, 250, 200},
        {"HS_MD", HS_MD, 250, 150},   {"HS_ML", HS_ML, 300, 175}, {"HS_MR", HS_MR, 200, 175},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keyword);
        EXPECT_EQ(hot_spot_by_name(c.keyword), c.code);
        G_SPRITE sprite("media wide.png");
        // The hot spot is set before the texture gives the sprite its size.
        sprite.set_hot_spot(c.code);
        sprite.get_transform()->set_position(300, 200, 0);
        sprite.load_texture();
        ASSERT_TRUE(sprite.is_loaded());
        EXPECT_EQ(sprite.get_hot_spot(), c.code) << "binding re-applies the stored hot spot";
        const auto [top_left, bottom_right] = drawn_box(sprite);
        EXPECT_FLOAT_EQ(top_left.x, c.left);
        EXPECT_FLOAT_EQ(top_left.y, c.top);
        EXPECT_FLOAT_EQ(bottom_right.x, c.left + 100);
        EXPECT_FLOAT_EQ(bottom_right.y, c.top + 50);
    }
    // Keywords are exact: anything else is the centre.
    for (const char* other : {"hs_ul", "HS_UL ", "", "HS_XX"})
        EXPECT_EQ(hot_spot_by_name(other), HS_MID) << other;
}

TEST_F(SpriteTest, AnOffsetHoldsUntilTheHotSpotIsReapplied)
{
    G_SPRITE sprite;
    sprite.set_size(100, 50);
    // The offset is added to the hot spot's point, so HS_UL with (10, 5) puts the pivot at (10,
    // 5).
    sprite.set_hot_spot(HS_UL, 10, 5);
    EXPECT_FLOAT_EQ(sprite.get_transform()->pivot.x, 10);
    EXPECT_FLOAT_EQ(sprite.get_transform()->pivot.y, 5);
    // Resizing re-applies the hot spot without the offset, which brings the pivot back to (0, 0).
    sprite.set_size(200, 50);
    EXPECT_FLOAT_EQ(sprite.get_transform()->pivot.x, 0);
    EXPECT_FLOAT_EQ(sprite.get_transform()->pivot.y, 0);
    // HS_DR on 200 x 50 is (200, 50), and the offset (-4, 2) makes it (196, 52).
    sprite.set_hot_spot(HS_DR, -4, 2);
    EXPECT_FLOAT_EQ(sprite.get_transform()->pivot.x, 196);
    EXPECT_FLOAT_EQ(sprite.get_transform()->pivot.y, 52);
    // An unknown code is kept but moves nothing.
    sprite.set_hot_spot(9, 1, 1);
    EXPECT_EQ(sprite.get_hot_spot(), 9u);
    EXPECT_FLOAT_EQ(sprite.get_transform()->pivot.x, 196);
    // Width and height move only the far corners. The quad stays anchored at its own (0, 0), and
    // the pivot does the placing.
    sprite.set_width(300);
    sprite.set_height(10);
    EXPECT_FLOAT_EQ(sprite.quad[2].position.x, 300);
    EXPECT_FLOAT_EQ(sprite.quad[2].position.y, 10);
    EXPECT_FLOAT_EQ(sprite.quad[0].position.x, 0) << "the top-left corner never moves";
}

TEST_F(SpriteTest, TextureComesAndGoesByNameAndTheFirstSizeStays)
{
    G_SPRITE sprite("media wide.png");
    EXPECT_FALSE(sprite.is_loaded());
    // Until it is loaded, the sprite shows the renderer's default texture and has size -1.
    EXPECT_EQ(sprite.get_texture(), renderer.default_texture);
    EXPECT_FLOAT_EQ(sprite.get_width(), -1);
    EXPECT_EQ(repo->find("media wide.png")->use_count, 0) << "constructing loads nothing";

    sprite.load_texture();
    // A second load while already loaded takes no second use in the repository.
    sprite.load_texture();  // already loaded: no second use
    EXPECT_TRUE(sprite.is_loaded());
    EXPECT_EQ(uses("media wide.png"), 1);
    EXPECT_FLOAT_EQ(sprite.get_width(), 100);
    EXPECT_FLOAT_EQ(sprite.get_height(), 50);

    // Changing the file while loaded swaps the uses at once: the old picture is released and the
    // new one taken.
    sprite.set_file("media small.png");
    EXPECT_EQ(uses("media wide.png"), 0);
    EXPECT_EQ(uses("media small.png"), 1);
    EXPECT_FLOAT_EQ(sprite.get_width(), 100) << "a later picture keeps the first size";

    sprite.release_texture();
    EXPECT_FALSE(sprite.is_loaded());
    EXPECT_EQ(uses("media small.png"), 0);
    sprite.set_file("media wide.png");  // unloaded: only the name changes
    EXPECT_EQ(uses("media wide.png"), 0);
    EXPECT_EQ(sprite.get_file(), "media wide.png");

    // A missing picture leaves the sprite unloaded and unsized; an empty name
    // never asks the repository.
    G_SPRITE missing("media nothing.png");
    missing.load_texture();
    EXPECT_FALSE(missing.is_loaded());
    // Without a picture the size stays unknown at -1.
    EXPECT_FLOAT_EQ(missing.get_width(), -1);
    G_SPRITE nameless;
    nameless.load_texture();
    EXPECT_FALSE(nameless.is_loaded());
}

TEST_F(SpriteTest, DescriptionChildrenApplyInTheirFixedOrder)
{
    // Written in another order than the one they take effect in: TRANSFORM
    // beats POS, and SIZE re-applies HOT_SPOT over the TRANSFORM's pivot.
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string("<SPRITE>"
                                "<SIZE>30 40</SIZE>"
                                "<COLOR>128 255 0 0</COLOR>"
                                "<TRANSFORM>50 60 0 7 7 0 0 0 0.5 2 2 1</TRANSFORM>"
                                "<POS>10 20</POS>"
                                "<HOT_SPOT>HS_DR</HOT_SPOT>"
                                "<FILE>media wide.png</FILE>"
                                "</SPRITE>"));
    G_SPRITE sprite(doc.first_child());
    EXPECT_EQ(sprite.get_file(), "media wide.png");
    EXPECT_FALSE(sprite.is_loaded()) << "FILE names the picture, nothing more";
    const KS_TRANSFORM3& t = *sprite.get_transform();
    // The first two TRANSFORM values are the position, and the ninth and tenth are the z rotation
    // and x scale. The POS child's 10 20 loses to them.
    EXPECT_FLOAT_EQ(t.pos.x, 50);
    EXPECT_FLOAT_EQ(t.pos.y, 60);
    EXPECT_FLOAT_EQ(t.rotation.z, 0.5f);
    EXPECT_FLOAT_EQ(t.scale.x, 2);
    // HS_DR on the 30 x 40 size puts the pivot at the far corner (30, 40), whatever the TRANSFORM
    // gave.
    EXPECT_FLOAT_EQ(t.pivot.x, 30);
    EXPECT_FLOAT_EQ(t.pivot.y, 40);
    EXPECT_EQ(sprite.get_hot_spot(), HS_DR);
    // COLOR is alpha first, then red, green and blue: 128 255 0 0 becomes 0x80FF0000, and every
    // vertex takes it.
    EXPECT_EQ(sprite.get_color().value, 0x80FF0000u);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(sprite.get_vertex_color(i), 0x80FF0000u);
    EXPECT_FLOAT_EQ(sprite.get_width(), 30);

    // Loading later keeps the described size.
    sprite.load_texture();
    // Loading after a described SIZE does not take the picture's 100 x 50.
    EXPECT_FLOAT_EQ(sprite.get_width(), 30);
    EXPECT_FLOAT_EQ(sprite.get_height(), 40);
}

TEST_F(SpriteTest, MalformedDescriptionValuesFallBackToTheirDefaults)
{
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string("<S><POS>5</POS><TRANSFORM>1 2 3</TRANSFORM>"
                                "<COLOR>1 2</COLOR><SIZE>7</SIZE></S>"));
    G_SPRITE sprite;
    sprite.set_color(0xFF00FF00u);
    sprite.get_transform()->set_position(9, 9, 0);
    // Malformed children still overwrite: the position 9, 9 and the green colour set above are
    // both reset.
    sprite.read_xml(doc.first_child());
    EXPECT_FLOAT_EQ(sprite.get_transform()->pos.x, 0) << "a short TRANSFORM leaves the identity";
    EXPECT_EQ(sprite.get_color().value, 0xFFFFFFFFu) << "a short COLOR is opaque white";
    EXPECT_FLOAT_EQ(sprite.get_width(), 0) << "a short SIZE is 0 x 0";
    EXPECT_FLOAT_EQ(sprite.get_height(), 0);

    G_SPRITE untouched;
    // A null node and a missing child leave every field as it was, so the width stays -1.
    untouched.read_xml(pugi::xml_node());
    untouched.read_xml(doc.child("none"));
    EXPECT_FLOAT_EQ(untouched.get_width(), -1);
}

TEST_F(SpriteTest, CopiesAreIndependent)
{
    G_SPRITE original("media wide.png");
    original.load_texture();
    original.set_hot_spot(HS_UL);
    original.get_transform()->set_position(10, 20, 0);
    original.set_color(0x80102030u);
    // Cell 3 of a 2 x 2 grid, counted from zero along rows, is the lower-right quarter, with u and
    // v running 0.5..1.
    original.set_frame(2, 2, 3);
    {
        G_SPRITE copy(original);
        EXPECT_TRUE(copy.is_loaded());
        EXPECT_EQ(uses("media wide.png"), 2) << "the copy takes its own use";
        EXPECT_NE(copy.get_transform(), original.get_transform());
        EXPECT_FLOAT_EQ(copy.get_transform()->pos.y, 20);
        EXPECT_EQ(copy.get_color().value, 0xFFFFFFFFu) << "a copy is white";
        EXPECT_FLOAT_EQ(copy.quad[0].u, 0);
        EXPECT_FLOAT_EQ(copy.quad[2].u, 1) << "and shows the whole texture";
        EXPECT_FLOAT_EQ(copy.get_width(), 100);
        EXPECT_EQ(copy.get_file(), "media wide.png");

        // Changes to the copy must not reach the original's transform, colour, quad or texture
        // rectangle.
        copy.get_transform()->set_position(99, 99, 0);
        copy.set_color(0xFF0000FFu);
        copy.set_size(1, 1);
        EXPECT_FLOAT_EQ(original.get_transform()->pos.x, 10);
        EXPECT_EQ(original.get_color().value, 0x80102030u);
        EXPECT_FLOAT_EQ(original.quad[2].position.x, 100);
        EXPECT_FLOAT_EQ(original.quad[0].u, 0.5f);

        // Assignment gives back what the target held before copying.
        G_SPRITE other("media small.png");
        other.load_texture();
        // Assignment releases small.png's use and takes another on wide.png, so original, copy and
        // other hold three.
        other = original;
        EXPECT_EQ(uses("media small.png"), 0);
        EXPECT_EQ(uses("media wide.png"), 3);
        other = other;
        EXPECT_EQ(uses("media wide.png"), 3) << "self-assignment changes nothing";
    }
    EXPECT_EQ(uses("media wide.png"), 1) << "each copy returned its use";

    // A sprite on a borrowed transform hands the same transform to its copies.
    KS_TRANSFORM3 shared;
    G_SPRITE borrowing;
    // The base KC_MESH set_transform only borrows, while G_SPRITE's own set_transform, used in the
    // last test, takes ownership.
    static_cast<KC_MESH&>(borrowing).set_transform(&shared);
    G_SPRITE copy(borrowing);
    EXPECT_EQ(copy.get_transform(), &shared);
    // The copy does not own the borrowed transform, so it does not delete it.
    EXPECT_FALSE(copy.owns_transform);
}

TEST_F(SpriteTest, TextureRectanglesInFractionsCellsPixelsAndTiles)
{
    G_SPRITE sprite("media wide.png");
    sprite.load_texture();
    auto rect = [&] {
        return std::vector<float>{sprite.quad[0].u, sprite.quad[0].v, sprite.quad[2].u, sprite.quad[2].v};
    };
    // With four columns and two rows, cell 5 counted from zero is column 1 of row 1: u 0.25..0.5,
    // v 0.5..1. quad[1] is the top-right corner and quad[3] the bottom-left.
    sprite.set_frame(4, 2, 5);
    EXPECT_EQ(rect(), (std::vector<float>{0.25f, 0.5f, 0.5f, 1.0f}));
    EXPECT_FLOAT_EQ(sprite.quad[1].u, 0.5f);
    EXPECT_FLOAT_EQ(sprite.quad[1].v, 0.5f);
    EXPECT_FLOAT_EQ(sprite.quad[3].u, 0.25f);
    EXPECT_FLOAT_EQ(sprite.quad[3].v, 1.0f);
    sprite.set_frame(0, 2, 1);  // no cells: nothing changes instead of dividing by zero
    EXPECT_EQ(rect(), (std::vector<float>{0.25f, 0.5f, 0.5f, 1.0f}));
    // Pixel edges are left, top, right and bottom over the 100 x 50 picture: 10/100, 5/50, 60/100,
    // 25/50.
    sprite.set_uv_pixels(10, 5, 60, 25);
    EXPECT_EQ(rect(), (std::vector<float>{0.1f, 0.1f, 0.6f, 0.5f}));
    sprite.set_size(250.7f, 75);
    // Tiling divides the sprite's size by the picture's. The 2.5 rather than 2.507 shows the 250.7
    // width taken as 250.
    sprite.tile_texture();
    EXPECT_EQ(rect(), (std::vector<float>{0.0f, 0.0f, 2.5f, 1.5f}));
    // set_uv takes the fractions as they are.
    sprite.set_uv(0.1f, 0.2f, 0.3f, 0.4f);
    EXPECT_EQ(rect(), (std::vector<float>{0.1f, 0.2f, 0.3f, 0.4f}));
}

TEST_F(SpriteTest, DrawingFollowsTheParentChainAndPickingIncludesTheBorders)
{
    KS_TRANSFORM3 parent;
    parent.set_position(100, 0, 0);
    G_SPRITE sprite("media small.png");
    sprite.load_texture();
    sprite.set_hot_spot(HS_UL);
    sprite.get_transform()->set_position(10, 20, 0);
    // With the parent at x 100, the sprite's (10, 20) lands at (110, 20) on the screen, and the 40
    // x 20 quad ends at (150, 40).
    sprite.get_transform()->parent = &parent;
    const auto [top_left, bottom_right] = drawn_box(sprite);
    EXPECT_FLOAT_EQ(top_left.x, 110);
    EXPECT_FLOAT_EQ(bottom_right.y, 40);

    // The mesh's own drawing ignores the parent and leaves the transform as it was.
    sprite.draw_at(0, 0, 1.0f, 2, 2);
    const std::vector<KS_VERTEX> v = drawn_vertices();
    ASSERT_EQ(v.size(), 4u);
    // draw_at places the quad at the given point without the parent, then puts back the
    // transform's position, rotation and scale.
    EXPECT_FLOAT_EQ(v[0].position.x, 0);
    EXPECT_FLOAT_EQ(sprite.get_transform()->pos.x, 10);
    EXPECT_FLOAT_EQ(sprite.get_transform()->rotation.z, 0);
    EXPECT_FLOAT_EQ(sprite.get_transform()->scale.x, 1);

    // The 40 x 20 quad spans x 110..150, y 20..40 on the screen.
    for (auto [x, y, over] : {std::tuple{110, 20, true}, std::tuple{150, 40, true}, std::tuple{130, 30, true},
                              std::tuple{109, 30, false}, std::tuple{151, 30, false}, std::tuple{130, 41, false}}) {
        screen.input.on_mouse_move(x, y);
        // Borders count as over: x 110 and 150 and y 40 hit, and one pixel beyond misses.
        EXPECT_EQ(sprite.is_mouse_over(), over) << x << "," << y;
    }
}

TEST_F(SpriteTest, AGivenTransformBecomesTheSpritesOwn)
{
    G_SPRITE sprite;
    auto* mine = new KS_TRANSFORM3();
    mine->set_position(3, 4, 0);
    sprite.set_transform(mine);  // freed with the sprite (the leak checker would tell)
    EXPECT_TRUE(sprite.owns_transform);
    // set_position_x and set_position_y write into whatever transform the sprite holds, here the
    // given one.
    sprite.set_position_x(7);
    sprite.set_position_y(8);
    EXPECT_FLOAT_EQ(mine->pos.x, 7);
    EXPECT_FLOAT_EQ(mine->pos.y, 8);

    // Replacing a borrowed transform does not delete it.
    KS_TRANSFORM3 borrowed;
    G_SPRITE other;
    static_cast<KC_MESH&>(other).set_transform(&borrowed);
    // other did not own borrowed, so replacing it leaves it alive, and the new transform is owned.
    other.set_transform(new KS_TRANSFORM3());
    EXPECT_TRUE(other.owns_transform);
    borrowed.set_position(1, 1, 0);  // still alive
}

}  // namespace
