// Where the field lies and how it scrolls: the intro positions of each
// scrolling type, the intro run to its end (also with no intro time), the
// follow scroll toward the furthest open connection with its limit, the
// screen width change and the pixel-cell mapping at the field's edges.
#include "tests/game/play/field_support.h"
#include "tests/game/play/play_fixture.h"

#include "game/model/pipe_rules.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace game;
using field_test::Calls;
using field_test::Globals;

namespace {

gLevel_Data blank(int width, int height, int type)
{
    gLevel_Data level;
    level.make_grid(width, height);
    level.scrollingType = type;
    return level;
}

// A lone cross at (x, y): it opens toward its four neighbours.
void put_cross(gLevel_Data& level, int x, int y)
{
    level.cells[x][y].contentType = CONTENT_PIPE;
    level.cells[x][y].pipeType = PIPE_CROSS;
}

struct IntroFixture : play_test::PlayFixture
{
    std::string config_xml() override
    {
        return "<config><timeOfScrollingFieldBeforeLevelStart text='2'/>"
               "<shop_5_upgrade1_value text='15'/></config>";
    }
};

}  // namespace

TEST(FieldScroll, IntroPositionsOfEachType)
{
    Globals globals;
    struct
    {
        int type, width, height;
        float startX, startY, endX, endY;
    } cases[] = {
        {0, 10, 15, 262, -140, 262, -140},                              // 750 high: nothing to scroll
        {0, 10, 16, 262, 0, 262, -190},    {1, 10, 5, 0, 200, 0, 200},  // narrower than the screen
        {1, 30, 5, -476, 200, 0, 200},     {2, 10, 20, 262, -250, 262, 0},  {2, 10, 10, 262, 0, 262, 0},
        {3, 30, 5, 0, 700, -476, 700},     {3, 10, 13, 524, 100, 524, 100},
    };
    for (const auto& c : cases) {
        gLevel_Data level = blank(c.width, c.height, c.type);
        gField field;
        field.init(level);
        EXPECT_EQ(field.intro_start(), std::make_pair(c.startX, c.startY))
            << c.type << " " << c.width << "x" << c.height;
        EXPECT_EQ(field.intro_end(), std::make_pair(c.endX, c.endY)) << c.type << " " << c.width << "x" << c.height;
        EXPECT_EQ(std::make_pair(field.origin_x(), field.origin_y()), field.intro_start());
        EXPECT_EQ(field.follow_target(), field.intro_end());  // defined before any follow
        EXPECT_EQ(field.scroll_mode(), SCROLL_INTRO);
    }
}

TEST_F(IntroFixture, IntroRunsToItsEndAndHandsOnExactDeltas)
{
    Globals globals(7, 0.1f);
    for (int type = 0; type < 4; ++type) {
        const bool vertical = type == 0 || type == 2;
        gLevel_Data level = blank(vertical ? 10 : 30, vertical ? 20 : 5, type);
        Calls calls;
        gField field;
        field.set_hooks(calls.hooks());
        field.init(level);
        field.compute_intro_speed();
        const auto start = field.intro_start();
        const auto end = field.intro_end();
        const float distance = std::fabs(vertical ? end.second - start.second : end.first - start.first);
        EXPECT_FLOAT_EQ(field.intro_speed(), distance / 2.0f) << type;
        int frames = 0;
        while (field.intro_scroll() != SCROLL_NONE && frames < 1000)
            ++frames;
        EXPECT_EQ(std::make_pair(field.origin_x(), field.origin_y()), end) << type;
        // About two seconds of 0.1 s frames; the deltas the scene hears add
        // up to exactly the way travelled.
        EXPECT_NEAR(frames, 20, 1) << type;
        float dx = 0.0f, dy = 0.0f;
        for (const auto& d : calls.scrolled) {
            dx += d.first;
            dy += d.second;
        }
        EXPECT_NEAR(dx, end.first - start.first, 0.01f) << type;
        EXPECT_NEAR(dy, end.second - start.second, 0.01f) << type;
        EXPECT_EQ(field.intro_scroll(), SCROLL_NONE);  // stays ended
    }
}

TEST(FieldScroll, NoIntroTimeEndsTheIntroInTheFirstFrame)
{
    Globals globals;
    gLevel_Data level = blank(10, 20, 2);
    gField field;
    field.init(level);
    field.compute_intro_speed();  // no configuration: no time
    EXPECT_EQ(field.intro_scroll(), SCROLL_NONE);
    EXPECT_EQ(std::make_pair(field.origin_x(), field.origin_y()), field.intro_end());

    // Without compute_intro_speed at all the intro ends at once as well.
    gField other;
    other.init(level);
    EXPECT_EQ(other.intro_scroll(), SCROLL_NONE);
}

