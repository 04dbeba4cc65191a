// The grid questions of the network and the field; see field_cells.h.
#include "game/model/field_cells.h"

#include "game/model/pipe_rules.h"

namespace game {

namespace {

// A null from level.cell, or a cell holding anything but a pipe, yields null, so every test built
// on this fails for it.
const gLevel_Cell* pipe_cell(const gLevel_Data& level, int x, int y)
{
    const gLevel_Cell* cell = level.cell(x, y);
    return cell && cell->contentType == CONTENT_PIPE ? cell : nullptr;
}

}  // namespace

bool is_plain_pipe(const gLevel_Data& level, int x, int y)
{
    const gLevel_Cell* cell = pipe_cell(level, x, y);
    return cell && cell->pipeType >= 1 && cell->pipeType <= 12;
}

bool is_connectable_equipment_at(const gLevel_Data& level, int x, int y)
{
    const gLevel_Cell* cell = pipe_cell(level, x, y);
    return cell && pipe_is_connectable_equipment(cell->pipeType);
}

bool pipe_opens_toward(const gLevel_Data& level, int x, int y, int side)
{
    const gLevel_Cell* cell = pipe_cell(level, x, y);
    if (!cell)
        return false;
    // Types 1 to 5 use the one-cell rule and 6 to 12 the two-cell rule, which also needs the part
    // number; any other type, equipment included, answers false.
    if (cell->pipeType >= 1 && cell->pipeType <= 5)
        return pipe_one_cell_opens(cell->pipeType, cell->pipeAngle, side);
    if (cell->pipeType >= 6 && cell->pipeType <= 12)
        return pipe_two_cell_opens(cell->pipeType, cell->pipePartNumber, cell->pipeAngle, side);
    return false;
}

bool neighbour_opens_toward(const gLevel_Data& level, int x, int y, int side)
{
    const int nx = x + side_dx(side);
    const int ny = y + side_dy(side);
    // Equipment is asked first because pipe_opens_toward answers false for it, yet it counts as
    // open on every side.
    if (is_connectable_equipment_at(level, nx, ny))
        return true;
    // The neighbour must open back toward (x, y): side 1 (right) asks the cell at x + 1 whether it
    // opens on side 3.
    return pipe_opens_toward(level, nx, ny, side_opposite(side));
}

bool opens_to_empty(const gLevel_Data& level, int x, int y, int side)
{
    const gLevel_Cell* next = level.cell(x + side_dx(side), y + side_dy(side));
    // Both the empty neighbour and the pipe's own opening are needed; a null neighbour fails
    // before the pipe is asked.
    return next && next->contentType == CONTENT_EMPTY && pipe_opens_toward(level, x, y, side);
}

bool touches_connectable_equipment(const gLevel_Data& level, int x, int y, int side)
{
    return is_connectable_equipment_at(level, x + side_dx(side), y + side_dy(side));
}

}  // namespace game
