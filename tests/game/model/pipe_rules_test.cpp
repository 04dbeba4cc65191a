// The pipe and obstacle rules: openings of every pipe type at every angle,
// part layouts of two-cell pipes and 2x2 blocks, counts, limits, strengths,
// the pick of a pipe for wanted openings, and the cell operations.
#include "game/model/level_cell.h"
#include "game/model/pipe_rules.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

using namespace game;

// Sides as letters in clockwise order, e.g. "URD".
std::string sides_text(bool open[4])
{
    // The letters come out in the clockwise order U, R, D, L, so a pipe open up and left always
    // yields "UL", never "LU"; every expected string in the tables below relies on this order.
    std::string out;
    const char* letters = "URDL";
    for (int s = 0; s < 4; ++s)
        if (open[s])
            out += letters[s];
    return out;
}

// Asks each of the four sides in turn; an empty string means the pipe opens nowhere at that type
// and angle.
std::string one_cell_openings(int type, int angle)
{
    bool open[4];
    for (int s = 0; s < 4; ++s)
        open[s] = pipe_one_cell_opens(type, angle, s);
    return sides_text(open);
}

// Same check for one part of a two-cell pipe; only parts 0 and 1 exist, and any other part gives
// no openings, as the tests check.
std::string two_cell_openings(int type, int part, int angle)
{
    bool open[4];
    for (int s = 0; s < 4; ++s)
        open[s] = pipe_two_cell_opens(type, part, angle, s);
    return sides_text(open);
}

// The quarter turns the rules treat as orientations; loops index this array 0..3, so table column
// a belongs to ANGLES[a].
const int ANGLES[4] = {0, 90, 180, 270};

TEST(PipeRules, OneCellOpeningsAtEveryAngle)
{
    struct ROW
    {
        int type;
        const char* at[4];  // openings at 0, 90, 180, 270
    };
    // Each quarter turn moves every opening one side clockwise: type 1 opens left at 0, up at 90,
    // right at 180 and down at 270, and type 4 goes from "UL" to "UR" the same way.
    const ROW rows[] = {
        {1, {"L", "U", "R", "D"}},     {2, {"URD", "RDL", "UDL", "URL"}}, {3, {"URDL", "URDL", "URDL", "URDL"}},
        {4, {"UL", "UR", "RD", "DL"}}, {5, {"RL", "UD", "RL", "UD"}},
    };
    for (const ROW& row : rows)
        for (int a = 0; a < 4; ++a)
            EXPECT_EQ(one_cell_openings(row.type, ANGLES[a]), row.at[a]) << row.type << " at " << ANGLES[a];

    // Only the four quarter angles open anything; the cross opens at any angle.
    for (int angle : {45, -90, 360, 1})
        for (int type : {1, 2, 4, 5})
            EXPECT_EQ(one_cell_openings(type, angle), "") << type << " at " << angle;
    // Type 3 ignores the angle, so even angles that are not quarter turns, such as 45 and -7,
    // still give all four sides.
    EXPECT_EQ(one_cell_openings(3, 45), "URDL");
    EXPECT_EQ(one_cell_openings(3, -7), "URDL");
    // Not a one-cell pipe, or not a side.
    for (int type : {0, 6, 12, 13, 17, 18, -1})
        EXPECT_EQ(one_cell_openings(type, 0), "") << type;
    // Side indices run 0..3; 4 and -1 report closed rather than wrapping around.
    EXPECT_FALSE(pipe_one_cell_opens(1, 0, 4));
    EXPECT_FALSE(pipe_one_cell_opens(1, 0, -1));
}

