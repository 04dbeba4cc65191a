// Open connections, completion and equipment through the field, and the
// water: the inflow side at the start, the fill of each shape step by step
// in flood order, the fast-fill edge, the end of the level (finish window
// or close-up scroll, also when the start never gets wet) and a wet pipe
// destroyed while the water runs.
#include "tests/game/play/field_support.h"

#include "game/model/pipe_rules.h"

#include <gtest/gtest.h>

using namespace game;
using field_test::Calls;
using field_test::Globals;
using field_test::grid;
using field_test::put_equipment;
using field_test::put_two_cell;

namespace {

// Pump 15 over (0, 0)-(1, 1), the starting straight at (2, 1) beside it and
// the final end at (3, 1): a solved level.
gLevel_Data pumped_pair()
{
    gLevel_Data level = grid({". . . . ", ". . S0E0"});
    put_equipment(level, PIPE_EQUIPMENT_15, 0, 1);
    level.cells[2][1].isStarting = true;
    level.cells[3][1].isFinal = true;
    return level;
}

}  // namespace

TEST(FieldConnections, RecordsSidesInColumnOrder)
{
    Globals globals;
    // (1, 1) has a corner above opening down and a straight on its left;
    // (4, 0) has only the pump 15 beside it; (3, 2) has the pump and the
    // end at (3, 1) opening down.
    gLevel_Data level = grid({". C2. . . . ", "S0. . E3. . ", ". . . . . . "});
    put_equipment(level, PIPE_EQUIPMENT_15, 4, 2);  // (4, 1) to (5, 2)
    gField field;
    field.init(level);
    const auto& map = field.open_connections();
    ASSERT_EQ(map.size(), 3u);
    // Column by column: (1, 1) from the corner above and the straight on
    // its left, (2, 0) right of the corner, (3, 2) below the end.
    EXPECT_EQ(field.connection_cell(1), std::make_pair(1, 1));
    EXPECT_TRUE(map.at(1).sides[SIDE_UP]);
    EXPECT_TRUE(map.at(1).sides[SIDE_LEFT]);
    EXPECT_FALSE(map.at(1).sides[SIDE_RIGHT]);
    EXPECT_EQ(field.connection_cell(2), std::make_pair(2, 0));
    EXPECT_TRUE(map.at(2).sides[SIDE_LEFT]);
    EXPECT_EQ(field.connection_cell(3), std::make_pair(3, 2));
    EXPECT_TRUE(map.at(3).sides[SIDE_UP]);
    EXPECT_FALSE(map.at(3).sides[SIDE_RIGHT]);    // the pump beside it marks nothing
    EXPECT_EQ(field.connection_key_at(4, 0), 0);  // beside the pump only
    EXPECT_EQ(field.connection_key_at(3, 2), 3);
    EXPECT_EQ(field.connection_cell(0), std::make_pair(-1, -1));
    EXPECT_EQ(field.connection_cell(4), std::make_pair(-1, -1));
    EXPECT_FALSE(field.connection_glows(1));
    EXPECT_FALSE(field.connection_glows(9));
}

TEST(FieldConnections, CompleteOnlyWithoutOpenConnectionsAndStartJoinedToFinal)
{
    Globals globals;
    // The start reaches the final end, but the tee's third side is open.
    gLevel_Data level = grid({". . . ", "E2T0E0", ". . . "});
    level.cells[0][1].isStarting = true;
    level.cells[2][1].isFinal = true;
    level.cells[1][1].pipeAngle = 90;  // tee opening right, down, left
    gField field;
    field.init(level);
    EXPECT_EQ(field.open_connections().size(), 1u);
    EXPECT_FALSE(field.is_complete());
    // An end below closes the tee.
    ASSERT_TRUE(field.place_at({PIPE_END, 90}, 1, 2));
    EXPECT_TRUE(field.open_connections().empty());
    EXPECT_TRUE(field.is_complete());

    // The final pipe in a group of its own: no open connection, not solved.
    gLevel_Data apart = grid({"E2E0. E2E0"});
    apart.cells[0][0].isStarting = true;
    apart.cells[4][0].isFinal = true;
    gField other;
    other.init(apart);
    EXPECT_TRUE(other.open_connections().empty());
    EXPECT_FALSE(other.is_complete());
}

