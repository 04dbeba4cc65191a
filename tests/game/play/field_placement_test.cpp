// Placing and removing pipes on small grids: the fit test at every angle
// against every kind of neighbour, the two-cell anchor under the mouse, the
// take-back of a placement that closes a group too early (cells restored
// exactly), the money of special cells and what destroy_cell leaves.
#include "tests/game/play/field_support.h"

#include "game/model/pipe_rules.h"
#include "game/view/effect.h"

#include <gtest/gtest.h>

using namespace game;
using field_test::Calls;
using field_test::Globals;
using field_test::grid;
using field_test::put_block;
using field_test::put_equipment;
using field_test::put_two_cell;

namespace {

struct FitCase
{
    const char* name;
    std::vector<std::string> rows;
    int equipment;  // put with part 0 at (2, 2) when not 0: it covers (2, 1) beside (1, 1)
    int x, y, type, angle;
    bool fits;
};

}  // namespace

TEST(FieldPlacement, FitTestAgainstEachNeighbour)
{
    Globals globals;
    const std::vector<std::string> empty{". . . . ", ". . . . ", ". . . . "};
    const std::vector<std::string> crossLeft{". . . . ", "X0. . . ", ". . . . "};
    const std::vector<std::string> crossUp{". X0. . ", ". . . . ", ". . . . "};
    const FitCase cases[] = {
        {"straight with no neighbour connects nothing", empty, 0, 1, 1, PIPE_STRAIGHT, 0, false},
        {"straight beside a cross", crossLeft, 0, 1, 1, PIPE_STRAIGHT, 0, true},
        {"closed side against a cross", crossLeft, 0, 1, 1, PIPE_STRAIGHT, 90, false},
        {"end at 0 opens left", crossLeft, 0, 1, 1, PIPE_END, 0, true},
        {"end at 90 opens up", crossUp, 0, 1, 1, PIPE_END, 90, true},
        {"end at 180 opens right, closed up against a cross", crossUp, 0, 1, 1, PIPE_END, 180, false},
        {"end at 180 opens right", {". . . . ", ". . X0. ", ". . . . "}, 0, 1, 1, PIPE_END, 180, true},
        {"end at 270 opens down", {". . . . ", ". . . . ", ". X0. . "}, 0, 1, 1, PIPE_END, 270, true},
        {"corner meets two pipes", {". S1. . ", "S0. . . ", ". . . . "}, 0, 1, 1, PIPE_CORNER, 0, true},
        {"corner at 180 meets a straight it does not face",
         {". S1. . ", "S0. . . ", ". . . . "},
         0,
         1,
         1,
         PIPE_CORNER,
         180,
         false},
        {"closed side against a corner opening toward it",
         {". . . . ", "X0. C3. ", ". . . . "},
         0,
         1,
         1,
         PIPE_END,
         0,
         false},
        {"closed side beside a corner turned away", {". . . . ", "X0. C1. ", ". . . . "}, 0, 1, 1, PIPE_END, 0, true},
        {"opening toward the edge", {". . . . ", ". X0. . ", ". . . . "}, 0, 0, 1, PIPE_STRAIGHT, 0, false},
        {"closed side at the edge", {". . . . ", "X0. . . ", ". . . . "}, 0, 0, 0, PIPE_END, 270, true},
        {"opening toward an obstacle", {"# . X0. ", ". . . . ", ". . . . "}, 0, 1, 0, PIPE_STRAIGHT, 0, false},
        {"closed side at an obstacle", {"# . X0. ", ". . . . ", ". . . . "}, 0, 1, 0, PIPE_END, 180, true},
        {"occupied cell", crossLeft, 0, 0, 1, PIPE_CROSS, 0, false},
        {"opening toward equipment 15 connects", empty, PIPE_EQUIPMENT_15, 1, 1, PIPE_END, 180, true},
        {"closed side at equipment 15", crossUp, PIPE_EQUIPMENT_15, 1, 1, PIPE_STRAIGHT, 90, true},
        {"only equipment 15 beside a closed side connects nothing", empty, PIPE_EQUIPMENT_15, 1, 1, PIPE_STRAIGHT, 90,
         false},
        {"opening toward equipment 13", crossLeft, PIPE_EQUIPMENT_13, 1, 1, PIPE_STRAIGHT, 0, false},
        {"opening toward equipment 14", crossLeft, PIPE_EQUIPMENT_14, 1, 1, PIPE_STRAIGHT, 0, false},
        {"closed side at equipment 13", crossUp, PIPE_EQUIPMENT_13, 1, 1, PIPE_STRAIGHT, 90, true},
        {"equipment pieces never fit", crossLeft, 0, 1, 1, PIPE_EQUIPMENT_15, 0, false},
        {"no piece", crossLeft, 0, 1, 1, 0, 0, false},
        {"outside the grid", crossLeft, 0, 4, 1, PIPE_CROSS, 0, false},
    };
    for (const FitCase& c : cases) {
        gLevel_Data level = grid(c.rows);
        if (c.equipment)
            put_equipment(level, c.equipment, 2, 2);
        gField field;
        field.init(level);
        EXPECT_EQ(field.can_place_at({c.type, c.angle}, c.x, c.y), c.fits) << c.name;
        // The screen-point form maps the cell centre to the same answer.
        const auto centre = field.cell_centre(c.x, c.y);
        EXPECT_EQ(field.can_place({c.type, c.angle}, centre.first, centre.second), c.fits) << c.name;
    }
}

