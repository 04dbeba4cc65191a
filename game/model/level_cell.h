// game::gLevel_Cell: what one cell of the playing field holds (a pipe part,
// an obstacle part or nothing), the level file's flags for it, and the
// run-time water and equipment state that the flow, network and view share.
//
// Depends on pipe_rules.h for the codes and frame counts. Knows nothing of
// its neighbours or the grid; the level description owns the cells.
#pragma once

namespace game {

struct gLevel_Cell
{
    int contentType = 0;     // CONTENT_EMPTY, CONTENT_OBSTACLE or CONTENT_PIPE
    int pipeType = 0;        // 1-17 when the cell holds a pipe
    int pipeAngle = 0;       // degrees, clockwise
    int pipePartNumber = 0;  // 0-1 of a two-cell pipe, 0-3 of equipment
    int inflowSide = -1;     // side the water came in through; -1 while dry
    float fill = -1.0f;      // percent; -1 while dry
    int obstacleType = 0;
    int obstacleAngle = 0;
    int obstaclePartNumber = 0;
    int givesMoney = 0;  // paid once by a special cell
    bool isSpecial = false;
    bool isDestructible = true;
    bool isStarting = false;
    bool isFinal = false;
    int targetPipeType = 0;  // the pipe a special cell asks for
    int targetPipeAngle = 0;
    int targetPipePartNumber = 0;
    bool equipmentEverConnected = false;
    int equipmentFrame = 0;
    bool equipmentConnected = false;
    bool destroyMark = false;
    float destroyMarkAlpha = 0.0f;

    bool operator==(const gLevel_Cell&) const = default;
};

// Every field back to a new cell's value, except the equipment's animation
// frame and the destroy mark's alpha, which the field keeps running.
void cell_clear(gLevel_Cell& cell);
// The next animation frame of an equipment cell, wrapping at its type's
// frame count; a type without frames stays at 0.
void cell_advance_equipment_frame(gLevel_Cell& cell);
int cell_equipment_frame(const gLevel_Cell& cell);

}  // namespace game
