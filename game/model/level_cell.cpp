/*
 * Clears a cell while keeping its running animation state, and steps or reads an equipment cell's
 * animation frame.
 */
#include "game/model/level_cell.h"

#include "game/model/pipe_rules.h"

namespace game {

void cell_clear(gLevel_Cell& cell)
{
    gLevel_Cell fresh;
    fresh.equipmentFrame = cell.equipmentFrame;
    fresh.destroyMarkAlpha = cell.destroyMarkAlpha;
    cell = fresh;
}

void cell_advance_equipment_frame(gLevel_Cell& cell)
{
    int frames = equipment_frame_count(cell.pipeType);
    cell.equipmentFrame += 1;
    // With 4 frames, frame 3 steps to 4 and wraps to 0; a count of 0 sends every step back to 0.
    if (cell.equipmentFrame >= frames)
        cell.equipmentFrame = 0;
}

int cell_equipment_frame(const gLevel_Cell& cell) { return cell.equipmentFrame; }

}  // namespace game
