// The field view's object: margin, clocks, geometry, the order of layers and
// the cell highlight, checked through the draw recorder.
#include "tests/game/view/view_fixture.h"

#include <gtest/gtest.h>

namespace {

using view_test::ViewFixture;

// For a field narrower than the screen, the margin centres it: (1024 - 10 * 50) / 2 = 262 and
// (1366 - 500) / 2 = 433, with the visible width equal to the field's 500 pixels; a 30-column
// field (1500 pixels) is wider than 1024, so the margin is 0 and the visible width is the whole
// screen.
TEST_F(ViewFixture, MarginFollowsFieldWidthAndScreenWidth)
{
    struct Case
    {
        int screen, columns, margin, visible;
    };
    for (const Case c : {Case{1024, 10, 262, 500}, Case{1024, 30, 0, 1024}, Case{1366, 10, 433, 500}}) {
        game::g_screen_width = c.screen;
        make_view(c.columns, 8);
        EXPECT_EQ(view->left_margin, c.margin) << c.screen << " " << c.columns;
        EXPECT_EQ(view->visible_width, c.visible);
    }
    // The margin is not fixed when the view is made: layout() reads g_screen_width again, so a
    // view built at 1366 (margin 433) gets 262 after a layout at 1024, the width the test leaves
    // behind.
    game::g_screen_width = 1366;
    make_view(10, 8);
    game::g_screen_width = 1024;
    view->layout();
    EXPECT_EQ(view->left_margin, 262);
}

// The defaults that a fresh view starts from: every show switch on, water hidden, water frame 1,
// the three frame clocks at -1, an equipment period of 0.2, no hover cell, a side half width of 2
// and eight side-block entries.
TEST_F(ViewFixture, SetupResetsSwitchesAndClocks)
{
    auto& v = make_view(6, 5);
    EXPECT_TRUE(v.show_tiles && v.show_walls && v.show_shadows && v.show_pipes && v.show_obstacles);
    EXPECT_FALSE(v.water_visible);
    EXPECT_EQ(v.water_frame, 1);
    EXPECT_EQ(v.water_frame_time, -1);
    EXPECT_EQ(v.glow_frame_time, -1);
    EXPECT_EQ(v.coin_frame_time, -1);
    EXPECT_FLOAT_EQ(v.equipment_period, 0.2f);
    EXPECT_EQ(v.equipment_clock, 0);
    EXPECT_EQ(v.hover_cell_x, -1.0f);
    EXPECT_EQ(v.side_half_width, 2);
    EXPECT_EQ(v.side_blocks.size(), 8u);
}

// The frame steps at most once per tick, and only when at least 62.5 ms have passed since the tick
// that last stepped: 60 is still frame 1, 80 steps to 2, 140 (60 ms after 80) stays at 2 and 160
// steps to 3; the tick at -1 changes nothing.
TEST_F(ViewFixture, WaterFrameStepsEvery62AndAHalfMilliseconds)
{
    auto& v = make_view(4, 4);
    // (now, frame after the tick)
    const int steps[][2] = {{-1, 1}, {0, 1}, {20, 1}, {40, 1}, {60, 1}, {80, 2}, {100, 2}, {140, 2}, {160, 3}};
    for (const auto& s : steps) {
        v.tick_water_frame(s[0]);
        EXPECT_EQ(v.water_frame, s[1]) << "at " << s[0];
    }
    // Frame 16 is the last one, so the next step wraps it to 1.
    v.water_frame = 16;
    v.tick_equipment(1000);  // the controller's name for the same tick
    EXPECT_EQ(v.water_frame, 1);
}

// The coin frame advances every 100 ms from 1 to 4, then holds frame 4 for 2000 ms after reaching
// it at 300; it is still 4 at 2299, returns to 1 at 2300 and steps again 100 ms later.
TEST_F(ViewFixture, CoinFramesShowFrameTimeThenDelay)
{
    auto& v = make_view(4, 4);
    const int steps[][2] = {{0, 1}, {99, 1}, {100, 2}, {200, 3}, {300, 4}, {2000, 4}, {2299, 4}, {2300, 1}, {2400, 2}};
    for (const auto& s : steps) {
        v.tick_animations(s[0]);
        EXPECT_EQ(v.coin_frame, s[1]) << "at " << s[0];
    }
}

// A tick at -1 leaves the equipment clock at 0, and the tick at 1000 sets it; the glow then steps
// every 120 ms between frames 1 and 2, so 1360 brings frame 3, which wraps to 1.
TEST_F(ViewFixture, GlowCyclesAndEquipmentStepIsConsumedByOneDraw)
{
    auto& v = make_view(4, 4);
    v.tick_animations(-1);
    EXPECT_EQ(v.equipment_clock, 0);
    v.tick_animations(1000);
    EXPECT_EQ(v.equipment_clock, 1000);
    EXPECT_EQ(v.glow_frame, 1);
    v.tick_animations(1120);
    EXPECT_EQ(v.glow_frame, 2);
    v.tick_animations(1240);
    v.tick_animations(1360);
    EXPECT_EQ(v.glow_frame, 1);  // 3 wraps to 1
    // By 1360 more than the 0.2 period has passed since 1000, so an equipment step is pending.
    EXPECT_TRUE(v.equipment_step_due);
    v.tick_animations(1600);
    // The first draw uses up the pending step, and a second draw does not raise it again.
    v.draw(-1, -1);
    EXPECT_FALSE(v.equipment_step_due);
    v.draw(-1, -1);
    EXPECT_FALSE(v.equipment_step_due);
}

// A negative column or row means no hover cell, so no highlight is drawn.
TEST_F(ViewFixture, HighlightOnlyOnARealCell)
{
    auto& v = make_view(6, 6, 100, 50);
    for (const auto& hc : {std::pair{-1, 5}, std::pair{3, -1}}) {
        rec.clear();
        v.draw(hc.first, hc.second);
        EXPECT_TRUE(rec.with_prefix(game::CELL_HIGHLIGHT_TEXTURE).empty());
    }
    rec.clear();
    v.draw(0, 0);
    ASSERT_FALSE(rec.records.empty());
    // The highlight is the last record, centred on cell (0, 0): origin (100, 50) plus half a cell
    // gives (125, 75), scaled to 0.65.
    const game::gDraw_Record& h = rec.records.back();
    EXPECT_EQ(h.id, game::CELL_HIGHLIGHT_TEXTURE);
    EXPECT_FLOAT_EQ(h.x, 125.0f);
    EXPECT_FLOAT_EQ(h.y, 75.0f);
    EXPECT_FLOAT_EQ(h.sx, 0.65f);
    EXPECT_FLOAT_EQ(h.sy, 0.65f);
}

TEST_F(ViewFixture, LoadingTwiceKeepsOneHighlight)
{
    auto& v = make_view(4, 4);
    KIX::KC_MESH* first = game::g_cell_highlight;
    ASSERT_NE(first, nullptr);
    // Uses are counted only if the repository holds the texture; a second load_sprites must leave
    // that count and a non-null highlight mesh unchanged.
    const int uses_before = repo->find(game::CELL_HIGHLIGHT_TEXTURE) ? uses(game::CELL_HIGHLIGHT_TEXTURE) : 0;
    v.load_sprites();
    EXPECT_NE(game::g_cell_highlight, nullptr);
    const int uses_after = repo->find(game::CELL_HIGHLIGHT_TEXTURE) ? uses(game::CELL_HIGHLIGHT_TEXTURE) : 0;
    EXPECT_EQ(uses_before, uses_after);
}

// Every kind of layer is placed once, and the draw records are reduced to runs of kinds so that
// the test checks the order of the passes, not how many pieces each pass draws.
TEST_F(ViewFixture, LayersComeInTheirFixedOrder)
{
    auto& v = make_view(6, 6, 362, 0);  // the field where its margin puts it
    level.scrollingType = 1;            // no side bands
    level.cells[0][0].isSpecial = true;
    pipe(1, 1, 3, 0);
    level.cells[1][1].inflowSide = game::SIDE_UP;
    level.cells[1][1].fill = 50;
    v.set_water_visible(true);
    obstacle(2, 2, 1, 0);
    level.decor[1] = game::gLevel_Decor{2, 3, 3, 0, 0, 0};
    game::gOpen_Connection oc;
    oc.x = 4;
    oc.y = 4;
    oc.sides[0] = true;
    v.set_open_connections({{1, &oc}});
    v.draw(1, 1);
    std::vector<std::string> kinds;
    const std::string wall = "main_elements_obstacles_obstacle3_";
    for (const auto& r : rec.records) {
        const bool piece = r.id.rfind(wall, 0) == 0;
        // Wall pieces numbered 14 and above belong to the shadow pass, as in the shadow examples
        // of the wall tests.
        std::string k = piece ? (std::stoi(r.id.substr(wall.size())) >= 14 ? "shadow" : "wall")
                        : r.id.rfind("main_elements_water", 0) == 0           ? "water"
                        : r.id.rfind("main_elements_tiles", 0) == 0           ? "tile"
                        : r.id.rfind("main_elements_decor", 0) == 0           ? "decor"
                        : r.id.rfind("main_elements_open_connection", 0) == 0 ? "mark"
                        : r.id.rfind("main_elements_coin", 0) == 0            ? "coin"
                        : r.id == "main_elements_pipes_pipe3"                 ? "pipe"
                        : r.id.rfind("main_elements_obstacles", 0) == 0       ? "obstacle"
                        : r.id == "main_elements_pipes_pipe3_frame"           ? "overlay"
                        : r.id == game::CELL_HIGHLIGHT_TEXTURE                ? "highlight"
                                                                              : r.id;
        // Consecutive records of the same kind merge into one entry.
        if (kinds.empty() || kinds.back() != k)
            kinds.push_back(k);
    }
    EXPECT_EQ(kinds, (std::vector<std::string>{"tile", "decor", "mark", "shadow", "wall", "coin", "pipe", "obstacle",
                                               "water", "overlay", "highlight"}));
}

// A 0 x 0 grid has no cell (0, 0), so not even the highlight is drawn.
TEST_F(ViewFixture, AnEmptyGridDrawsNothing)
{
    auto& v = make_view(0, 0);
    v.draw(0, 0);
    EXPECT_TRUE(rec.records.empty());
}

// Each call replaces the stored map whole, so three entries drop to one; passing the view's own
// map back keeps that one entry.
TEST_F(ViewFixture, OpenConnectionCopyIsReplacedWhole)
{
    auto& v = make_view(4, 4);
    game::gOpen_Connection a, b, c;
    v.set_open_connections({{1, &a}, {2, &b}, {3, &c}});
    v.set_open_connections({{1, &a}});
    EXPECT_EQ(v.open_connections.size(), 1u);
    v.set_open_connections(v.open_connections);
    EXPECT_EQ(v.open_connections.size(), 1u);
}

// Cells are 50 pixels, so with origin (10, 20) the centre of cell (2, 3) is (135, 195); part 2 of
// a two-cell pipe moves half a cell toward its angle (0 right, 90 down, 180 left, 270 up), while a
// block centre moves half a cell on both axes, e.g. 0 gives (160, 170); 45 is not a right angle
// and moves neither.
TEST_F(ViewFixture, AnchorsOfTwoCellPipesAndBlocks)
{
    auto& v = make_view(8, 8, 10, 20);
    struct Case
    {
        int angle;
        float ax, ay, bx, by;
    };
    // Cell (2, 3) centre: (135, 195).
    for (const Case c : {Case{0, 160, 195, 160, 170}, Case{90, 135, 220, 160, 220}, Case{180, 110, 195, 110, 220},
                         Case{270, 135, 170, 110, 170}, Case{45, 135, 195, 135, 195}}) {
        EXPECT_EQ(v.pipe_anchor(2, 3, 2, c.angle), (std::pair{c.ax, c.ay})) << c.angle;
        EXPECT_EQ(v.block_centre(2, 3, c.angle), (std::pair{c.bx, c.by})) << c.angle;
        EXPECT_EQ(v.equipment_centre(2, 3, c.angle), v.block_centre(2, 3, c.angle));
    }
    // Part 0 stays on the cell centre, and the corner is the centre less half a cell on each axis.
    EXPECT_EQ(v.pipe_anchor(2, 3, 0, 90), v.cell_centre(2, 3));
    EXPECT_EQ(v.cell_corner(2, 3), (std::pair{110.0f, 170.0f}));
}

}  // namespace
