// Water inside pipes as lists of quads: every shape (end, straight, tee,
// cross, corner) from its inflow sides at the fills where its drawing
// changes, including the branches drawn backwards between fill 64 and 74,
// and the cells that draw nothing.
#include "tests/game/view/wall_fixture.h"

#include <gtest/gtest.h>

#include <initializer_list>

namespace {

using game::SIDE_DOWN;
using game::SIDE_LEFT;
using game::SIDE_RIGHT;
using game::SIDE_UP;

// One expected water draw: kind picks the water sprite, a to d are the window's u0, v0, u1, v1 as
// fractions of that sprite's frame window, w and h its size in pixels, and angle its rotation in
// radians.
struct Quad
{
    int kind;
    float a, b, c, d;  // window as fractions of the picture
    int w, h;
    float dx, dy;  // top-left corner from the cell centre
    float angle = 0.0f;
};

// A test case: the pipe type, the sides it must open toward (turned into an angle by
// angle_opening), the side water enters by, the fill and the quads expected in drawing order.
struct Case
{
    const char* name;
    int type;
    std::vector<int> opens;  // the cell's open sides (picks the angle)
    int inflow;
    float fill;
    std::vector<Quad> quads;
};

// The angle at which a one-cell pipe opens exactly toward `sides`.
int angle_opening(int type, const std::vector<int>& sides)
{
    // Tries the four right angles and returns the first one at which the pipe opens exactly the
    // wanted sides; -1 means no angle fits, which the test rejects.
    for (int angle : {0, 90, 180, 270}) {
        bool same = true;
        for (int s = 0; s < 4; ++s) {
            bool wanted = false;
            for (int w : sides)
                wanted |= w == s;
            // Both ways count: a side that opens but is not wanted fails the angle, and so does a
            // wanted side that stays closed.
            same &= game::pipe_one_cell_opens(type, angle, s) == wanted;
        }
        if (same)
            return angle;
    }
    return -1;
}

constexpr float kPi = 3.1415927f;
// 0.26, the part of a window left past the fixed 0.74 mark used by tees and crosses.
const float k26 = 1.0f - 0.74f;

// Cases chosen at the fills where the drawing changes; e.g. a straight pipe fed from the right at
// fill 30 shows the window from 0.7 to 1, 15 pixels wide, and a tee fed from above shows its
// branch window running backwards from 0.74 to 0.64 (width -5) at fill 64, empty (width 0) at 74
// and from 0.74 to 1 when full.
const std::vector<Case> kCases = {
    {"end up half", 1, {SIDE_UP}, SIDE_UP, 26, {{3, 0, 0.5f, 1, 1, 24, 10, 12, -15, kPi}}},
    {"end up, pipe turned away", 1, {SIDE_DOWN}, SIDE_UP, 26, {{3, 0, 0.5f, 1, 1, 24, 10, 12, -15, kPi}}},
    {"end left half", 1, {SIDE_LEFT}, SIDE_LEFT, 26, {{3, 0, 0.5f, 1, 1, 24, 10, -15, -12, 1.5707964f}}},
    {"end right half", 1, {SIDE_RIGHT}, SIDE_RIGHT, 26, {{3, 0, 0.5f, 1, 1, 24, 10, 16, 12, 4.712389f}}},
    {"end down full", 1, {SIDE_DOWN}, SIDE_DOWN, 52, {{3, 0, 0, 1, 1, 24, 21, -12, 4, 0}}},
    {"straight down half", 5, {SIDE_UP, SIDE_DOWN}, SIDE_DOWN, 50, {{1, 0, 0.5f, 1, 1, 24, 25, -12, 1}}},
    {"straight down full", 5, {SIDE_UP, SIDE_DOWN}, SIDE_DOWN, 100, {{1, 0, 0, 1, 1, 24, 50, -12, -25}}},
    {"straight up half", 5, {SIDE_UP, SIDE_DOWN}, SIDE_UP, 50, {{1, 0, 0, 1, 0.5f, 24, 25, -12, -25}}},
    {"straight left", 5, {SIDE_LEFT, SIDE_RIGHT}, SIDE_LEFT, 50, {{2, 0, 0, 0.5f, 1, 25, 24, -25, -12}}},
    {"straight right", 5, {SIDE_LEFT, SIDE_RIGHT}, SIDE_RIGHT, 30, {{2, 0.7f, 0, 1, 1, 15, 24, 11, -12}}},
    {"straight fed across", 5, {SIDE_LEFT, SIDE_RIGHT}, SIDE_UP, 50, {{1, 0, 0, 1, 0.5f, 24, 25, -12, -25}}},
    {"straight just reached", 5, {SIDE_UP, SIDE_DOWN}, SIDE_UP, 0, {{1, 0, 0, 1, 0, 24, 0, -12, -25}}},
    {"starting pipe before the first step",
     5,
     {SIDE_UP, SIDE_DOWN},
     SIDE_UP,
     -1,
     {{1, 0, 0, 1, -0.01f, 24, 0, -12, -25}}},
    {"tee through line below the gate",
     2,
     {SIDE_UP, SIDE_RIGHT, SIDE_DOWN},
     SIDE_UP,
     63.99f,
     {{1, 0, 0, 1, 0.6399f, 24, 31, -12, -25}}},
    {"tee through line at the gate: backwards branch",
     2,
     {SIDE_UP, SIDE_RIGHT, SIDE_DOWN},
     SIDE_UP,
     64,
     {{1, 0, 0, 1, 0.64f, 24, 32, -12, -25}, {2, 0.74f, 0, 0.64f, 1, -5, 24, 12, -12}}},
    {"tee through line at 74: empty branch",
     2,
     {SIDE_UP, SIDE_RIGHT, SIDE_DOWN},
     SIDE_DOWN,
     74,
     {{1, 0, k26, 1, 1, 24, 37, -12, -11}, {2, 0.74f, 0, 0.74f, 1, 0, 24, 12, -12}}},
    {"tee through line full",
     2,
     {SIDE_UP, SIDE_RIGHT, SIDE_DOWN},
     SIDE_UP,
     100,
     {{1, 0, 0, 1, 1, 24, 50, -12, -25}, {2, 0.74f, 0, 1, 1, 12, 24, 12, -12}}},
    {"tee through line, branch left",
     2,
     {SIDE_LEFT, SIDE_UP, SIDE_RIGHT},
     SIDE_RIGHT,
     80,
     {{2, 0.2f, 0, 1, 1, 40, 24, -14, -12}, {1, 0, 0, 1, 0.06f, 24, 2, -12, -14}}},
    {"tee stem half", 2, {SIDE_UP, SIDE_RIGHT, SIDE_DOWN}, SIDE_RIGHT, 50, {{2, 0.5f, 0, 1, 1, 25, 24, 1, -12}}},
    {"tee stem 80",
     2,
     {SIDE_UP, SIDE_RIGHT, SIDE_DOWN},
     SIDE_RIGHT,
     80,
     {{2, k26, 0, 1, 1, 37, 24, -12, -12},
      {1, 0, 0.74f, 1, 0.8f, 24, 2, -12, 12},
      {1, 0, 0, 1, 0.06f, 24, 2, -12, -14}}},
    {"tee stem full keeps the fixed row",
     2,
     {SIDE_UP, SIDE_RIGHT, SIDE_DOWN},
     SIDE_RIGHT,
     100,
     {{2, k26, 0, 1, 1, 37, 24, -12, -12}, {1, 0, 0.74f, 1, 1, 24, 12, -12, 12}, {1, 0, 0, 1, k26, 24, 12, -12, -25}}},
    {"tee stem from above",
     2,
     {SIDE_UP, SIDE_RIGHT, SIDE_LEFT},
     SIDE_UP,
     80,
     {{1, 0, 0, 1, 0.74f, 24, 37, -12, -25},
      {2, 0.74f, 0, 0.8f, 1, 2, 24, 12, -12},
      {2, 0, 0, 0.06f, 1, 2, 24, -14, -12}}},
    {"tee fed through its closed side", 2, {SIDE_UP, SIDE_RIGHT, SIDE_DOWN}, SIDE_LEFT, 80, {}},
    {"cross from the left at 80",
     3,
     {SIDE_UP, SIDE_RIGHT, SIDE_DOWN, SIDE_LEFT},
     SIDE_LEFT,
     80,
     {{1, 0, 0, 1, 0.06f, 24, 2, -12, -14},
      {1, 0, 0.74f, 1, 0.8f, 24, 2, -12, 12},
      {2, 0, 0, 0.8f, 1, 40, 24, -25, -12}}},
    {"cross from above at 70",
     3,
     {SIDE_UP, SIDE_RIGHT, SIDE_DOWN, SIDE_LEFT},
     SIDE_UP,
     70,
     {{2, 0.74f, 0, 0.7f, 1, -2, 24, 12, -12},
      {2, 0, 0, -0.04f, 1, -2, 24, -9, -12},
      {1, 0, 0, 1, 0.7f, 24, 35, -12, -25}}},
    {"cross below the gate",
     3,
     {SIDE_UP, SIDE_RIGHT, SIDE_DOWN, SIDE_LEFT},
     SIDE_DOWN,
     60,
     {{1, 0, 0.4f, 1, 1, 24, 30, -12, -4}}},
    {"corner left-up from above at 33",
     4,
     {SIDE_LEFT, SIDE_UP},
     SIDE_UP,
     33,
     {{4, 0.39f, 0, 1, 0.4125f, 22, 15, -25 + 0.39f * 37, -25}}},
    {"corner left-up from the left at 33",
     4,
     {SIDE_LEFT, SIDE_UP},
     SIDE_LEFT,
     33,
     {{4, 0, 0.39f, 0.4125f, 1, 15, 22, -25, -25 + 0.39f * 37}}},
    {"corner up-right from above", 4, {SIDE_UP, SIDE_RIGHT}, SIDE_UP, 40, {{5, 0, 0, 0.61f, 0.5f, 21, 18, -11, -25}}},
    {"corner up-right from the right",
     4,
     {SIDE_UP, SIDE_RIGHT},
     SIDE_RIGHT,
     40,
     {{5, 0.5f, 0.39f, 1, 1, 18, 22, 25 - 18 + 1, -25 + 0.39f * 37}}},
    {"corner right-down at 66",
     4,
     {SIDE_RIGHT, SIDE_DOWN},
     SIDE_RIGHT,
     66,
     {{6, 0.175f, 0, 1, 0.61f, 29, 21, 25 - 0.825f * 36 + 1, -11}}},
    {"corner right-down at 67: entry jumps whole",
     4,
     {SIDE_RIGHT, SIDE_DOWN},
     SIDE_RIGHT,
     67,
     {{6, 0, 0, 1, 0.6214706f, 36, 22, -11, -11}}},
    {"corner right-down from below",
     4,
     {SIDE_RIGHT, SIDE_DOWN},
     SIDE_DOWN,
     40,
     {{6, 0, 0.5f, 0.61f, 1, 21, 18, -11, 25 - 18 + 1}}},
    {"corner down-left from below, full",
     4,
     {SIDE_DOWN, SIDE_LEFT},
     SIDE_DOWN,
     100,
     {{7, 0, 0, 1, 1, 36, 36, 11 - 36, 25 - 36}}},
    {"corner down-left from the left",
     4,
     {SIDE_DOWN, SIDE_LEFT},
     SIDE_LEFT,
     40,
     {{7, 0, 0, 0.5f, 0.61f, 18, 21, -25, -11}}},
    {"corner fed through a closed side", 4, {SIDE_DOWN, SIDE_LEFT}, SIDE_UP, 40, {}},
};

using WaterTest = view_test::WallFixture;

// Every case is drawn in cell (2, 2) of a 5 x 5 field, whose centre is (125, 125), so each
// expected offset is added to 125.
TEST_F(WaterTest, ShapesByInflowSideByFill)
{
    auto& v = make_plain(5, 5, 1);
    // A fixed frame, so every sprite id and window comes from frame 5.
    v.water_frame = 5;
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        const int angle = angle_opening(c.type, c.opens);
        ASSERT_NE(angle, -1);
        game::gLevel_Cell& cell = pipe(2, 2, c.type, angle);
        cell.inflowSide = c.inflow;
        cell.fill = c.fill;
        rec.clear();
        v.draw_water();
        ASSERT_EQ(rec.records.size(), c.quads.size());
        for (size_t i = 0; i < c.quads.size(); ++i) {
            SCOPED_TRACE(i);
            const Quad& q = c.quads[i];
            const game::gDraw_Record& r = rec.records[i];
            EXPECT_EQ(r.id, game::water_sprite_id(q.kind, 5));
            // Turns the drawn texture window back into fractions of the frame's window (left, top,
            // width, height) so that it can be compared with the case data.
            const auto& [left, top, du, dv] = v.water_windows.at(q.kind).at(5);
            EXPECT_NEAR((r.u0 - left) / du, q.a, 1e-4);
            EXPECT_NEAR((r.v0 - top) / dv, q.b, 1e-4);
            EXPECT_NEAR((r.u1 - left) / du, q.c, 1e-4);
            EXPECT_NEAR((r.v1 - top) / dv, q.d, 1e-4);
            EXPECT_EQ(r.w, q.w);
            EXPECT_EQ(r.h, q.h);
            EXPECT_NEAR(r.x, 125 + q.dx, 1e-3);
            EXPECT_NEAR(r.y, 125 + q.dy, 1e-3);
            EXPECT_FLOAT_EQ(r.angle, q.angle);
            EXPECT_EQ(r.anchor, KIX::ANCHOR_TOP_LEFT);
        }
        // The cell is emptied so that the next case starts from a bare cell.
        game::cell_clear(cell);
    }
}