TEST(PipeRules, TwoCellOpeningsAtEveryAngle)
{
    struct ROW
    {
        int type;
        const char* part0[4];
        const char* part1[4];
    };
    // Each part rotates on its own: type 6 part 0 goes "RD" to "DL", and its part 1 goes "UL" to
    // "UR", both one side clockwise per quarter turn.
    const ROW rows[] = {
        {6, {"RD", "DL", "UL", "UR"}, {"UL", "UR", "RD", "DL"}},
        {7, {"URD", "RDL", "UDL", "URL"}, {"UDL", "URL", "URD", "RDL"}},
        {8, {"RD", "DL", "UL", "UR"}, {"DL", "UL", "UR", "RD"}},
        {9, {"URL", "URD", "RDL", "UDL"}, {"RDL", "UDL", "URL", "URD"}},
        {10, {"UR", "RD", "DL", "UL"}, {"UDL", "URL", "URD", "RDL"}},
        {11, {"RDL", "UDL", "URL", "URD"}, {"RL", "UD", "RL", "UD"}},
        {12, {"URD", "RDL", "UDL", "URL"}, {"RL", "UD", "RL", "UD"}},
    };
    for (const ROW& row : rows) {
        for (int a = 0; a < 4; ++a) {
            EXPECT_EQ(two_cell_openings(row.type, 0, ANGLES[a]), row.part0[a]) << row.type << " at " << ANGLES[a];
            EXPECT_EQ(two_cell_openings(row.type, 1, ANGLES[a]), row.part1[a]) << row.type << " at " << ANGLES[a];
        }
        // Part 2 and angle 45 are both outside the valid ranges, so they must open nowhere for
        // every two-cell type.
        EXPECT_EQ(two_cell_openings(row.type, 2, 0), "");
        EXPECT_EQ(two_cell_openings(row.type, 0, 45), "");
    }
    // Types outside 6..12 are not two-cell pipes and report no openings for part 0 either.
    for (int type : {0, 1, 5, 13, 17})
        EXPECT_EQ(two_cell_openings(type, 0, 0), "") << type;
}

// Whatever the angle, each part of a two-cell pipe opens toward the other.
TEST(PipeRules, TwoCellPartsAlwaysFaceEachOther)
{
    // Covers every two-cell type, 6 to 12, at each quarter angle.
    for (int type = 6; type <= 12; ++type) {
        for (int angle : ANGLES) {
            // Part 0 is placed at (4, 4) and part 1 is located from it; the result must be exactly
            // one orthogonal step away.
            CELL_POSITION p1 = pipe_two_cell_part_position(type, angle, 0, 4, 4, 1);
            int dx = static_cast<int>(p1.first) - 4, dy = static_cast<int>(p1.second) - 4;
            // Turns the offset into the side of part 0 that faces part 1, e.g. (5, 4) gives dx 1
            // and so SIDE_RIGHT; the next line rejects diagonal or distant offsets, so the final
            // SIDE_LEFT only stands for dx -1.
            int toward1 = dy == -1 ? SIDE_UP : dx == 1 ? SIDE_RIGHT : dy == 1 ? SIDE_DOWN : SIDE_LEFT;
            EXPECT_EQ(std::abs(dx) + std::abs(dy), 1) << type << " at " << angle;
            EXPECT_TRUE(pipe_two_cell_opens(type, 0, angle, toward1)) << type << " at " << angle;
            // Sides are numbered clockwise, so adding 2 modulo 4 swaps up with down and right with
            // left, giving the side of part 1 that faces back.
            EXPECT_TRUE(pipe_two_cell_opens(type, 1, angle, (toward1 + 2) % 4)) << type << " at " << angle;
        }
    }
}

// CELL_POSITION holds floats, so the coordinates are compared exactly against whole-number values.
void expect_cell(CELL_POSITION got, float x, float y, const char* what)
{
    EXPECT_EQ(got.first, x) << what;
    EXPECT_EQ(got.second, y) << what;
}

// An impossible layout comes back as NaN in both coordinates; NaN never compares equal, so isnan
// is the only usable check.
void expect_no_cell(CELL_POSITION got, const char* what)
{
    EXPECT_TRUE(std::isnan(got.first)) << what;
    EXPECT_TRUE(std::isnan(got.second)) << what;
}