TEST(FieldPlacement, TwoCellPiecesFitOnBothCells)
{
    Globals globals;
    // Type 11 at angle 0: part 0 opens left and down, part 1 right.
    gLevel_Data level = grid({"X0. . X0", ". . . . "});
    gField field;
    field.init(level);
    EXPECT_TRUE(field.can_place_at({PIPE_TWO_CELL_11, 0}, 1, 0));
    EXPECT_FALSE(field.can_place_at({PIPE_TWO_CELL_11, 0}, 3, 0));  // part 1 would lie outside
    EXPECT_FALSE(field.can_place_at({PIPE_TWO_CELL_11, 0}, 2, 0));  // part 1 on the cross
    // At 180 part 1 lies left of part 0 and the openings face the other way.
    EXPECT_FALSE(field.can_place_at({PIPE_TWO_CELL_11, 180}, 2, 0));
    ASSERT_TRUE(field.place_at({PIPE_TWO_CELL_11, 0}, 1, 0));
    EXPECT_EQ(level.cells[1][0].pipePartNumber, 0);
    EXPECT_EQ(level.cells[2][0].pipePartNumber, 1);
    EXPECT_EQ(level.cells[2][0].pipeType, PIPE_TWO_CELL_11);
    EXPECT_EQ(field.last_placed_cell(false), std::make_pair(1, 0));
    EXPECT_EQ(field.last_placed_cell(true), std::make_pair(2, 0));
    // Below part 0 and below both crosses.
    EXPECT_EQ(field.open_connections().size(), 3u);
    EXPECT_EQ(field.connection_key_at(1, 1), 2);
}

TEST(FieldPlacement, TwoCellAnchorFollowsThePointerHalf)
{
    Globals globals;
    gLevel_Data level = grid({". . . . . . . ", ". . . . . . . ", ". . . . . . . ", ". . . . . . . "});
    gField field;
    field.init(level);
    struct
    {
        int angle, ox, oy;
        std::pair<int, int> part0;
    } cases[] = {
        {0, 10, 30, {3, 2}},  {0, 25, 30, {4, 2}},  {0, 40, 30, {4, 2}},  {90, 30, 10, {4, 1}},
        {90, 30, 25, {4, 2}}, {180, 40, 5, {5, 2}}, {180, 25, 5, {4, 2}}, {180, 10, 5, {4, 2}},
        {270, 5, 40, {4, 3}}, {270, 5, 25, {4, 2}}, {270, 5, 10, {4, 2}},
    };
    const float x0 = field.origin_x() + 200.0f;
    const float y0 = field.origin_y() + 100.0f;
    for (const auto& c : cases) {
        globals.pointer = {int(x0) + c.ox, int(y0) + c.oy};
        const auto u = field.two_cell_anchor(PIPE_TWO_CELL_6, c.angle, 4, 2);
        EXPECT_EQ(std::make_pair(int(u.first), int(u.second)), c.part0) << c.angle << " " << c.ox << "," << c.oy;
    }
    // One-cell types stay in the pointer's cell.
    globals.pointer = {int(x0) + 10, int(y0) + 10};
    EXPECT_EQ(field.two_cell_anchor(PIPE_STRAIGHT, 0, 4, 2), std::make_pair(4.0f, 2.0f));

    // Placing through a screen point: at 180 with the pointer in the right
    // half of (4, 2) part 0 lands on (5, 2) and part 1 on (4, 2).
    level.cells[6][2].contentType = CONTENT_PIPE;
    level.cells[6][2].pipeType = PIPE_CROSS;
    field.update_open_connections();
    globals.pointer = {int(x0) + 40, int(y0) + 20};
    const gPiece_Shape piece{PIPE_TWO_CELL_11, 180};
    ASSERT_TRUE(field.can_place(piece, float(globals.pointer.x), float(globals.pointer.y)));
    ASSERT_TRUE(field.place(piece, float(globals.pointer.x), float(globals.pointer.y)));
    EXPECT_EQ(level.cells[5][2].pipePartNumber, 0);
    EXPECT_EQ(level.cells[4][2].pipePartNumber, 1);
}

