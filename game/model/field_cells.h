// The five questions the pipe network and the field ask of a bare grid:
// does a cell hold a plain pipe or connectable pump equipment, does a
// neighbour open toward a cell, does a pipe open toward an empty cell, and
// does a cell sit beside connectable equipment.
//
// Pure functions of the level grid and the pipe rules, so the network and
// the placement rules can be tested on a grid made in a test. Every cell
// outside the grid fails every test. Depends on level_data.h and
// pipe_rules.h; knows nothing of the screen.
#pragma once

#include "game/model/level_data.h"

namespace game {

// The neighbour of (x, y) on a side: up, right, down, left.
inline int side_dx(int side) { return side == 1 ? 1 : (side == 3 ? -1 : 0); }
inline int side_dy(int side) { return side == 0 ? -1 : (side == 2 ? 1 : 0); }
inline int side_opposite(int side) { return (side + 2) % 4; }

// The cell holds a pipe of types 1 to 12.
bool is_plain_pipe(const gLevel_Data& level, int x, int y);
// The cell holds equipment of type 15, 16 or 17.
bool is_connectable_equipment_at(const gLevel_Data& level, int x, int y);
// The pipe in the cell (types 1 to 12) opens toward the side; equipment and
// non-pipes never do.
bool pipe_opens_toward(const gLevel_Data& level, int x, int y, int side);
// The neighbour on the side holds a plain pipe opening toward (x, y), or
// equipment 15 to 17 (which accepts a pipe on every side).
bool neighbour_opens_toward(const gLevel_Data& level, int x, int y, int side);
// (x, y) holds a plain pipe opening toward the side and the neighbour there
// is an empty cell inside the grid.
bool opens_to_empty(const gLevel_Data& level, int x, int y, int side);
// The neighbour on the side holds connectable equipment.
bool touches_connectable_equipment(const gLevel_Data& level, int x, int y, int side);

}  // namespace game
