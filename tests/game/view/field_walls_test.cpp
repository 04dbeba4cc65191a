// The wall, shadow and side-band passes as lists of pieces, from the worked
// examples: a 7 x 5 field (middle column 3), origin (0, 0), margin 0 and no
// offsets, and a 10 x 5 field with side bands.
#include "tests/game/view/wall_fixture.h"

#include <gtest/gtest.h>

namespace {

using view_test::WallFixture;
using Pieces = std::vector<WallFixture::Piece>;

// Each helper clears the recorder first, so pieces() returns only what the one call drew.
struct WallTest : WallFixture
{
    // Each named cell of a wall pass, in the pass's order, with its pieces.
    Pieces cell(game::gField_View& v, int x, int y, int side)
    {
        rec.clear();
        v.draw_wall_cell(x, y, side);
        return pieces();
    }
    // Takes a member-function pointer, so one helper runs draw_walls or draw_shadows.
    Pieces pass(void (game::gField_View::*draw)(), game::gField_View& v)
    {
        rec.clear();
        (v.*draw)();
        return pieces();
    }
};

// Each example draws one cell of a 7 x 5 field on its own; a piece is (number, x, y), and 50-pixel
// cells place a lone block's piece 2 at the corner plus (30, 30), e.g. (50, 100) + (30, 30) = (80,
// 130) for cell (1, 2).
TEST_F(WallTest, WorkedExamplesOfTheWallPass)
{
    struct Example
    {
        const char* name;
        std::vector<std::pair<int, int>> obstacles;
        int x, y, side;
        Pieces want;
    };
    // The third argument is the side: -1 and +1 pick the two styles drawn by the expected pieces,
    // and any other side draws nothing, as the last example shows.
    const std::vector<Example> examples = {
        {"single block", {{1, 2}}, 1, 2, -1, {{2, 80, 130}}},
        {"horizontal pair, left cell", {{0, 2}, {1, 2}}, 0, 2, -1, {{2, 30, 130}, {5, 50, 100}, {6, 50, 150}}},
        {"horizontal pair, right cell",
         {{0, 2}, {1, 2}},
         1,
         2,
         -1,
         {{2, 80, 130}, {7, 50, 150}, {8, 50, 100}, {13, 50, 150}}},
        {"vertical pair, upper", {{1, 1}, {1, 2}}, 1, 1, -1, {{2, 80, 80}, {6, 100, 100}, {7, 50, 100}}},
        {"vertical pair, lower",
         {{1, 1}, {1, 2}},
         1,
         2,
         -1,
         {{2, 80, 130}, {5, 100, 100}, {8, 50, 100}, {11, 100, 100}}},
        {"centre style", {{2, 2}, {3, 2}}, 3, 2, 1, {{4, 175, 130}, {7, 150, 150}, {8, 150, 100}, {13, 150, 150}}},
        {"middle cell in the right style redraws the wall below-left",
         {{3, 1}, {2, 2}},
         3,
         1,
         1,
         {{3, 170, 80}, {7, 150, 100}, {2, 130, 130}, {5, 150, 100}}},
        {"empty middle cell", {{3, 1}, {2, 2}}, 3, 2, 1, {{8, 150, 100}}},
        {"empty cell, outer corner below", {{0, 1}, {1, 0}}, 0, 0, -1, {{6, 50, 50}}},
        {"empty cell, inner corner", {{0, 1}, {1, 0}}, 1, 1, -1, {{9, 50, 50}, {8, 50, 50}}},
        {"last column joins the right edge", {{6, 1}}, 6, 1, 1, {{3, 320, 80}, {5, 350, 50}, {6, 350, 100}}},
        {"above the last-column block", {{6, 1}}, 6, 0, 1, {{6, 350, 50}}},
        {"below the last-column block", {{6, 1}}, 6, 2, 1, {{10, 350, 100}, {5, 350, 100}}},
        {"a side other than -1 and +1", {{1, 2}}, 1, 2, 0, {}},
    };
    for (const Example& e : examples) {
        SCOPED_TRACE(e.name);
        // The grid is remade for every example so that obstacles from one example do not carry
        // over into the next.
        level.make_grid(7, 5);
        // The third argument is the scrolling type; type 1 leaves column 0 free of the left band.
        auto& v = make_plain(7, 5, 1);
        for (const auto& [x, y] : e.obstacles)
            obstacle(x, y, 3, 0);
        EXPECT_EQ(cell(v, e.x, e.y, e.side), e.want);
    }
}

// An offset keyed by style and piece number moves just that piece: piece 7 by -3 to x 147, piece
// 13 by its "_left" key to (151, 152), and piece 3 of the right-style cell (3, 1) by 4 to y 84.
TEST_F(WallTest, KeysOfTheStylesMoveTheirPieces)
{
    auto& v = make_plain(7, 5, 1);
    obstacle(2, 2, 3, 0);
    obstacle(3, 2, 3, 0);
    obstacle(3, 1, 3, 0);
    v.wall_offsets["obstacles_center_obstacle3_13_left"] = {1, 2};
    v.wall_offsets["obstacles_center_obstacle3_7"] = {-3, 0};
    v.wall_offsets["obstacles_right_obstacle3_3"] = {0, 4};
    // A key of the left style does not reach the centre-style cell, so piece 5 stays at (200,
    // 100).
    v.wall_offsets["obstacles_left_obstacle3_5"] = {7, 7};  // not a centre key
    // (3, 2) is centre style: 7 and 13 take their own keys; 5 (N) the centre one.
    EXPECT_EQ(cell(v, 3, 2, 1), (Pieces{{4, 175, 130}, {5, 200, 100}, {7, 147, 150}, {8, 150, 100}, {13, 151, 152}}));
    // (3, 1) has no obstacle on its left: right style.
    EXPECT_EQ(cell(v, 3, 1, 1).front(), (WallFixture::Piece{3, 170, 84}));
}

// The wall pass gives the pieces of cell (0, 2) and then those of cell (1, 2), in that order,
// matching the two single-cell examples above.
TEST_F(WallTest, FullPassesOfAHorizontalPair)
{
    auto& v = make_plain(7, 5, 1);
    obstacle(0, 2, 3, 0);
    obstacle(1, 2, 1, 0);  // any obstacle type stands on a wall block
    EXPECT_EQ(
        pass(&game::gField_View::draw_walls, v),
        (Pieces{{2, 30, 130}, {5, 50, 100}, {6, 50, 150}, {2, 80, 130}, {7, 50, 150}, {8, 50, 100}, {13, 50, 150}}));
    EXPECT_EQ(pass(&game::gField_View::draw_shadows, v),
              (Pieces{{16, 5, 137}, {17, 5, 106}, {14, 86, 106}, {15, 86, 137}, {19, 61, 137}}));
}

// Blocks left and right of the middle column take mirrored shadows: piece 14 of block (1, 2) sits
// at 50 + 36 = 86, and that of block (5, 2) at 250 + 14 = 264.
TEST_F(WallTest, ShadowExamples)
{
    struct Example
    {
        const char* name;
        std::vector<std::pair<int, int>> obstacles;
        Pieces want;
    };
    const std::vector<Example> examples = {
        {"single block, left half", {{1, 2}}, {{14, 86, 106}, {15, 86, 137}, {16, 55, 137}, {17, 55, 106}}},
        {"single block, right half", {{5, 2}}, {{14, 264, 106}, {15, 264, 137}, {16, 233, 137}, {17, 233, 106}}},
        {"vertical pair", {{1, 1}, {1, 2}}, {{14, 86, 56}, {17, 55, 56}, {15, 86, 137}, {16, 55, 137}, {18, 86, 112}}},
        {"seam of the centre style",
         {{2, 2}, {3, 2}},
         {{16, 105, 137}, {17, 105, 106}, {14, 164, 106}, {15, 164, 137}, {21, 153, 164}}},
        {"diagonal across the seam",
         {{3, 1}, {2, 2}},
         {{15, 136, 137},
          {16, 105, 137},
          {17, 105, 106},
          {22, 133, 112},
          {23, 160, 133},
          {14, 164, 56},
          {15, 164, 87},
          {17, 133, 56}}},
        {"right-half diagonal",
         {{5, 1}, {4, 2}},
         {{14, 264, 56}, {15, 264, 87}, {17, 233, 56}, {15, 214, 137}, {16, 183, 137}, {17, 183, 106}, {22, 239, 112}}},
    };
    for (const Example& e : examples) {
        SCOPED_TRACE(e.name);
        level.make_grid(7, 5);
        auto& v = make_plain(7, 5, 1);
        for (const auto& [x, y] : e.obstacles)
            obstacle(x, y, 3, 0);
        EXPECT_EQ(pass(&game::gField_View::draw_shadows, v), e.want);
    }
}

// Without offsets this vertical pair ends with piece 18 at (86, 112); here it lands at (88, 115),
// taking its x offset (2) from its own key and its y offset (3) from piece 19's key.
TEST_F(WallTest, PieceEighteenOfTheLeftHalfTakesItsHeightFromNineteen)
{
    auto& v = make_plain(7, 5, 1);
    obstacle(1, 1, 3, 0);
    obstacle(1, 2, 3, 0);
    v.wall_offsets["shadows_left_obstacle3_18"] = {2, 50};
    v.wall_offsets["shadows_left_obstacle3_19"] = {60, 3};
    const Pieces all = pass(&game::gField_View::draw_shadows, v);
    EXPECT_EQ(all.back(), (WallFixture::Piece{18, 88, 115}));
}

// With scrolling type 0, the column left of the grid counts as wall at any row, so a block in
// column 0 adds pieces 7 and 8 at x 0; the column right of the grid is wall at any row, even a
// negative one, for both types, while rows just above and below the grid are not; with any other
// type the side bands draw nothing.
TEST_F(WallTest, ColumnZeroJoinsTheLeftBandOnlyOnUpwardLevels)
{
    for (int scrolling : {0, 1}) {
        SCOPED_TRACE(scrolling);
        level.make_grid(7, 5);
        auto& v = make_plain(7, 5, scrolling);
        obstacle(0, 2, 3, 0);
        const Pieces want = scrolling == 0 ? Pieces{{2, 30, 130}, {7, 0, 150}, {8, 0, 100}} : Pieces{{2, 30, 130}};
        EXPECT_EQ(cell(v, 0, 2, -1), want);
        EXPECT_EQ(v.is_wall_cell(-1, 99), scrolling == 0);
        EXPECT_TRUE(v.is_wall_cell(7, -5));
        EXPECT_FALSE(v.is_wall_cell(3, -1));
        EXPECT_FALSE(v.is_wall_cell(3, 5));
        if (scrolling != 0) {
            rec.clear();
            v.draw_side_bands();
            EXPECT_TRUE(rec.records.empty());
        }
    }
}

// A 10 x 5 field with a margin of 262, so the field's right edge is 262 + 500 = 762.
TEST_F(WallTest, SideBandsOfTheWorkedExample)
{
    auto& v = make_view(10, 5, 262, 0);
    level.scrollingType = 0;
    v.left_margin = 262;
    obstacle(0, 2, 3, 0);
    // Every side-block code is set to 0 first, so only the entries set below draw a rock.
    for (auto& [column, rows] : v.side_blocks)
        for (auto& [row, code] : rows)
            code = 0;
    v.side_blocks[0][3] = 1;
    v.side_blocks[0][2] = 2;
    v.side_blocks[1][2] = 3;
    v.side_blocks[1][3] = 4;
    v.side_block_angles[0][3] = 90;
    v.side_blocks[5][1] = 10;
    v.side_block_angles[5][1] = 45;
    rec.clear();
    v.draw_side_bands();
    // The test expects 215 records in all: band walls, joints and the two rocks.
    EXPECT_EQ(rec.records.size(), 215u);

    const Pieces all = pieces();
    auto has = [&](int number, float x, float y) {
        for (const auto& p : all)
            if (p == WallFixture::Piece{number, x, y})
                return true;
        return false;
    };
    // The left band starts with these three pieces, just left of the margin at x 248 and 273.
    EXPECT_EQ(Pieces(all.begin(), all.begin() + 3), (Pieces{{18, 248, 62}, {22, 273, 162}, {18, 248, 212}}));
    EXPECT_TRUE(has(11, 262, 50));
    EXPECT_TRUE(has(11, 262, 200));
    // Piece 11 appears on the margin at rows y 50 and 200 but not at 150.
    EXPECT_FALSE(has(11, 262, 150));
    for (float x : {776.0f})
        for (float y : {62.0f, 112.0f, 162.0f, 212.0f})
            EXPECT_TRUE(has(18, x, y));
    for (float y : {50.0f, 100.0f, 150.0f, 200.0f})
        EXPECT_TRUE(has(12, 762, y));
    // The bands hold 40 block pieces, numbered 2 or 3.
    int blocks = 0;
    for (const auto& p : all)
        blocks += p.number == 2 || p.number == 3;
    EXPECT_EQ(blocks, 40);

    // The test expects code 1 with angle 90 at [0][3] to give obstacle-8 rock at (112, 150) turned
    // 90 degrees, and code 10 with angle 45 at [5][1] to give obstacle-7 rock at (837, 75) turned
    // 45 degrees.
    const auto rock8 = rec.with_prefix(game::obstacle_sprite_id(8, 1, 0));
    ASSERT_EQ(rock8.size(), 1u);
    EXPECT_FLOAT_EQ(rock8[0].x, 112);
    EXPECT_FLOAT_EQ(rock8[0].y, 150);
    EXPECT_FLOAT_EQ(rock8[0].angle, 90 * game::DEGREES_TO_RADIANS);
    const auto rock7 = rec.with_prefix(game::obstacle_sprite_id(7, 1, 0));
    ASSERT_EQ(rock7.size(), 1u);
    EXPECT_FLOAT_EQ(rock7[0].x, 837);
    EXPECT_FLOAT_EQ(rock7[0].y, 75);
    EXPECT_FLOAT_EQ(rock7[0].angle, 45 * game::DEGREES_TO_RADIANS);
}

// With one column the middle column is 0, so cell (0, 1) is right style and its piece 3 sits at
// the corner (0, 50) plus (20, 30).
TEST_F(WallTest, OneColumnFieldNeverReadsLeftOfTheGrid)
{
    auto& v = make_plain(1, 3, 0);
    obstacle(0, 1, 3, 0);
    // The middle column is 0: its cells are right style, and the left band
    // (a wall on upward levels) joins them.
    EXPECT_EQ(cell(v, 0, 1, 1).front(), (WallFixture::Piece{3, 20, 80}));
    // A full draw of this field must finish and produce records.
    rec.clear();
    v.draw(-1, -1);
    EXPECT_FALSE(rec.records.empty());
}

}  // namespace