TEST(FieldPlacement, ClosingAGroupTooEarlyIsTakenBackExactly)
{
    Globals globals;
    Calls calls;
    // Three corners of a ring; the fourth closes it. The end at (3, 2)
    // keeps an open connection elsewhere.
    gLevel_Data level = grid({"C2C3. . ", "C1. . . ", ". . . E1"});
    gLevel_Cell& target = level.cells[1][1];
    target.isSpecial = true;
    target.givesMoney = 30;
    target.targetPipeType = PIPE_CORNER;
    target.targetPipeAngle = 0;
    const gLevel_Cell before = target;
    gField field;
    field.set_hooks(calls.hooks());
    field.init(level);
    ASSERT_TRUE(field.can_place_at({PIPE_CORNER, 0}, 1, 1));
    EXPECT_FALSE(field.place_at({PIPE_CORNER, 0}, 1, 1));
    EXPECT_EQ(level.cells[1][1], before);  // money, target and flag kept
    EXPECT_EQ(calls.collected, 0);
    EXPECT_EQ(field.connection_key_at(1, 1), 1);

    // With the end gone the ring closes the last open connection: kept, and
    // the special cell pays.
    cell_clear(level.cells[3][2]);
    field.update_open_connections();
    EXPECT_TRUE(field.place_at({PIPE_CORNER, 0}, 1, 1));
    EXPECT_EQ(level.cells[1][1].contentType, CONTENT_PIPE);
    EXPECT_EQ(calls.collected, 30);
    EXPECT_TRUE(field.open_connections().empty());
}

TEST(FieldPlacement, ClosingTheStartGroupAtAPumpIsTakenBackButAnotherGroupMayClose)
{
    Globals globals;
    // Pump 15 over (0, 0)-(1, 1); a straight at (2, 1) between it and the
    // free cell (3, 1); the end at (5, 2) keeps an open connection.
    for (const bool starting : {true, false}) {
        gLevel_Data level = grid({". . . . . . ", ". . S0. . . ", ". . . . . E1"});
        put_equipment(level, PIPE_EQUIPMENT_15, 0, 1);
        (starting ? level.cells[2][1] : level.cells[5][2]).isStarting = true;
        gField field;
        field.init(level);
        // Closing at the pump is allowed only for a group without the start.
        EXPECT_EQ(field.place_at({PIPE_END, 0}, 3, 1), !starting) << starting;
        EXPECT_EQ(level.cells[3][1].contentType, starting ? CONTENT_EMPTY : CONTENT_PIPE);
    }
}

