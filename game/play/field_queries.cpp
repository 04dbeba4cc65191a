// The field's smaller questions and aids: the completion preview of a held
// piece, the search for the first special cell and the first weak obstacle
// near the playing area, whether every special cell is done, the pump
// column, marking cells destroyed and clearing the whole grid. See field.h.
#include "game/play/field.h"

#include "game/model/game_globals.h"
#include "game/model/pipe_rules.h"
#include "game/play/pipe_piece.h"
#include "game/view/effect.h"

#include <cmath>

namespace game {

// Hides the piece first, so a cell with no fitting completion never keeps an old preview.
// Otherwise it shows the one-cell pipe that completion_pipe picks from the neighbours' openings,
// centred on the cell and dimmed. A null piece does nothing.
void gField::preview_completion_pipe(int x, int y, gPipe_Piece* piece) const
{
    if (!piece)
        return;
    piece->hide();
    int type = 0;
    float angle = 0.0f;
    if (!completion_pipe(x, y, type, angle))
        return;
    piece->set_type(type);
    piece->set_angle(angle);
    const auto centre = cell_centre(x, y);
    piece->set_position(centre.first, centre.second);
    piece->tint_dim();
}

std::array<int, 4> gField::grid_bounds() const
{
    // With no level, the width and height read 0.
    return {0, 0, level ? level->fieldWidth : 0, level ? level->fieldHeight : 0};
}

// Done means no empty cell is still special (its money unpaid), and every pipe on a cell with a
// target matches that target's type, angle and part exactly. An empty cell that has a target but
// no special flag does not count against it. With no level, the answer is true.
bool gField::all_special_cells_done() const
{
    if (!level)
        return true;
    for (int x = 0; x < level->fieldWidth; ++x)
        for (int y = 0; y < level->fieldHeight; ++y) {
            const gLevel_Cell& c = level->cells[x][y];
            if (c.contentType == CONTENT_EMPTY && c.isSpecial)
                return false;
            if (c.contentType == CONTENT_PIPE && c.targetPipeType != 0 &&
                (c.pipeType != c.targetPipeType || c.pipeAngle != c.targetPipeAngle ||
                 c.pipePartNumber != c.targetPipePartNumber))
                return false;
        }
    return true;
}

// Scans rows upward from the cell under the screen point (half the width minus 300, 550) to row 0.
// Each row runs from that column to three cells short of the right edge, and the first special
// cell found wins. {0, 0} also comes back when none is found or there is no level.
std::pair<int, int> gField::first_special_cell() const
{
    if (!level)
        return {0, 0};
    const auto from = cell_at(g_screen_width / 2 - 300, 550);
    const int x0 = static_cast<int>(from.first);
    for (int y = static_cast<int>(from.second); y >= 0; --y)
        for (int x = x0; x < level->fieldWidth - 3; ++x) {
            const gLevel_Cell* c = level->cell(x, y);
            if (c && c->isSpecial)
                return {x, y};
        }
    return {0, 0};
}

// The same scan as first_special_cell, starting from the screen point (half the width, 520) and
// stopping five cells short of the right edge. It matches a destructible obstacle whose strength
// is 1.
std::pair<int, int> gField::first_weak_obstacle() const
{
    if (!level)
        return {0, 0};
    const auto from = cell_at(g_screen_width / 2, 520);
    const int x0 = static_cast<int>(from.first);
    for (int y = static_cast<int>(from.second); y >= 0; --y)
        for (int x = x0; x < level->fieldWidth - 5; ++x) {
            const gLevel_Cell* c = level->cell(x, y);
            if (c && c->contentType == CONTENT_OBSTACLE && c->isDestructible && obstacle_strength(c->obstacleType) == 1)
                return {x, y};
        }
    return {0, 0};
}

// Scans columns left to right and returns the column of part 0 of the first PIPE_EQUIPMENT_14.
// When there is none, it returns fieldWidth, one past the last column.
int gField::pump_column() const
{
    if (!level)
        return 0;
    for (int x = 0; x < level->fieldWidth; ++x)
        for (int y = 0; y < level->fieldHeight; ++y) {
            const gLevel_Cell& c = level->cells[x][y];
            if (c.contentType == CONTENT_PIPE && c.pipeType == PIPE_EQUIPMENT_14 && c.pipePartNumber == 0)
                return x;
        }
    return level->fieldWidth;
}

// Only marks cells with a fading destroy mark (alpha 255) and spawns the explosion; unlike
// destroy_cell, nothing is cleared. Returns 2 for a pipe and 1 for an obstacle. An empty cell
// returns its own content type, and a missing cell returns 0.
int gField::mark_destroyed(int x, int y)
{
    gLevel_Cell* cell = level ? level->cell(x, y) : nullptr;
    if (!cell || cell->contentType == CONTENT_EMPTY)
        return cell ? cell->contentType : 0;
    // A part position comes back NaN when that part has no place. Such positions, and positions
    // off the grid, are skipped.
    auto mark = [&](float px, float py) {
        if (std::isnan(px) || std::isnan(py))
            return;
        if (gLevel_Cell* other = level->cell(int(px), int(py))) {
            other->destroyMark = true;
            other->destroyMarkAlpha = 255.0f;
        }
    };
    const bool pipe = cell->contentType == CONTENT_PIPE;
    // For a two-cell pipe, the mark goes on the other half, found from this half's part number.
    // For an obstacle of several cells, it goes on each other part of its block (parts 0 to 3).
    if (pipe && pipe_cell_count(cell->pipeType) == 2) {
        const auto at = pipe_two_cell_part_position(cell->pipeType, cell->pipeAngle, cell->pipePartNumber, float(x),
                                                    float(y), cell->pipePartNumber == 0 ? 1 : 0);
        mark(at.first, at.second);
    } else if (!pipe && obstacle_cell_count(cell->obstacleType) > 1) {
        for (int part = 0; part < 4; ++part)
            if (part != cell->obstaclePartNumber) {
                const auto at = obstacle_block_part_position(cell->obstacleType, cell->obstacleAngle,
                                                             cell->obstaclePartNumber, float(x), float(y), part);
                mark(at.first, at.second);
            }
    } else if (!pipe || pipe_cell_count(cell->pipeType) == 1)
        mark(float(x), float(y));
    spawn(EFFECT_EXPLOSION, x, y);
    return pipe ? 2 : 1;
}

// Every cell goes through destroy_cell with its effect, so equipment, starting and final pipes
// stay as destroy_cell keeps them. The last-placed positions then reset to cell 0, 0.
void gField::destroy_all_cells()
{
    if (!level)
        return;
    for (int x = 0; x < level->fieldWidth; ++x)
        for (int y = 0; y < level->fieldHeight; ++y)
            destroy_cell(x, y, true);
    lastCellX = lastCellY = lastPartX = lastPartY = 0.0f;
}

}  // namespace game
