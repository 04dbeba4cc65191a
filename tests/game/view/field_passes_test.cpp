// The per-cell and ground passes as lists of draws: two-cell anchors and the
// hover alpha, the type-17 frame cycle, coins, obstacles, the window edge,
// the tile grid, decorations and the glow selection; skipped bad types.
#include "tests/game/view/view_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using view_test::ViewFixture;
constexpr float kRad = game::DEGREES_TO_RADIANS;

TEST_F(ViewFixture, TwoCellPipeDrawnOnceFromPartZeroWithHoverAlpha)
{
    auto& v = make_view(6, 6, 362, 0);
    pipe(2, 3, 8, 90, 0);
    pipe(2, 4, 8, 90, 1);
    for (const auto& hover : {std::pair{2, 4}, std::pair{2, 3}}) {
        rec.clear();
        v.set_hover_cell(hover.first, hover.second);
        v.draw_pipes();
        v.draw_frame_overlays();
        ASSERT_EQ(rec.records.size(), 2u);
        const unsigned want = hover.second == 3 ? game::HOVER_COLOR : game::OPAQUE_WHITE;
        for (const auto& r : rec.records) {
            EXPECT_FLOAT_EQ(r.x, 362 + 125.0f);
            EXPECT_FLOAT_EQ(r.y, 175.0f + 25.0f);
            EXPECT_FLOAT_EQ(r.angle, 90 * kRad);
            EXPECT_EQ(r.color, want);
        }
        EXPECT_EQ(rec.records[0].id, "main_elements_pipes_pipe8");
        EXPECT_EQ(rec.records[1].id, "main_elements_pipes_pipe8_frame");
    }
}

TEST_F(ViewFixture, ConnectedType17CyclesThroughItsActiveFrames)
{
    auto& v = make_view(12, 12, 0, 0);
    game::gLevel_Cell& pump = pipe(5, 5, 17, 0);
    pump.equipmentConnected = true;
    std::vector<std::string> shown;
    for (int i = 0; i < 5; ++i) {
        rec.clear();
        v.draw_pipes();
        ASSERT_EQ(rec.records.size(), 1u);
        EXPECT_FLOAT_EQ(rec.records[0].x, 300.0f);
        EXPECT_FLOAT_EQ(rec.records[0].y, 250.0f);
        shown.push_back(rec.records[0].id);
        v.equipment_step_due = true;
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"main_elements_pipes_pipe17", "main_elements_pipes_pipe17_active1",
                                               "main_elements_pipes_pipe17_active2",
                                               "main_elements_pipes_pipe17_active3", "main_elements_pipes_pipe17"}));
    // Not connected: the frame stays; type 13 never animates.
    pump.equipmentConnected = false;
    pump.equipmentFrame = 2;
    pipe(8, 0, 13, 0).equipmentConnected = true;
    v.equipment_step_due = true;
    rec.clear();
    v.draw_pipes();
    EXPECT_EQ(pump.equipmentFrame, 2);
    ASSERT_EQ(rec.records.size(), 2u);
    EXPECT_EQ(rec.records[1].id, "main_elements_pipes_pipe13");
    EXPECT_EQ(rec.records[1].color, game::OPAQUE_WHITE);
}

TEST_F(ViewFixture, CoinsOnEmptyMoneyCellsOnly)
{
    auto& v = make_view(12, 12, 212, 0);  // margin 212
    level.cells[1][2].isSpecial = true;
    level.cells[3][3].isSpecial = true;
    pipe(3, 3, 1, 0);  // a money cell under a pipe shows no coin
    v.coin_frame = 3;
    v.draw_pipes();
    const auto coins = rec.with_prefix("main_elements_coin");
    ASSERT_EQ(coins.size(), 1u);
    EXPECT_EQ(coins[0].id, "main_elements_coin3");
    EXPECT_FLOAT_EQ(coins[0].x, 212 + 75.0f);
    EXPECT_FLOAT_EQ(coins[0].y, 125.0f);
}