TEST(FieldPlacement, SpecialCellsPayOnceWithTheShopBonus)
{
    Globals globals;
    Calls calls;
    calls.upgrade = 1;
    gLevel_Data level = grid({"X0. . ", ". . . "});
    gLevel_Cell& special = level.cells[1][0];
    special.isSpecial = true;
    special.givesMoney = 30;
    special.targetPipeType = PIPE_STRAIGHT;
    special.targetPipeAngle = 0;
    gField field;
    field.set_hooks(calls.hooks());
    field.init(level);
    // Without a configuration the bonus percent reads 0.
    ASSERT_TRUE(field.place_at({PIPE_STRAIGHT, 0}, 1, 0));
    EXPECT_EQ(calls.collected, 30);
    EXPECT_EQ(calls.profile, 30);
    EXPECT_FALSE(level.cells[1][0].isSpecial);
    EXPECT_EQ(calls.count("coin 1,0"), 1);
    EXPECT_EQ(calls.count("effect " + std::to_string(EFFECT_COIN_BURST) + " " +
                          std::to_string(int(field.cell_centre(1, 0).first)) + "," +
                          std::to_string(int(field.cell_centre(1, 0).second))),
              1);
    // The special cell's own pipe brings no second payment.
    EXPECT_TRUE(field.matches_target_pipe_at({PIPE_STRAIGHT, 0}, 1, 0));
    EXPECT_EQ(field.take_target_money_at({PIPE_STRAIGHT, 0}, 1, 0), 0);
    EXPECT_FALSE(field.matches_target_pipe_at({PIPE_STRAIGHT, 180}, 1, 0));
    // Destroyed, it leaves an ordinary empty cell.
    EXPECT_EQ(field.destroy_cell(1, 0, false), 2);
    EXPECT_FALSE(level.cells[1][0].isSpecial);
    EXPECT_EQ(level.cells[1][0].contentType, CONTENT_EMPTY);

    // No coin is recorded while the profile must not keep it.
    calls.coins_allowed = false;
    level.cells[1][0].isSpecial = true;
    level.cells[1][0].givesMoney = 5;
    ASSERT_TRUE(field.place_at({PIPE_END, 0}, 1, 0));
    EXPECT_EQ(calls.collected, 35);
    EXPECT_EQ(calls.count("coin 1,0"), 1);
}

TEST(FieldPlacement, TargetMoneyIsTakenOnce)
{
    Globals globals;
    gLevel_Data level = grid({"X0. . . "});
    for (int x : {1, 2}) {
        level.cells[x][0].givesMoney = 12;
        level.cells[x][0].targetPipeType = PIPE_TWO_CELL_11;
        level.cells[x][0].targetPipePartNumber = x - 1;
    }
    gField field;
    field.init(level);
    const gPiece_Shape piece{PIPE_TWO_CELL_11, 0};
    EXPECT_TRUE(field.matches_target_pipe_at(piece, 1, 0));
    EXPECT_FALSE(field.matches_target_pipe_at(piece, 2, 0));  // parts swapped
    EXPECT_EQ(field.take_target_money_at(piece, 1, 0), 12);
    EXPECT_EQ(level.cells[2][0].givesMoney, 0);
    EXPECT_EQ(field.take_target_money_at(piece, 1, 0), 0);
    EXPECT_EQ(field.take_target_money_at({PIPE_EQUIPMENT_15, 0}, 1, 0), 0);
}

TEST(FieldPlacement, DestroyEmptiesWhatMayGoAndKeepsWhatHoldsTheLevel)
{
    Globals globals;
    gLevel_Data level = grid({"S0# . . . . ", ". . . . . . ", ". . E2S0. . ", ". . . . . . "});
    put_block(level, OBSTACLE_4, 2, 1);  // covers (2, 0) to (3, 1)
    put_equipment(level, PIPE_EQUIPMENT_15, 4, 1);
    put_two_cell(level, PIPE_TWO_CELL_6, 0, 0, 3);
    level.cells[0][0].isStarting = true;
    level.cells[3][2].isFinal = true;
    level.cells[2][2].isSpecial = true;  // a special cell that still holds a pipe
    gField field;
    field.init(level);
    Calls calls;
    field.set_hooks(calls.hooks());

    struct
    {
        const char* name;
        int x, y, result;
        std::vector<std::pair<int, int>> emptied;
    } cases[] = {
        {"empty cell", 5, 3, 0, {}},
        {"starting pipe", 0, 0, 2, {}},
        {"final pipe", 3, 2, 2, {}},
        {"equipment", 4, 0, 2, {}},
        {"one-cell obstacle", 1, 0, 1, {{1, 0}}},
        {"2x2 obstacle from part 2", 3, 0, 1, {{2, 0}, {3, 0}, {2, 1}, {3, 1}}},
        {"two-cell pipe from part 1", 1, 3, 2, {{0, 3}, {1, 3}}},
        {"special pipe cell", 2, 2, 2, {{2, 2}}},
    };
    for (const auto& c : cases) {
        const gLevel_Data before = level;
        EXPECT_EQ(field.destroy_cell(c.x, c.y, true), c.result) << c.name;
        for (int x = 0; x < level.fieldWidth; ++x)
            for (int y = 0; y < level.fieldHeight; ++y) {
                bool emptied = false;
                for (const auto& e : c.emptied)
                    emptied = emptied || e == std::make_pair(x, y);
                if (emptied)
                    EXPECT_EQ(level.cells[x][y].contentType, CONTENT_EMPTY) << c.name << " " << x << "," << y;
                else
                    EXPECT_EQ(level.cells[x][y], before.cells[x][y]) << c.name << " " << x << "," << y;
            }
    }
    EXPECT_TRUE(level.cells[2][2].isSpecial);  // stays an empty special cell
    EXPECT_EQ(level.cells[2][2].givesMoney, 0);
    // An explosion for every thing removed, none for what stayed.
    int explosions = 0;
    for (const auto& line : calls.log)
        explosions += line.rfind("effect " + std::to_string(EFFECT_EXPLOSION), 0) == 0 ? 1 : 0;
    EXPECT_EQ(explosions, 4);
    // What cannot be destroyed is not offered either.
    EXPECT_FALSE(field.is_destructible_at(0, 0));
    EXPECT_FALSE(field.is_destructible_at(4, 0));
    EXPECT_FALSE(field.is_destructible_at(5, 3));
    EXPECT_FALSE(field.is_destructible_at(-1, 0));
}

