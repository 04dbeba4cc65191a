#include "game/model/pipe_rules.h"

#include <limits>

namespace game {

namespace {

constexpr int bit(int side) { return 1 << side; }
constexpr int U = bit(SIDE_UP), R = bit(SIDE_RIGHT), D = bit(SIDE_DOWN), L = bit(SIDE_LEFT);

// Openings at angle 0, one bit per side; index by type.
constexpr int ONE_CELL_SIDES[6] = {0, L, U | R | D, U | R | D | L, U | L, R | L};
// Part 0 and part 1 of the two-cell types 6-12 at angle 0: part 1 lies to
// the right, so part 0 always opens right and part 1 left (the joint).
constexpr int TWO_CELL_SIDES[7][2] = {
    {R | D, U | L},          // 6
    {U | R | D, U | D | L},  // 7
    {R | D, D | L},          // 8
    {U | R | L, R | D | L},  // 9
    {U | R, U | D | L},      // 10
    {R | D | L, R | L},      // 11
    {U | R | D, R | L},      // 12
};

// Quarter turns of a meaningful angle, or -1.
int quarter_turns(int angle)
{
    switch (angle) {
    case 0:
        return 0;
    case 90:
        return 1;
    case 180:
        return 2;
    case 270:
        return 3;
    default:
        return -1;
    }
}

bool opens(int sides_at_zero, int angle, int side)
{
    int turns = quarter_turns(angle);
    if (turns < 0 || side < 0 || side > 3)
        return false;
    // Turning clockwise moves an opening from s to s + 1, so the side asked
    // for came from side - turns at angle 0.
    return (sides_at_zero & bit((side - turns + 4) % 4)) != 0;
}

CELL_POSITION no_cell()
{
    float nan = std::numeric_limits<float>::quiet_NaN();
    return {nan, nan};
}

// Offsets of parts 1-3 of a 2x2 block from part 0, per quarter turn.
constexpr int BLOCK_OFFSETS[4][4][2] = {
    {{0, 0}, {0, -1}, {1, -1}, {1, 0}},
    {{0, 0}, {1, 0}, {1, 1}, {0, 1}},
    {{0, 0}, {0, 1}, {-1, 1}, {-1, 0}},
    {{0, 0}, {-1, 0}, {-1, -1}, {0, -1}},
};

// Offset of part 1 of a two-cell pipe from part 0, per quarter turn.
constexpr int TWO_CELL_OFFSETS[4][2] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};

CELL_POSITION block_part_position(int angle, int known_part, float x, float y, int wanted_part)
{
    if (known_part == wanted_part)
        return {x, y};
    int turns = quarter_turns(angle);
    if (turns < 0 || known_part < 0 || known_part > 3 || wanted_part < 0 || wanted_part > 3)
        return no_cell();
    const int(*offsets)[2] = BLOCK_OFFSETS[turns];
    // Go to part 0 first, then out to the wanted part.
    float x0 = x - static_cast<float>(offsets[known_part][0]);
    float y0 = y - static_cast<float>(offsets[known_part][1]);
    return {x0 + static_cast<float>(offsets[wanted_part][0]), y0 + static_cast<float>(offsets[wanted_part][1])};
}

}  // namespace

int pipe_cell_count(int type)
{
    if (type < 6)
        return 1;
    return type <= 12 ? 2 : 4;
}

int pipe_two_cell_size(int type) { return type >= 6 && type <= 12 ? 2 : 0; }

int obstacle_cell_count(int type)
{
    switch (type) {
    case 4:
    case 5:
    case 6:
    case 8:
        return 4;
    default:
        // Types 0-3 and 7 are one cell; no level holds anything else, and a
        // single cell is the harmless reading of an unknown type.
        return 1;
    }
}

bool pipe_is_equipment(int type) { return type > 12; }

bool pipe_is_connectable_equipment(int type) { return type >= 15 && type <= 17; }

bool obstacle_is_side_block_type(int type) { return type == 7 || type == 8; }

int obstacle_strength(int type)
{
    if (type == 1 || type == 4)
        return 3;
    return type == 2 ? 2 : 1;
}

int pipe_fill_limit(int type)
{
    if (type == 1)
        return 52;
    if (type >= 2 && type <= 12)
        return 100;
    return type;  // the equipment's limit is its own type number; 0 for an empty cell
}

int equipment_frame_count(int type)
{
    switch (type) {
    case 14:
    case 15:
        return 2;
    case 16:
        return 3;
    case 17:
        return 4;
    default:
        return 0;
    }
}

bool pipe_one_cell_opens(int type, int angle, int side)
{
    if (type < 1 || type > 5)
        return false;
    if (type == PIPE_CROSS)
        return true;
    return opens(ONE_CELL_SIDES[type], angle, side);
}

bool pipe_two_cell_opens(int type, int part, int angle, int side)
{
    if (type < 6 || type > 12 || part < 0 || part > 1)
        return false;
    return opens(TWO_CELL_SIDES[type - 6][part], angle, side);
}

CELL_POSITION pipe_two_cell_part_position(int type, int angle, int known_part, float x, float y, int wanted_part)
{
    if (known_part == wanted_part)
        return {x, y};
    int turns = quarter_turns(angle);
    if (pipe_two_cell_size(type) != 2 || turns < 0 || known_part < 0 || known_part > 1 || wanted_part < 0 ||
        wanted_part > 1)
        return no_cell();
    float dx = static_cast<float>(TWO_CELL_OFFSETS[turns][0]);
    float dy = static_cast<float>(TWO_CELL_OFFSETS[turns][1]);
    return known_part == 0 ? CELL_POSITION{x + dx, y + dy} : CELL_POSITION{x - dx, y - dy};
}

CELL_POSITION obstacle_block_part_position(int, int angle, int known_part, float x, float y, int wanted_part)
{
    return block_part_position(angle, known_part, x, y, wanted_part);
}

CELL_POSITION pipe_block_part_position(int, int angle, int known_part, float x, float y, int wanted_part)
{
    return block_part_position(angle, known_part, x, y, wanted_part);
}

bool pipe_pick_for_openings(const unsigned char wanted[4], int& type, float& angle)
{
    int sides = 0;
    for (int s = 0; s < 4; ++s)
        if (wanted[s])
            sides |= bit(s);
    if (sides == 0)
        return false;
    if (sides == (U | R | D | L)) {
        type = PIPE_CROSS;
        angle = 0.0f;
        return true;
    }
    // Every other set of sides is one of the end, straight, corner or tee
    // at exactly one angle.
    for (int t : {PIPE_END, PIPE_STRAIGHT, PIPE_CORNER, PIPE_TEE}) {
        for (int turns = 0; turns < 4; ++turns) {
            int turned = 0;
            for (int s = 0; s < 4; ++s)
                if (opens(ONE_CELL_SIDES[t], turns * 90, s))
                    turned |= bit(s);
            if (turned == sides) {
                type = t;
                angle = static_cast<float>(turns * 90);
                return true;
            }
        }
    }
    return false;
}

}  // namespace game