TEST_F(ViewFixture, ObstacleType3HasNoPictureAndType4SitsOnItsBlockCentre)
{
    auto& v = make_view(12, 12);
    obstacle(2, 2, 3, 0);
    obstacle(4, 1, 4, 180, 0);
    obstacle(3, 2, 4, 180, 1);
    obstacle(6, 6, 9, 0);   // unknown type: skipped
    obstacle(7, 7, -1, 0);  // likewise
    v.draw_obstacles();
    ASSERT_EQ(rec.records.size(), 1u);
    EXPECT_EQ(rec.records[0].id, "main_elements_obstacles_obstacle4_1");
    EXPECT_FLOAT_EQ(rec.records[0].x, 225.0f - 25.0f);
    EXPECT_FLOAT_EQ(rec.records[0].y, 75.0f + 25.0f);
    EXPECT_FLOAT_EQ(rec.records[0].angle, 180 * kRad);
}

TEST_F(ViewFixture, BadPipeTypesAreSkipped)
{
    auto& v = make_view(12, 12);
    pipe(0, 0, 0, 0);
    pipe(1, 0, 18, 0);
    pipe(2, 0, -3, 0);
    v.draw_pipes();
    v.draw_frame_overlays();
    EXPECT_TRUE(rec.records.empty());
}

TEST_F(ViewFixture, WindowEdgeLetsPipesThroughButNotOverlays)
{
    // Margin 262 on a 10-wide field; a cell centre at 262 - 75 = 187.
    auto& v = make_view(10, 8, 162, 0);
    pipe(0, 0, 5, 0);
    v.draw_pipes();
    v.draw_frame_overlays();
    ASSERT_EQ(rec.records.size(), 1u);
    EXPECT_EQ(rec.records[0].id, "main_elements_pipes_pipe5");
    rec.clear();
    v.set_origin(162 - 26, 0);  // centre 161: outside both
    v.draw_pipes();
    EXPECT_TRUE(rec.records.empty());
}

// A narrow field that scrolls sideways lies against the left edge (origin
// 0), not centred: its first column is drawn at both widths, for both
// sideways types; a centred field keeps its windows.
TEST_F(ViewFixture, NarrowSidewaysFieldDrawsItsFirstColumn)
{
    const struct
    {
        int screen, scrolling;
        bool drawn;
    } cases[] = {{1024, 1, true}, {1366, 1, true}, {1366, 3, true}, {1366, 0, false}};
    for (const auto& c : cases) {
        game::g_screen_width = c.screen;
        level.scrollingType = c.scrolling;
        auto& v = make_view(10, 8, 0, 0);
        pipe(0, 0, 5, 0);
        rec.clear();
        v.draw_pipes();
        EXPECT_EQ(rec.records.size(), c.drawn ? 1u : 0u) << c.screen << " type " << c.scrolling;
    }
    level.scrollingType = 0;
    game::g_screen_width = 1024;
}

TEST_F(ViewFixture, TileGridOfFourHundredPixelTiles)
{
    auto& v = make_view(10, 8, 30, 40);
    EXPECT_EQ(v.tile_width, 400);
    v.draw_tiles();
    // Three rows of the grid's three columns, and in each row a fourth
    // that brings the ground to the right edge of the 1024 screen.
    ASSERT_EQ(rec.records.size(), 12u);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 4; ++c) {
            const auto& t = rec.records[r * 4 + c];  // rows outermost
            EXPECT_EQ(t.id, "main_elements_tiles_tile1_1");
            EXPECT_FLOAT_EQ(t.x, 30 - 200 + 400.0f * c);
            EXPECT_FLOAT_EQ(t.y, 40 - 200 + 400.0f * r);
        }
}

// The ground meets both edges of the screen on either width, wherever the
// field stands: columns are added left and right of the grid as needed.
TEST_F(ViewFixture, TilesReachBothEdgesOfTheScreen)
{
    struct
    {
        int width, columns;
        float origin_x;
        int first, last;  // columns drawn, 0 being the grid's first
    } cases[] = {
        {1024, 10, 262, 0, 2},     // the grid alone covers the narrow screen
        {1366, 13, 358, 0, 3},     // a narrow field centred on the wide screen
        {1366, 10, 558, -1, 3},    // standing right of the middle
        {1366, 30, -700, 0, 6},    // a wide field scrolled far left: nothing to the left
        {1366, 30, 1e9f, -32, 4},  // an absurd origin draws a bounded number of tiles
    };
    for (const auto& c : cases) {
        game::g_screen_width = c.width;
        rec.clear();
        auto& v = make_view(c.columns, 8, c.origin_x, 0);
        v.draw_tiles();
        // Three rows (eight rows of cells) of the columns drawn.
        ASSERT_EQ(rec.records.size(), 3u * (c.last - c.first + 1)) << c.width << " " << c.origin_x;
        if (c.origin_x > 1e6f)
            continue;
        float left = 1e9f, right = -1e9f;
        for (const auto& t : rec.records) {
            left = std::min(left, t.x - 200.0f);
            right = std::max(right, t.x + 200.0f);
        }
        EXPECT_FLOAT_EQ(left, c.origin_x - 400.0f + 400.0f * c.first) << c.width << " " << c.origin_x;
        EXPECT_FLOAT_EQ(right, c.origin_x + 400.0f * c.last) << c.width << " " << c.origin_x;
        EXPECT_LE(left, 0.0f) << c.width << " " << c.origin_x;
        EXPECT_GE(right, static_cast<float>(c.width)) << c.width << " " << c.origin_x;
    }
}

