// game::gLevel_Data: everything a level file says (field size, scroll-in
// direction, star times, water speed, the pipe types the tape may bring,
// tasks, decorations) and the grid of cells, indexed cells[x][y].
//
// The grid always matches the sizes: cells.size() == fieldWidth and every
// column holds fieldHeight cells, so walking 0..fieldWidth-1 by
// 0..fieldHeight-1 never leaves it. Depends on level_cell.h only; reading and
// writing live in gLevel_Description.
#pragma once

#include "game/model/level_cell.h"

#include <map>
#include <vector>

namespace game {

struct gLevel_Decor
{
    int type = 0;  // which decoration
    int x = 0;     // its cell
    int y = 0;
    float offsetX = 0.0f;  // from the cell's position, pixels
    float offsetY = 0.0f;
    float angle = 0.0f;  // degrees
};

struct gLevel_Data
{
    gLevel_Data();

    int fieldWidth = 0;
    int fieldHeight = 0;
    int scrollingType = 0;  // 0 up, 1 right, 2 down, 3 left: the way the field scrolls in
    int percentOfBonusPipesOnTape = 0;
    int timeFor2Stars = 0;  // seconds of the water timer
    int timeFor3Stars = 0;  // the water starts on its own here
    float stepOfWaterFlowingOut = 0.0f;
    std::map<int, bool> availablePipes;  // pipe type -> the tape may bring it
    std::vector<std::vector<gLevel_Cell>> cells;
    std::map<int, int> additionalTasks;  // task 1-3 -> value, only those given
    std::map<int, gLevel_Decor> decor;   // keyed 1, 2, 3 ... in file order

    bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < fieldWidth && y < fieldHeight; }
    // The cell at (x, y), or null outside the grid.
    gLevel_Cell* cell(int x, int y) { return inside(x, y) ? &cells[x][y] : nullptr; }
    const gLevel_Cell* cell(int x, int y) const { return inside(x, y) ? &cells[x][y] : nullptr; }
    // A grid of width x height new cells, and the sizes to match.
    void make_grid(int width, int height);
};

}  // namespace game