TEST(PipeRules, TwoCellLayout)
{
    // Type 7 at 90 puts part 1 directly below part 0, and asking from part 1 at (4, 5) back to
    // part 0 returns (4, 4).
    expect_cell(pipe_two_cell_part_position(7, 90, 0, 4, 4, 1), 4, 5, "7 at 90, part 1 below");
    expect_cell(pipe_two_cell_part_position(7, 90, 1, 4, 5, 0), 4, 4, "and back");
    // For type 6 the partner sits right at 0, left at 180 and above at 270, following the
    // clockwise turn of the angle.
    expect_cell(pipe_two_cell_part_position(6, 0, 0, 4, 4, 1), 5, 4, "right at 0");
    expect_cell(pipe_two_cell_part_position(6, 180, 0, 4, 4, 1), 3, 4, "left at 180");
    expect_cell(pipe_two_cell_part_position(6, 270, 0, 4, 4, 1), 4, 3, "above at 270");
    // Works from part 1 too: part 1 at (4, 3) under type 12 at 270 places part 0 one cell below,
    // at (4, 4).
    expect_cell(pipe_two_cell_part_position(12, 270, 1, 4, 3, 0), 4, 4, "below part 1 at 270");
    // Type 3 has no second part, so different parts give NaN; equal parts still return the known
    // cell unchanged, before the type is even looked at.
    expect_no_cell(pipe_two_cell_part_position(3, 0, 0, 4, 4, 1), "not a two-cell type");
    expect_cell(pipe_two_cell_part_position(3, 0, 1, 4, 4, 1), 4, 4, "equal parts give the cell itself");
    // Angle 45 and part 2 are rejected with NaN, as for the type check above.
    expect_no_cell(pipe_two_cell_part_position(6, 45, 0, 4, 4, 1), "angle 45");
    expect_no_cell(pipe_two_cell_part_position(6, 0, 0, 4, 4, 2), "part 2");
}

TEST(PipeRules, BlockLayout)
{
    struct ROW
    {
        int angle;
        // At 0 the parts run up, up-right, then right of part 0; each quarter turn rotates the
        // square clockwise around part 0, so at 90 part 1 sits right and part 3 below.
        int parts[4][2];  // cells of parts 0-3 with part 0 at (10, 10)
    };
    const ROW rows[] = {
        {0, {{10, 10}, {10, 9}, {11, 9}, {11, 10}}},
        {90, {{10, 10}, {11, 10}, {11, 11}, {10, 11}}},
        {180, {{10, 10}, {10, 11}, {9, 11}, {9, 10}}},
        {270, {{10, 10}, {9, 10}, {9, 9}, {10, 9}}},
    };
    for (const ROW& row : rows) {
        // From every known part to every wanted part.
        for (int known = 0; known < 4; ++known) {
            for (int wanted = 0; wanted < 4; ++wanted) {
                float kx = static_cast<float>(row.parts[known][0]), ky = static_cast<float>(row.parts[known][1]);
                // Obstacle type 4 and pipe type 16 both cover 2x2 blocks; the pipe layout must
                // match the obstacle layout cell for cell.
                CELL_POSITION o = obstacle_block_part_position(4, row.angle, known, kx, ky, wanted);
                CELL_POSITION p = pipe_block_part_position(16, row.angle, known, kx, ky, wanted);
                std::string what =
                    std::to_string(row.angle) + ": " + std::to_string(known) + " -> " + std::to_string(wanted);
                expect_cell(o, static_cast<float>(row.parts[wanted][0]), static_cast<float>(row.parts[wanted][1]),
                            what.c_str());
                expect_cell(p, o.first, o.second, what.c_str());
            }
        }
    }
    // The answer is found through part 0 even when neither end is part 0: part 2 at (5, 3) at
    // angle 0 puts part 0 at (4, 4), so part 3 lies at (5, 4).
    expect_cell(obstacle_block_part_position(4, 0, 2, 5, 3, 3), 5, 4, "through part 0 at (4, 4)");
    expect_no_cell(obstacle_block_part_position(4, 45, 0, 5, 3, 1), "angle 45");
    // Equal parts return the known cell even at an invalid angle.
    expect_cell(obstacle_block_part_position(4, 45, 1, 5, 3, 1), 5, 3, "equal parts");
    // Only parts 0..3 exist in a block.
    expect_no_cell(obstacle_block_part_position(4, 0, 4, 5, 3, 1), "part 4");
}