TEST_F(ViewFixture, DecorationPlacementAndTruncatedAngle)
{
    auto& v = make_view(10, 8);
    level.decor[1] = game::gLevel_Decor{5, 3, 2, 10.0f, -5.0f, -45.7f};
    level.decor[2] = game::gLevel_Decor{19, 0, 0, 0, 0, 0};  // no such sprite: skipped
    level.decor[3] = game::gLevel_Decor{0, 0, 0, 0, 0, 0};
    v.draw_decor();
    ASSERT_EQ(rec.records.size(), 1u);
    EXPECT_EQ(rec.records[0].id, "main_elements_decor_1_5");
    EXPECT_FLOAT_EQ(rec.records[0].x, 185.0f);
    EXPECT_FLOAT_EQ(rec.records[0].y, 120.0f);
    EXPECT_FLOAT_EQ(rec.records[0].angle, -45 * kRad);
}

TEST_F(ViewFixture, FurthestOpenConnectionsGlow)
{
    struct Case
    {
        int scrolling;
        std::vector<std::pair<int, int>> cells;
        std::vector<bool> glows;
    };
    const Case cases[] = {
        {0, {{2, 7}, {5, 7}, {4, 3}}, {true, true, false}},
        {0, {{0, 9}, {3, 9}, {0, 2}}, {true, true, false}},
        {1, {{0, 4}, {0, 9}, {6, 1}}, {true, true, false}},
        {2, {{1, 4}, {2, 1}, {3, 1}}, {false, true, true}},
        {3, {{4, 4}}, {true}},
        {7, {{4, 4}}, {false}},
    };
    for (const Case& c : cases) {
        auto& v = make_view(10, 10);
        level.scrollingType = c.scrolling;
        v.glow_frame = 2;
        std::vector<game::gOpen_Connection> records(c.cells.size());
        game::gField_View::ConnectionMap map;
        for (size_t i = 0; i < records.size(); ++i) {
            records[i].x = c.cells[i].first;
            records[i].y = c.cells[i].second;
            records[i].sides[0] = true;
            map[static_cast<int>(i) + 1] = &records[i];
        }
        v.set_open_connections(map);
        rec.clear();
        v.draw_open_connections();
        ASSERT_EQ(rec.records.size(), c.cells.size());
        for (size_t i = 0; i < c.cells.size(); ++i)
            EXPECT_EQ(rec.records[i].id, c.glows[i] ? "main_elements_open_connection_glow2" : game::OPEN_CONNECTION_ID)
                << "scrolling " << c.scrolling << " entry " << i;
    }
}

TEST_F(ViewFixture, MarkIsDrawnOncePerFacingSide)
{
    auto& v = make_view(10, 10);
    level.scrollingType = 9;
    game::gOpen_Connection oc;
    oc.x = 2;
    oc.y = 1;
    oc.sides[0] = oc.sides[3] = true;
    v.set_open_connections({{1, &oc}});
    v.draw_open_connections();
    ASSERT_EQ(rec.records.size(), 2u);
    EXPECT_FLOAT_EQ(rec.records[0].angle, 0.0f);
    EXPECT_FLOAT_EQ(rec.records[1].angle, 270 * kRad);
    EXPECT_FLOAT_EQ(rec.records[1].x, 125.0f);
    EXPECT_FLOAT_EQ(rec.records[1].y, 75.0f);
    rec.clear();
    v.set_open_connections({});
    v.draw_open_connections();
    EXPECT_TRUE(rec.records.empty());
}

}  // namespace