TEST(FieldPlacement, PlacingNeverOverwritesAFullCell)
{
    Globals globals;
    gLevel_Data level = grid({"X0S0. "});
    level.cells[1][0].isStarting = true;
    const gLevel_Data before = level;
    gField field;
    field.init(level);
    EXPECT_FALSE(field.place_at({PIPE_CROSS, 0}, 1, 0));
    EXPECT_FALSE(field.place_at({PIPE_TWO_CELL_11, 0}, 1, 0));
    EXPECT_FALSE(field.place_at({PIPE_STRAIGHT, 0}, 3, 0));
    EXPECT_FALSE(field.place_at({PIPE_EQUIPMENT_15, 0}, 2, 0));
    EXPECT_EQ(level.cells, before.cells);
}

// A hand placement pays what the cell holds and then the target-pipe reward
// the scene asks for: every payment rings the coins once, so a placement
// pays at most once per cell and never pays nothing.
TEST(FieldPlacement, APlacementPaysItsCellOnceAndNeverAnEmptyPayment)
{
    struct
    {
        const char* name;
        bool special;
        int money;
        gPiece_Shape target;  // the cell's own pipe; type 0: none
        gPiece_Shape placed;
        int payments, collected;
    } cases[] = {
        {"own pipe on a money cell", true, 30, {PIPE_STRAIGHT, 0}, {PIPE_STRAIGHT, 0}, 1, 30},
        {"another pipe on a money cell", true, 30, {PIPE_STRAIGHT, 0}, {PIPE_END, 0}, 1, 30},
        {"own pipe on a cell whose money is left", false, 20, {PIPE_STRAIGHT, 0}, {PIPE_STRAIGHT, 0}, 1, 20},
        {"own pipe on a cell with no money", false, 0, {PIPE_STRAIGHT, 0}, {PIPE_STRAIGHT, 0}, 0, 0},
        {"a plain cell", false, 0, {}, {PIPE_STRAIGHT, 0}, 0, 0},
    };
    for (const auto& c : cases) {
        Globals globals;
        Calls calls;
        gLevel_Data level = grid({"X0. . ", ". . . "});
        gLevel_Cell& cell = level.cells[1][0];
        cell.isSpecial = c.special;
        cell.givesMoney = c.money;
        cell.targetPipeType = c.target.type;
        cell.targetPipeAngle = c.target.angle;
        gField field;
        field.set_hooks(calls.hooks());
        field.init(level);
        ASSERT_TRUE(field.place_at(c.placed, 1, 0)) << c.name;
        const auto [x, y] = field.cell_centre(1, 0);
        field.pay_target_pipe(c.placed, x, y);
        EXPECT_EQ(calls.payments, c.payments) << c.name;
        EXPECT_EQ(calls.collected, c.collected) << c.name;
        EXPECT_EQ(calls.profile, c.collected) << c.name;
    }
}