// Part 0 of a two-cell type 12 must draw the same quads as a one-cell tee type 2 opening the same
// three sides, at the same inflow and fill.
TEST_F(WaterTest, TwoCellPartDrawsLikeTheOneCellPipeWithItsSides)
{
    auto& v = make_plain(5, 5, 1);
    // Part 0 of type 12 at angle 0 opens up, right and down: a tee whose
    // stem is the joint on its right.
    for (int s = 0; s < 4; ++s)
        ASSERT_EQ(game::pipe_two_cell_opens(12, 0, 0, s), s != SIDE_LEFT);
    game::gLevel_Cell& part = pipe(2, 2, 12, 0, 0);
    part.inflowSide = SIDE_RIGHT;
    part.fill = 80;
    v.draw_water();
    const auto two = rec.records;
    rec.clear();
    // The tee goes onto the same cell and is drawn with the inflow side and fill set for the part.
    game::gLevel_Cell& tee = pipe(2, 2, 2, angle_opening(2, {SIDE_UP, SIDE_RIGHT, SIDE_DOWN}));
    tee.pipePartNumber = 0;
    v.draw_water();
    ASSERT_EQ(two.size(), 3u);
    ASSERT_EQ(rec.records.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(two[i].id, rec.records[i].id);
        EXPECT_FLOAT_EQ(two[i].x, rec.records[i].x);
        EXPECT_FLOAT_EQ(two[i].y, rec.records[i].y);
        EXPECT_FLOAT_EQ(two[i].v1, rec.records[i].v1);
    }
}