TEST(FieldScroll, FollowKeepsTheFurthestConnectionInViewWithinItsLimit)
{
    Globals globals(7, 1.0f);
    struct
    {
        const char* name;
        int type, width, height;
        std::vector<std::pair<int, int>> crosses;  // the furthest neighbour decides
        float target;                              // x or y of the follow target
        int direction;
    } cases[] = {
        // Origin y 0; the lowest connection (row 15, centre 775) goes to 550.
        {"type 0 lowest", 0, 10, 16, {{2, 3}, {4, 14}}, -225.0f, SIDE_UP},
        // A target below the intro start is held at the start.
        {"type 0 limited", 0, 10, 16, {{4, 2}}, 0.0f, SIDE_DOWN},
        // Origin x -476 (30 columns); the leftmost connection (column 4,
        // centre -251) goes to 204.8.
        {"type 1 leftmost", 1, 30, 5, {{5, 2}, {20, 2}}, -20.2f, SIDE_RIGHT},
        {"type 1 limited", 1, 30, 5, {{20, 2}, {25, 2}}, -476.0f, SIDE_LEFT},
        // Origin y -250: row 8's connection (centre 175) wants -275, held at -250.
        {"type 2 limited", 2, 10, 20, {{4, 9}}, -250.0f, SIDE_UP},
        {"type 2 topmost", 2, 10, 20, {{4, 2}, {4, 15}}, 75.0f, SIDE_DOWN},
        // Origin x 0; the rightmost connection (column 26, centre 1325) goes
        // to 819.2.
        {"type 3 rightmost", 3, 30, 5, {{25, 2}}, -505.8f, SIDE_LEFT},
        {"type 3 near", 3, 30, 5, {{3, 2}}, 0.0f, SIDE_RIGHT},
    };
    for (const auto& c : cases) {
        gLevel_Data level = blank(c.width, c.height, c.type);
        for (const auto& x : c.crosses)
            put_cross(level, x.first, x.second);
        gField field;
        field.init(level);
        field.scroll_to_furthest_connection();
        const bool vertical = c.type == 0 || c.type == 2;
        EXPECT_NEAR(vertical ? field.follow_target().second : field.follow_target().first, c.target, 0.01f) << c.name;
        EXPECT_EQ(field.follow_direction(), c.direction) << c.name;
        EXPECT_EQ(field.scroll_mode(), SCROLL_FOLLOW) << c.name;
    }
}

TEST(FieldScroll, FollowEndsOnceItPassesTheTarget)
{
    // 175 pixels a call: the first call lands exactly on the target and
    // does not end the scroll, the second passes it and is set back.
    Globals globals(7, 1.0f);
    gLevel_Data level = blank(10, 16, 0);
    put_cross(level, 4, 13);  // connection in row 14, centre 725: target -175
    gField field;
    field.init(level);
    field.scroll_to_furthest_connection();
    ASSERT_FLOAT_EQ(field.follow_target().second, -175.0f);
    field.update(0);
    EXPECT_FLOAT_EQ(field.origin_y(), -175.0f);
    EXPECT_EQ(field.scroll_mode(), SCROLL_FOLLOW);
    field.update(0);
    EXPECT_FLOAT_EQ(field.origin_y(), -175.0f);
    EXPECT_EQ(field.scroll_mode(), SCROLL_NONE);

    // A target equal to the origin ends in the same call.
    field.scroll_to_furthest_connection();
    field.update(0);
    EXPECT_FLOAT_EQ(field.origin_y(), -175.0f);
    EXPECT_EQ(field.scroll_mode(), SCROLL_NONE);

    // An unknown scrolling type has nothing to follow and never blocks the
    // scene waiting for a scroll to end.
    level.scrollingType = 7;
    field.scroll_to_furthest_connection();
    EXPECT_EQ(field.scroll_mode(), SCROLL_NONE);
}

TEST(FieldScroll, WidthChangeMovesTheFieldAndItsLimits)
{
    Globals globals;
    struct
    {
        int type, width;
        float originShift;
        float startX;  // after the change to 1366
    } cases[] = {
        {0, 10, 171.0f, 262 + 171},
        {1, 30, 0.0f, 1366 - 1500},
        {1, 10, 0.0f, 0.0f},  // a narrow field keeps starting at 0
        {3, 30, 171.0f, 171.0f},
    };
    for (const auto& c : cases) {
        gLevel_Data level = blank(c.width, 5, c.type);
        gField field;
        field.init(level);
        const float x = field.origin_x();
        g_screen_width = 1366;
        field.on_screen_width_changed(1024);
        EXPECT_FLOAT_EQ(field.origin_x(), x + c.originShift) << c.type;
        EXPECT_FLOAT_EQ(field.intro_start().first, c.startX) << c.type;
        g_screen_width = 1024;
        field.on_screen_width_changed(1366);
        EXPECT_FLOAT_EQ(field.origin_x(), x) << c.type;
    }
}

