// The vocabulary of the playing field: cell sides, content codes, the pipe
// and obstacle types, which sides a pipe opens toward at each angle, where
// the parts of two-cell pipes and 2x2 blocks lie, fill limits, strengths and
// equipment animation frames.
//
// Every function is a pure function of its arguments, so the level reader,
// the field, the water, the network, the tape and the field view all agree
// on where a pipe opens. Depends on the standard library only. Holds no
// state and knows nothing of a grid's size: callers check their bounds.
#pragma once

#include <utility>

namespace game {

// Sides of a cell, clockwise. The opposite of s is (s + 2) % 4.
inline constexpr int SIDE_UP = 0;
inline constexpr int SIDE_RIGHT = 1;
inline constexpr int SIDE_DOWN = 2;
inline constexpr int SIDE_LEFT = 3;

// What a cell holds.
inline constexpr int CONTENT_EMPTY = 0;
inline constexpr int CONTENT_OBSTACLE = 1;
inline constexpr int CONTENT_PIPE = 2;

// Pipe types: 1-5 one cell, 6-12 two cells, 13-17 2x2 pump equipment.
inline constexpr int PIPE_END = 1;
inline constexpr int PIPE_TEE = 2;
inline constexpr int PIPE_CROSS = 3;
inline constexpr int PIPE_CORNER = 4;
inline constexpr int PIPE_STRAIGHT = 5;
inline constexpr int PIPE_TWO_CELL_6 = 6;
inline constexpr int PIPE_TWO_CELL_7 = 7;
inline constexpr int PIPE_TWO_CELL_8 = 8;
inline constexpr int PIPE_TWO_CELL_9 = 9;
inline constexpr int PIPE_TWO_CELL_10 = 10;
inline constexpr int PIPE_TWO_CELL_11 = 11;
inline constexpr int PIPE_TWO_CELL_12 = 12;
inline constexpr int PIPE_EQUIPMENT_13 = 13;
inline constexpr int PIPE_EQUIPMENT_14 = 14;
inline constexpr int PIPE_EQUIPMENT_15 = 15;
inline constexpr int PIPE_EQUIPMENT_16 = 16;
inline constexpr int PIPE_EQUIPMENT_17 = 17;
inline constexpr int PIPE_TYPE_COUNT = 17;

// Obstacle types found on a grid (5 and 6 are read as 4).
inline constexpr int OBSTACLE_1 = 1;
inline constexpr int OBSTACLE_2 = 2;
inline constexpr int OBSTACLE_3 = 3;
inline constexpr int OBSTACLE_4 = 4;
inline constexpr int OBSTACLE_7 = 7;
inline constexpr int OBSTACLE_8 = 8;

// A cell position as the part-position functions give it; both NaN when
// the request names no cell.
using CELL_POSITION = std::pair<float, float>;

int pipe_cell_count(int type);
int pipe_two_cell_size(int type);
int obstacle_cell_count(int type);
bool pipe_is_equipment(int type);
// Equipment that accepts a pipe opening on any of its sides (15, 16, 17).
bool pipe_is_connectable_equipment(int type);
bool obstacle_is_side_block_type(int type);
int obstacle_strength(int type);
int pipe_fill_limit(int type);
int equipment_frame_count(int type);

// Whether a one-cell pipe (types 1-5) at the angle opens toward the side.
// Only 0, 90, 180 and 270 open anywhere, except the cross, which opens
// everywhere at any angle.
bool pipe_one_cell_opens(int type, int angle, int side);
// Whether part 0 or 1 of a two-cell pipe (types 6-12) opens toward the side.
bool pipe_two_cell_opens(int type, int part, int angle, int side);

// The cell of the wanted part when the known part lies at (x, y).
CELL_POSITION pipe_two_cell_part_position(int type, int angle, int known_part, float x, float y, int wanted_part);
CELL_POSITION obstacle_block_part_position(int type, int angle, int known_part, float x, float y, int wanted_part);
CELL_POSITION pipe_block_part_position(int type, int angle, int known_part, float x, float y, int wanted_part);

// The one-cell pipe that opens toward exactly the wanted sides (four flags:
// up, right, down, left). False, outputs untouched, when no side is wanted.
bool pipe_pick_for_openings(const unsigned char wanted[4], int& type, float& angle);

}  // namespace game