TEST(PipeRules, CountsLimitsStrengthsAndFrames)
{
    struct PIPE
    {
        int type, cells, two_cell_size, fill_limit, frames;
        bool equipment, connectable;
    };
    // Two-cell types report two cells and a two-cell size of 2; types 13..17 cover four cells and
    // count as equipment, but only 15..17 are connectable and 13 has no animation frames.
    const PIPE pipes[] = {
        {0, 1, 0, 0, 0, false, false},   {1, 1, 0, 52, 0, false, false},  {2, 1, 0, 100, 0, false, false},
        {5, 1, 0, 100, 0, false, false}, {6, 2, 2, 100, 0, false, false}, {12, 2, 2, 100, 0, false, false},
        {13, 4, 0, 13, 0, true, false},  {14, 4, 0, 14, 2, true, false},  {15, 4, 0, 15, 2, true, true},
        {16, 4, 0, 16, 3, true, true},   {17, 4, 0, 17, 4, true, true},
    };
    for (const PIPE& p : pipes) {
        EXPECT_EQ(pipe_cell_count(p.type), p.cells) << p.type;
        EXPECT_EQ(pipe_two_cell_size(p.type), p.two_cell_size) << p.type;
        EXPECT_EQ(pipe_fill_limit(p.type), p.fill_limit) << p.type;
        EXPECT_EQ(equipment_frame_count(p.type), p.frames) << p.type;
        EXPECT_EQ(pipe_is_equipment(p.type), p.equipment) << p.type;
        EXPECT_EQ(pipe_is_connectable_equipment(p.type), p.connectable) << p.type;
    }
    struct OBSTACLE
    {
        int type, cells, strength;
        bool side_block;
    };
    // Types 4, 5, 6 and 8 cover four cells; only 7 and 8 are side blocks; strength ranges from 3
    // down to 1.
    const OBSTACLE obstacles[] = {
        {1, 1, 3, false}, {2, 1, 2, false}, {3, 1, 1, false}, {4, 4, 3, false},
        {5, 4, 1, false}, {6, 4, 1, false}, {7, 1, 1, true},  {8, 4, 1, true},
    };
    for (const OBSTACLE& o : obstacles) {
        EXPECT_EQ(obstacle_cell_count(o.type), o.cells) << o.type;
        EXPECT_EQ(obstacle_strength(o.type), o.strength) << o.type;
        EXPECT_EQ(obstacle_is_side_block_type(o.type), o.side_block) << o.type;
    }
}