// None of these draws any water: a cell with no inflow side, equipment types 13 and 16, a fill
// above 100, an end piece above its 52, and inflow side 7.
TEST_F(WaterTest, DryEquipmentOverfullAndOutsideCellsDrawNothing)
{
    auto& v = make_plain(5, 5, 1);
    auto wet = [&](int x, int y, int type, float fill, int inflow = SIDE_UP) {
        game::gLevel_Cell& c = pipe(x, y, type, 0);
        c.fill = fill;
        c.inflowSide = inflow;
    };
    wet(0, 0, 5, 50, -1);  // dry
    wet(1, 0, 13, 50);     // equipment never shows water
    wet(2, 0, 16, 50);
    wet(3, 0, 5, 100.5f);  // above the capacity
    wet(4, 0, 1, 53);      // an end piece holds 52
    wet(0, 1, 5, 50, 7);   // an inflow side the flow never gives
    v.draw_water();
    EXPECT_TRUE(rec.records.empty());

    // The window's left edge: a centre 50 pixels left of the margin is
    // drawn, 51 pixels is not.
    wet(0, 2, 5, 50);
    // With origin x -75 and a margin of 0, cell (0, 2) is centred at -75 + 25 = -50 and is drawn;
    // at -76 its centre is -51 and it is dropped.
    for (float ox : {-75.0f, -76.0f}) {
        rec.clear();
        v.set_origin(ox, 0);
        // The margin is set to 0 so that the window's left edge sits at x 0.
        v.left_margin = 0;
        v.draw_water();
        EXPECT_EQ(rec.records.size(), ox == -75.0f ? 1u : 0u);
    }
}

}  // namespace
