// The per-cell passes: coins, pipes and animated pump equipment; obstacle
// pictures; the frame overlays drawn over the water. Cells are visited
// column by column, only when their centre is inside the pass's window; a
// multi-cell object is drawn once, from its part-0 cell. A pipe type outside
// 1..17 or an obstacle type outside 1..8 has no sprite and is skipped.
#include "game/model/level_cell.h"
#include "game/model/level_data.h"
#include "game/model/pipe_rules.h"
#include "game/view/element_ids.h"
#include "game/view/element_sprite.h"
#include "game/view/field_view.h"

namespace game {

namespace {

// 1..17 matches the used slots of the 18-slot pipe and frame arrays, whose slot 0 is unused.
bool valid_pipe(int type) { return type >= 1 && type <= 17; }

bool valid_obstacle(int type) { return type >= 1 && type <= 8; }

}  // namespace

// Expects level to be set; draw() checks it before calling. Coins show only on empty special
// cells, using the current coin_frame.
void gField_View::draw_pipes()
{
    for (int x = 0; x < level->fieldWidth; ++x)
        for (int y = 0; y < level->fieldHeight; ++y) {
            const auto [cx, cy] = cell_centre(x, y);
            if (!in_window(PIPE_WINDOW, cx, cy))
                continue;
            gLevel_Cell& cell = level->cells[x][y];
            if (cell.contentType == CONTENT_EMPTY && cell.isSpecial) {
                const auto coin = coin_sprites.find(coin_frame);
                if (coin != coin_sprites.end())
                    put(coin->second.get(), cx, cy);
            }
            if (cell.contentType != CONTENT_PIPE || !valid_pipe(cell.pipeType))
                continue;
            const int n = cell.pipeType, a = cell.pipeAngle;
            // The hover cell is stored as floats, and -1 never equals a cell index, so no cell is
            // tinted while no cell is hovered.
            const bool hover = static_cast<float>(x) == hover_cell_x && static_cast<float>(y) == hover_cell_y;
            const unsigned color = hover ? HOVER_COLOR : OPAQUE_WHITE;
            // One-cell pipes draw in every cell. Larger objects are drawn only from their part-0
            // cell so each appears once.
            const int cells = pipe_cell_count(n);
            if (cells == 1) {
                put(pipe_sprites[n].get(), cx, cy, a, color);
            } else if (cell.pipePartNumber != 0) {
                continue;
            } else if (cells == 2) {
                const auto [px, py] = pipe_anchor(x, y, pipe_two_cell_size(n), a);
                put(pipe_sprites[n].get(), px, py, a, color);
            } else {
                // Pipes of three or more cells are drawn at the shared block corner without the
                // hover tint. Types 14 and up take an active frame; a connected one advances by
                // one frame when a step is due. Key 0 or a missing active sprite falls back to the
                // plain pipe sprite.
                const auto [ex, ey] = equipment_centre(x, y, a);
                gElement_Sprite* sprite = pipe_sprites[n].get();
                if (n >= 14) {
                    if (cell.equipmentConnected && equipment_step_due)
                        cell_advance_equipment_frame(cell);
                    const int key = active_frame_key(n, cell_equipment_frame(cell));
                    const auto active = active_frame_sprites.find(key);
                    if (key != 0 && active != active_frame_sprites.end())
                        sprite = active->second.get();
                }
                put(sprite, ex, ey, a);
            }
        }
}

// Type 3 is not drawn by this pass. Every obstacle uses piece 1; a multi-cell one is drawn once
// from part 0 at its block centre.
void gField_View::draw_obstacles()
{
    for (int x = 0; x < level->fieldWidth; ++x)
        for (int y = 0; y < level->fieldHeight; ++y) {
            const auto [cx, cy] = cell_centre(x, y);
            if (!in_window(PIPE_WINDOW, cx, cy))
                continue;
            const gLevel_Cell& cell = level->cells[x][y];
            const int t = cell.obstacleType;
            if (cell.contentType != CONTENT_OBSTACLE || t == 3 || !valid_obstacle(t))
                continue;
            if (obstacle_cell_count(t) == 1) {
                put(obstacle_sprites[t][1].get(), cx, cy, cell.obstacleAngle);
            } else if (cell.obstaclePartNumber == 0) {
                const auto [bx, by] = block_centre(x, y, cell.obstacleAngle);
                put(obstacle_sprites[t][1].get(), bx, by, cell.obstacleAngle);
            }
        }
}

// Mirrors draw_pipes for one- and two-cell pipes only, so equipment gets no overlay.
// OVERLAY_WINDOW starts at -50 rather than -100, so cells further off the left edge are left out.
void gField_View::draw_frame_overlays()
{
    for (int x = 0; x < level->fieldWidth; ++x)
        for (int y = 0; y < level->fieldHeight; ++y) {
            const auto [cx, cy] = cell_centre(x, y);
            if (!in_window(OVERLAY_WINDOW, cx, cy))
                continue;
            const gLevel_Cell& cell = level->cells[x][y];
            const int n = cell.pipeType, a = cell.pipeAngle;
            if (cell.contentType != CONTENT_PIPE || !valid_pipe(n))
                continue;
            const unsigned color = (static_cast<float>(x) == hover_cell_x && static_cast<float>(y) == hover_cell_y)
                                       ? HOVER_COLOR
                                       : OPAQUE_WHITE;
            const int cells = pipe_cell_count(n);
            if (cells == 1) {
                put(frame_sprites[n].get(), cx, cy, a, color);
            } else if (cells == 2 && cell.pipePartNumber == 0) {
                const auto [px, py] = pipe_anchor(x, y, pipe_two_cell_size(n), a);
                put(frame_sprites[n].get(), px, py, a, color);
            }
        }
}

}  // namespace game