TEST(PipeRules, PickForOpenings)
{
    struct ROW
    {
        // Any nonzero value marks a side as wanted: the last row's {2, 0, 0, 9} picks the same
        // type 4 at 0 as up and left.
        unsigned char wanted[4];  // up, right, down, left
        int type;
        float angle;
    };
    const ROW rows[] = {
        {{0, 0, 0, 1}, 1, 0},   {{1, 0, 0, 0}, 1, 90},  {{0, 1, 0, 0}, 1, 180}, {{0, 0, 1, 0}, 1, 270},
        {{0, 1, 0, 1}, 5, 0},   {{1, 0, 1, 0}, 5, 90},  {{1, 0, 0, 1}, 4, 0},   {{1, 1, 0, 0}, 4, 90},
        {{0, 1, 1, 0}, 4, 180}, {{0, 0, 1, 1}, 4, 270}, {{1, 1, 1, 0}, 2, 0},   {{0, 1, 1, 1}, 2, 90},
        {{1, 0, 1, 1}, 2, 180}, {{1, 1, 0, 1}, 2, 270}, {{1, 1, 1, 1}, 3, 0},   {{2, 0, 0, 9}, 4, 0},
    };
    // Besides the expected pick, each result is checked back through pipe_one_cell_opens, so the
    // pick and the opening rules cannot drift apart.
    for (const ROW& row : rows) {
        int type = -1;
        float angle = -1;
        EXPECT_TRUE(pipe_pick_for_openings(row.wanted, type, angle));
        EXPECT_EQ(type, row.type);
        EXPECT_EQ(angle, row.angle);
        // The chosen pipe opens toward exactly the wanted sides.
        for (int s = 0; s < 4; ++s)
            EXPECT_EQ(pipe_one_cell_opens(type, static_cast<int>(angle), s), row.wanted[s] != 0);
    }
    // With no side wanted nothing fits: the call returns false and leaves both outputs as they
    // were, which the sentinels 42 and 4.5 verify.
    const unsigned char none[4] = {0, 0, 0, 0};
    int type = 42;
    float angle = 4.5f;
    EXPECT_FALSE(pipe_pick_for_openings(none, type, angle));
    EXPECT_EQ(type, 42);
    EXPECT_EQ(angle, 4.5f);
}

TEST(LevelCell, ConstructorClearAndEquipmentFrames)
{
    // A default cell has no content, inflow side -1 and fill -1, and is destructible but not
    // special.
    gLevel_Cell fresh;
    EXPECT_EQ(fresh.contentType, CONTENT_EMPTY);
    EXPECT_EQ(fresh.inflowSide, -1);
    EXPECT_EQ(fresh.fill, -1.0f);
    EXPECT_TRUE(fresh.isDestructible);
    EXPECT_FALSE(fresh.isSpecial);

    gLevel_Cell cell;
    cell.contentType = CONTENT_PIPE;
    cell.pipeType = 16;
    cell.pipeAngle = 90;
    cell.pipePartNumber = 3;
    cell.inflowSide = 2;
    cell.fill = 12.0f;
    cell.isDestructible = false;
    cell.isStarting = true;
    cell.isSpecial = true;
    cell.givesMoney = 50;
    cell.equipmentConnected = true;
    cell.equipmentEverConnected = true;
    cell.equipmentFrame = 2;
    cell.targetPipeType = 7;
    // cell_clear resets every field to its default except equipmentFrame; comparing against a
    // default cell with only the frame set proves both halves.
    cell_clear(cell);
    gLevel_Cell expected;
    expected.equipmentFrame = 2;
    EXPECT_TRUE(cell == expected);
    EXPECT_EQ(cell_equipment_frame(cell), 2);

    // Frames wrap at each equipment type's count.
    for (int type : {14, 15, 16, 17}) {
        gLevel_Cell pump;
        pump.pipeType = type;
        std::string seen;
        // Starting from frame 0, each advance counts up and wraps at equipment_frame_count: type
        // 17 with 4 frames gives 1, 2, 3, 0, 1, while types 14 and 15 with 2 frames alternate 1
        // and 0.
        for (int i = 0; i < 5; ++i) {
            cell_advance_equipment_frame(pump);
            seen += std::to_string(cell_equipment_frame(pump));
        }
        const char* expected_frames = type == 16 ? "12012" : type == 17 ? "12301" : "10101";
        EXPECT_EQ(seen, expected_frames) << type;
    }
    // Type 13 has zero frames, so advancing keeps its frame at 0.
    gLevel_Cell still;
    still.pipeType = 13;
    cell_advance_equipment_frame(still);
    EXPECT_EQ(cell_equipment_frame(still), 0);
}

}  // namespace