TEST(FieldConnections, EquipmentConnectsOnceAndReconnectsWithoutTheFirstTimeFlag)
{
    Globals globals;
    // The start at (0, 1) opens right toward a free cell; pump 16 over
    // (2, 0)-(3, 1).
    gLevel_Data level = grid({". . . . ", "E2. . . ", ". . . . "});
    level.cells[0][1].isStarting = true;
    put_equipment(level, PIPE_EQUIPMENT_16, 2, 1);
    gField field;
    field.init(level);
    EXPECT_EQ(field.check_equipment(), 0);
    ASSERT_TRUE(field.place_at({PIPE_STRAIGHT, 0}, 1, 1));
    EXPECT_EQ(field.check_equipment(), 4);
    EXPECT_TRUE(field.equipment_first_connection());
    EXPECT_TRUE(level.cells[3][0].equipmentConnected);
    EXPECT_EQ(field.check_equipment(), 0);  // already connected
    EXPECT_EQ(field.destroy_cell(1, 1, false), 2);
    EXPECT_FALSE(level.cells[2][1].equipmentConnected);
    EXPECT_TRUE(level.cells[2][1].equipmentEverConnected);
    ASSERT_TRUE(field.place_at({PIPE_STRAIGHT, 0}, 1, 1));
    EXPECT_EQ(field.check_equipment(), 4);
    EXPECT_FALSE(field.equipment_first_connection());
}

TEST(FieldWater, InflowSideOfTheStart)
{
    Globals globals;
    // Equipment above and left of the start at (2, 2): the last match, left.
    gLevel_Data level = grid({". . . . ", ". . . . ", ". . S0. "});
    put_equipment(level, PIPE_EQUIPMENT_13, 2, 1);
    put_equipment(level, PIPE_EQUIPMENT_13, 0, 2);
    level.cells[2][2].isStarting = true;
    gField field;
    field.init(level);
    field.start_water();
    EXPECT_TRUE(field.water_running());
    EXPECT_EQ(level.cells[2][2].inflowSide, SIDE_LEFT);

    // A two-cell start upright: the start is part 1 below, the pump sits
    // right of part 0 only, so part 0 takes the water and hands it down.
    gLevel_Data tall = grid({". . . ", ". . . ", ". . . "});
    put_two_cell(tall, PIPE_TWO_CELL_6, 90, 0, 1);
    tall.cells[0][1].isStarting = tall.cells[0][2].isStarting = true;
    put_equipment(tall, PIPE_EQUIPMENT_13, 1, 1);
    gField two;
    two.init(tall);
    ASSERT_EQ(two.start_cell(), std::make_pair(0, 2));
    two.start_water();
    EXPECT_EQ(tall.cells[0][2].inflowSide, -1);
    EXPECT_EQ(tall.cells[0][1].inflowSide, SIDE_RIGHT);
    KIX::g_frame_time = 1.0f;
    for (int i = 0; i < 5; ++i)
        two.update(0);
    EXPECT_EQ(tall.cells[0][2].inflowSide, SIDE_UP);
    EXPECT_FLOAT_EQ(tall.cells[0][2].fill, 100.0f);

    // Without a starting pipe the water never starts.
    gLevel_Data none = grid({"S0. "});
    gField dry;
    dry.init(none);
    dry.start_water();
    EXPECT_FALSE(dry.water_running());
}

TEST(FieldWater, CellsFillInFloodOrderAtTheirOwnLimits)
{
    Globals globals(7, 0.05f);  // 25 percent a step
    gLevel_Data level = pumped_pair();
    gField field;
    field.init(level);
    field.start_water();
    const gLevel_Cell& start = level.cells[2][1];
    const gLevel_Cell& end = level.cells[3][1];
    const gLevel_Cell& pump = level.cells[1][1];
    EXPECT_EQ(start.inflowSide, SIDE_LEFT);
    EXPECT_FLOAT_EQ(start.fill, -1.0f);  // the first step sets it to 0
    const float startFill[] = {25, 50, 75, 100, 100, 100};
    const float endFill[] = {-1, -1, -1, 25, 50, 52};  // wetted in step 4, then capped at its limit
    for (int step = 0; step < 6; ++step) {
        field.update(0);
        EXPECT_FLOAT_EQ(start.fill, startFill[step]) << step;
        EXPECT_FLOAT_EQ(end.fill, endFill[step]) << step;
        EXPECT_EQ(field.network_full(), step == 5) << step;
    }
    EXPECT_EQ(end.inflowSide, SIDE_LEFT);
    EXPECT_EQ(pump.inflowSide, SIDE_RIGHT);  // the pump's cells are in the flood list too
    EXPECT_FLOAT_EQ(pump.fill, 15.0f);
}