TEST(FieldScroll, PixelCellMappingAtTheEdges)
{
    Globals globals;
    gLevel_Data level = blank(16, 10, 0);  // 800 wide: origin x 112, y 110
    gField field;
    field.init(level);
    ASSERT_FLOAT_EQ(field.origin_x(), 112.0f);
    ASSERT_FLOAT_EQ(field.origin_y(), 110.0f);
    struct
    {
        int x, y;
        float cx, cy;
    } cases[] = {
        {112, 110, 0, 0},  {142, 159, 0, 0},   {72, 70, 0, 0},  // up to 49 pixels outside still reads 0
        {61, 59, -1, -1},                                       // a whole cell outside
        {911, 609, 15, 9}, {912, 610, 16, 10},                  // the last pixel and the one past it
    };
    for (const auto& c : cases)
        EXPECT_EQ(field.cell_at(c.x, c.y), std::make_pair(c.cx, c.cy)) << c.x << "," << c.y;
    EXPECT_EQ(field.cell_centre(0, 0), std::make_pair(137.0f, 135.0f));
    EXPECT_TRUE(field.is_inside(15, 9));
    EXPECT_FALSE(field.is_inside(16, 9));
    EXPECT_FALSE(field.is_inside(0, -1));
    EXPECT_EQ(field.content_at(16, 0), -1);
    EXPECT_EQ(field.content_at(0, 0), CONTENT_EMPTY);

    // The mouse's offset in its cell is negative left of or above the field.
    globals.pointer = {112 + 60, 110 - 20};
    EXPECT_EQ(field.cursor_offset_in_cell(), std::make_pair(10.0f, -20.0f));
}

TEST_F(IntroFixture, ShopBonusAddsItsPercentToSpecialMoney)
{
    Globals globals;
    Calls calls;
    calls.upgrade = 1;
    gLevel_Data level = blank(3, 1, 0);
    put_cross(level, 0, 0);
    level.cells[1][0].isSpecial = true;
    level.cells[1][0].givesMoney = 30;
    gField field;
    field.set_hooks(calls.hooks());
    field.init(level);
    ASSERT_TRUE(field.place_at({PIPE_STRAIGHT, 0}, 1, 0));
    EXPECT_EQ(calls.collected, 34);  // trunc(30 + 30 x 15 / 100)
    EXPECT_EQ(calls.profile, 34);
}

TEST(FieldScroll, CloseUpGapOfEachPack)
{
    // The gap between the field and the pack picture above it.
    struct
    {
        int level, offset;
    } cases[] = {{5, 80}, {7, 80}, {15, -40}, {19, -40}, {30, -20}, {45, -40}, {50, 80}};
    for (const auto& c : cases) {
        Globals globals(c.level);
        gLevel_Data level = blank(4, 4, 0);
        gField field;
        field.init(level);
        EXPECT_EQ(field.close_up_offset(), c.offset) << c.level;
    }
}

// The tutorial's step 7 waits for the final pipe to come into view: its
// centre below the HUD's top strip (row 50) and above the bottom panel (row
// 650). A tall field scrolling in upward carries it from below the panel,
// through the view, to above the strip.
TEST_F(IntroFixture, TheFinalPipeIsInViewOnlyBetweenTheTopStripAndTheBottomPanel)
{
    Globals globals(7, 0.02f);
    gLevel_Data level = blank(10, 40, 0);
    gLevel_Cell& last = level.cells[4][20];
    last.contentType = CONTENT_PIPE;
    last.pipeType = PIPE_END;
    last.isFinal = true;
    gField field;
    field.init(level);
    field.compute_intro_speed();
    ASSERT_EQ(field.final_cell(), std::make_pair(4, 20));
    bool below = false, inside = false, above = false;
    for (int frame = 0; frame < 1000 && field.scroll_mode() == SCROLL_INTRO; ++frame) {
        const float cy = field.cell_centre(4, 20).second;
        const bool expected = cy > 50.0f && cy < 650.0f;
        EXPECT_EQ(field.final_cell_visible(), expected) << "centre at row " << cy;
        below = below || cy >= 650.0f;
        inside = inside || expected;
        above = above || cy <= 50.0f;
        field.intro_scroll();
    }
    EXPECT_TRUE(below && inside && above) << "the scroll crossed every band";

    // A field without a final pipe has none to see.
    last.isFinal = false;
    gField bare;
    bare.init(level);
    EXPECT_FALSE(bare.final_cell_visible());
}
