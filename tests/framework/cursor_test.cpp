// The game cursor: loading its file, drawing with its upper-left corner at
// the mouse and leaving its sprite's transform alone, and what happens
// without a file, without a picture or while disabled.
#include "framework/cursor.h"

#include "tests/framework/media_fixture.h"

namespace {

using namespace KIX;
using namespace KIX_GF;

struct CursorTest : framework_test::MediaFixture
{
    // Writes the media files the tests load: two pictures and three cursor descriptions.
    void fill() override
    {
        put("arrow.png", gui_test::white_png(24, 32));
        put("hand.png", gui_test::white_png(16, 16));
        put("cursor.xml", "<cursor><file>media arrow.png</file></cursor>");
        // The root element is not cursor and there is an extra size element; the load still
        // succeeds.
        put("hand.xml", "<anything><file>media hand.png</file><size>9 9</size></anything>");
        // This description names no picture file.
        put("nofile.xml", "<cursor/>");
    }
};

TEST_F(CursorTest, TheUpperLeftCornerFollowsTheMouse)
{
    gCursor cursor;
    EXPECT_TRUE(cursor.is_enabled());
    ASSERT_TRUE(cursor.load("media cursor.xml"));
    ASSERT_NE(cursor.sprite(), nullptr);
    // load creates the sprite, but its picture waits for load_texture.
    EXPECT_FALSE(cursor.sprite()->is_loaded()) << "the picture loads with the title resources";
    EXPECT_EQ(uses("media cursor.xml"), 0) << "the file went back";
    cursor.load_texture();
    EXPECT_EQ(uses("media arrow.png"), 1);

    // Vertex 0 is the upper-left corner at the mouse, and vertex 2 the opposite corner, 24 by 32
    // away, which is arrow.png's size.
    for (auto [mx, my] : {std::pair{0, 0}, std::pair{500, 300}}) {
        screen.input.on_mouse_move(mx, my);
        cursor.draw();
        const std::vector<KS_VERTEX> v = drawn_vertices();
        ASSERT_EQ(v.size(), 4u);
        EXPECT_FLOAT_EQ(v[0].position.x, static_cast<float>(mx));
        EXPECT_FLOAT_EQ(v[0].position.y, static_cast<float>(my));
        EXPECT_FLOAT_EQ(v[2].position.x, static_cast<float>(mx + 24)) << "at the picture's size";
        EXPECT_FLOAT_EQ(v[2].position.y, static_cast<float>(my + 32));
    }
    // draw places the vertices without writing into the sprite's transform.
    const KS_TRANSFORM3& t = *cursor.sprite()->get_transform();
    EXPECT_FLOAT_EQ(t.pos.x, 0) << "drawing leaves the sprite where it was";
    EXPECT_FLOAT_EQ(t.rotation.z, 0);
    EXPECT_FLOAT_EQ(t.scale.x, 1);

    // A parent does not move the cursor.
    KS_TRANSFORM3 parent;
    // Applying the parent would put the corner at 600; it stays at the last mouse x of 500.
    parent.set_position(100, 100, 0);
    cursor.sprite()->get_transform()->parent = &parent;
    cursor.draw();
    EXPECT_FLOAT_EQ(drawn_vertices().at(0).position.x, 500);
    // The parent is detached before it goes out of scope.
    cursor.sprite()->get_transform()->parent = nullptr;

    cursor.release_texture();
    EXPECT_EQ(uses("media arrow.png"), 0);
}

TEST_F(CursorTest, NothingIsDrawnDisabledOrBeforeLoading)
{
    gCursor cursor;
    cursor.draw();
    // Before load there is no sprite, so neither call does anything.
    cursor.load_texture();  // no sprite: nothing to do
    EXPECT_TRUE(drawn_vertices().empty());
    ASSERT_TRUE(cursor.load("media cursor.xml"));
    cursor.set_enabled(false);
    cursor.draw();
    EXPECT_TRUE(drawn_vertices().empty());
    cursor.set_enabled(true);
    cursor.draw();
    EXPECT_EQ(drawn_vertices().size(), 4u);
}

TEST_F(CursorTest, ASecondLoadKeepsTheSpriteAndChangesItsPicture)
{
    gCursor cursor;
    ASSERT_TRUE(cursor.load("media cursor.xml"));
    cursor.load_texture();
    G_SPRITE* first = cursor.sprite();
    ASSERT_TRUE(cursor.load("media hand.xml"));
    // The second load reuses the same sprite object.
    EXPECT_EQ(cursor.sprite(), first);
    EXPECT_EQ(first->get_file(), "media hand.png");
    // Because the texture was loaded, arrow.png is released and hand.png is taken at once.
    EXPECT_EQ(uses("media arrow.png"), 0);
    EXPECT_EQ(uses("media hand.png"), 1) << "a loaded cursor swaps its picture at once";
    // The hot spot stays upper-left after the swap.
    EXPECT_EQ(first->get_hot_spot(), HS_UL);
}

TEST_F(CursorTest, AMissingFileOrPictureName)
{
    gCursor cursor;
    // A failed load leaves no sprite.
    EXPECT_FALSE(cursor.load("media absent.xml"));
    EXPECT_EQ(cursor.sprite(), nullptr);

    ASSERT_TRUE(cursor.load("media nofile.xml"));
    ASSERT_NE(cursor.sprite(), nullptr);
    // Without a file element the sprite gets an empty file name.
    EXPECT_EQ(cursor.sprite()->get_file(), "");
    cursor.load_texture();
    EXPECT_FALSE(cursor.sprite()->is_loaded()) << "an empty name never loads";
}

}  // namespace