TEST(FieldWater, CellsBeyondTheFastFillEdgeFillAtOnce)
{
    Globals globals(7, 0.05f);
    // Type 0, 20 rows: the field starts at y 0, the edge row is the one under
    // screen y 818, row 16. A vertical chain from the start at (0, 19) up to
    // row 15; the pump right of the start.
    gLevel_Data level;
    level.make_grid(3, 20);
    for (int y = 15; y < 20; ++y) {
        level.cells[0][y].contentType = CONTENT_PIPE;
        level.cells[0][y].pipeType = PIPE_STRAIGHT;
        level.cells[0][y].pipeAngle = 90;
    }
    level.cells[0][19].isStarting = true;
    put_equipment(level, PIPE_EQUIPMENT_15, 1, 19);
    gField field;
    field.init(level);
    field.start_water();
    EXPECT_EQ(field.fast_fill_edge(), std::make_pair(-1, 16));
    field.update(0);
    for (int y = 17; y < 20; ++y)
        EXPECT_FLOAT_EQ(level.cells[0][y].fill, 100.0f) << y;
    EXPECT_FLOAT_EQ(level.cells[0][16].fill, 25.0f);
    EXPECT_FLOAT_EQ(level.cells[0][15].fill, -1.0f);

    // The edge of each scrolling type, for the field where it lies now.
    struct
    {
        int type;
        std::pair<int, int> edge;
    } cases[] = {{0, {-1, 16}}, {1, {-9, -1}}, {2, {-1, -1}}, {3, {12, -1}}, {5, {-1, -1}}};
    for (const auto& c : cases) {
        level.scrollingType = c.type;
        EXPECT_EQ(field.fast_fill_edge(), c.edge) << c.type;
    }
}

TEST(FieldWater, TheFullNetworkEndsTheLevel)
{
    for (const int number : {7, 5}) {
        Globals globals(number, 1.0f);
        Calls calls;
        gLevel_Data level = pumped_pair();
        gField field;
        field.set_hooks(calls.hooks());
        field.init(level);
        ASSERT_TRUE(field.is_complete());
        field.start_water();
        EXPECT_EQ(calls.count("play sound_water_flow"), 1);
        for (int i = 0; i < 3; ++i)
            field.update(0);
        // Full, but the scene still plays: the water waits.
        EXPECT_TRUE(field.network_full());
        EXPECT_FALSE(field.end_handled());
        calls.finished = true;
        for (int i = 0; i < 3; ++i)
            field.update(0);
        EXPECT_TRUE(field.end_handled());
        EXPECT_EQ(calls.count("stop sound_water_flow"), 1);
        if (number == 7) {
            EXPECT_EQ(calls.count("finish window"), 1);
            continue;
        }
        // The last level of a pack scrolls down to the pack picture first.
        EXPECT_EQ(calls.count("finish window"), 0);
        const float target = field.intro_start().second + 80.0f + 768.0f;
        EXPECT_FLOAT_EQ(field.follow_target().second, target);
        EXPECT_EQ(field.follow_direction(), SIDE_DOWN);
        for (int i = 0; i < 20 && calls.count("close-up") == 0; ++i)
            field.update(0);
        EXPECT_EQ(calls.count("close-up"), 1);
        EXPECT_FLOAT_EQ(field.origin_y(), target);
    }
}

TEST(FieldWater, ASolvedLevelWithoutAPumpStillEnds)
{
    // No equipment beside the start: the water never moves, yet the solved
    // level must finish.
    Globals globals(7, 0.05f);
    Calls calls;
    calls.finished = true;
    gLevel_Data level = grid({"E2E0"});
    level.cells[0][0].isStarting = true;
    level.cells[1][0].isFinal = true;
    gField field;
    field.set_hooks(calls.hooks());
    field.init(level);
    ASSERT_TRUE(field.is_complete());
    field.start_water();
    field.update(0);
    EXPECT_FLOAT_EQ(level.cells[0][0].fill, -1.0f);
    EXPECT_EQ(calls.count("finish window"), 1);
}

TEST(FieldWater, AWetPipeDestroyedWhileRunningStaysDryAndARefillComesFromTheRightSide)
{
    Globals globals(7, 1.0f);  // a full cell a step
    // Pump, start (2, 1), straights to (5, 1), the final end at (6, 1).
    gLevel_Data level = grid({". . . . . . . ", ". . S0S0S0S0E0"});
    put_equipment(level, PIPE_EQUIPMENT_15, 0, 1);
    level.cells[2][1].isStarting = true;
    level.cells[6][1].isFinal = true;
    gField field;
    field.init(level);
    field.start_water();
    for (int i = 0; i < 3; ++i)
        field.update(0);
    ASSERT_FLOAT_EQ(level.cells[4][1].fill, 100.0f);
    EXPECT_EQ(field.destroy_cell(4, 1, false), 2);
    for (int i = 0; i < 5; ++i)
        field.update(0);
    EXPECT_EQ(level.cells[4][1].inflowSide, -1);
    EXPECT_FLOAT_EQ(level.cells[4][1].fill, -1.0f);
    // A new pipe there joins the flood list and fills from its left.
    ASSERT_TRUE(field.place_at({PIPE_STRAIGHT, 0}, 4, 1));
    field.update(0);
    EXPECT_EQ(level.cells[4][1].inflowSide, SIDE_LEFT);
    EXPECT_FLOAT_EQ(level.cells[4][1].fill, 100.0f);
}
