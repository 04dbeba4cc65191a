// The field view's object: set-up, margin, clocks, geometry and the order of
// layers. The passes live in field_view_cells.cpp (pipes, obstacles,
// overlays) and field_view_ground.cpp (tiles, decorations, marks); the
// sprite catalogue in field_view_sprites.cpp.
#include "game/view/field_view.h"

#include "engine/PRIMITIVES/mesh.h"
#include "engine/core/random_source.h"
#include "game/model/config.h"
#include "game/model/game_globals.h"
#include "game/model/level_data.h"
#include "game/model/level_description.h"
#include "game/model/open_connection.h"
#include "game/view/element_ids.h"
#include "game/view/element_sprite.h"

#include <algorithm>
#include <cstdlib>

namespace game {

gField_View::gField_View() = default;

// Slots 1..17 are reset because the pipe and frame arrays are indexed from 1. Slot 0 and anything
// not cleared here go with the members themselves.
gField_View::~gField_View()
{
    // Released in catalogue order: pipes and overlays, active frames,
    // obstacles, water, tiles, glow, coins, decorations, the mark.
    for (int n = 1; n <= 17; ++n) {
        pipe_sprites[n].reset();
        frame_sprites[n].reset();
    }
    active_frame_sprites.clear();
    for (auto& type : obstacle_sprites)
        for (auto& piece : type)
            piece.reset();
    water_sprites.clear();
    tile_sprites.clear();
    glow_sprites.clear();
    coin_sprites.clear();
    decor_sprites.clear();
    open_connection_sprite.reset();
    wall_offsets.clear();
    open_connections.clear();
    // Without a field nothing shows the highlight: its picture goes with
    // the level that made it.
    if (g_cell_highlight && g_cell_highlight == cell_highlight_made)
        release_cell_highlight();
}

// Forwards to the data form, so the view keeps a pointer into the description's level data and
// does not copy it.
void gField_View::setup(gLevel_Description& description) { setup(&description.data()); }

// Every clock starts at frame 1 with time -1, so the first tick only stamps the time and the first
// frame step comes a full period later. layout() runs after level is set because it reads
// fieldWidth. equipment_period comes from the config in seconds; tick_animations multiplies it by
// 1000 to compare with the ms clock.
void gField_View::setup(gLevel_Data* level_data)
{
    level = level_data;
    show_tiles = show_walls = show_shadows = show_pipes = show_obstacles = true;
    water_visible = false;
    water_frame = 1;
    water_frame_time = -1;
    glow_frame = 1;
    glow_frame_time = -1;
    coin_frame = 1;
    coin_frame_time = -1;
    layout();
    equipment_period = fGetConfig()->get_float("equipmentAnimationFrameTime");
    equipment_clock = 0;
    equipment_step_due = false;
    load_wall_offsets();

    // With half-width 2 there are 8 side columns in two bands of 4 (columns 0..3 and 4..7). Every
    // cell is zeroed first so the neighbour tests in lay_out_side_band find entries.
    side_half_width = 2;
    const int n = side_half_width;
    const int rows = level ? level->fieldHeight : 0;
    side_blocks.clear();
    side_block_angles.clear();
    for (int c = 0; c < 4 * n; ++c)
        for (int r = 0; r < rows; ++r)
            side_blocks[c][r] = side_block_angles[c][r] = 0;
    lay_out_side_band(0, 2 * n - 1);
    lay_out_side_band(2 * n, 4 * n - 1);
}

// Per cell, a first coin flip may place a 2x2 block. Its codes are 1 at (c, r), 2 above it, 3
// above-right and 4 to the right, and only the code-1 cell gets an angle. If no block is placed, a
// still-empty cell may take single block 10 on a second flip. For band 0..3, a block cannot start
// at column 3 because c < last fails. r != 0 keeps r - 1 inside the field.
void gField_View::lay_out_side_band(int first, int last)
{
    KIX::KC_RANDOM_SOURCE& random = KIX::KC_RANDOM_SOURCE::game();
    const int rows = level ? level->fieldHeight : 0;
    for (int c = first; c <= last; ++c)
        for (int r = 0; r < rows; ++r) {
            // The draws happen in a fixed order so a seeded generator gives a
            // fixed layout; a 2x2 block never crosses into the other band.
            if ((random.next() & 1) && c < last && r != 0 && side_blocks[c][r] == 0 && side_blocks[c][r - 1] == 0 &&
                side_blocks[c + 1][r - 1] == 0) {
                side_blocks[c][r] = 1;
                side_blocks[c][r - 1] = 2;
                side_blocks[c + 1][r - 1] = 3;
                side_blocks[c + 1][r] = 4;
                side_block_angles[c][r] = random.next();
                continue;
            }
            if (side_blocks[c][r] == 0 && (random.next() & 1)) {
                side_blocks[c][r] = 10;
                side_block_angles[c][r] = random.next();
            }
        }
}

// With logical width W = 1280 and a 10-column field, left_margin is 640 - 250 = 390 and the
// visible width is 500. With 40 columns, 640 - 1000 clamps to 0 and the visible width is min(2000,
// 1280) = 1280.
void gField_View::layout()
{
    const int w = level ? level->fieldWidth : 0;
    left_margin = std::max(0, g_screen_width / 2 - 25 * w);
    // A field that scrolls sideways is not centred across the screen: a
    // narrow one lies against the left (or right) edge. Windows measured
    // from the centred place would leave its first columns undrawn (its
    // starting pipe and pump among them), so they are measured from the
    // screen's left edge.
    if (level && (level->scrollingType == 1 || level->scrollingType == 3))
        left_margin = 0;
    visible_width = std::min(50 * w, g_screen_width);
}

// Copying the map onto itself is skipped. Only the pointers are held; the records stay with their
// owner.
void gField_View::set_open_connections(const ConnectionMap& map)
{
    if (&map == &open_connections)
        return;
    open_connections = map;
}

// Advances at most one frame per call, and the clock restarts at `now`, so a late tick does not
// catch up missed frames. For example, stamped at 1000, a call at 1062 does nothing and one at
// 1063 moves to the next frame. Frame 16 wraps to 1.
void gField_View::tick_water_frame(int now)
{
    if (now == -1)
        return;
    if (water_frame_time == -1) {
        water_frame_time = now;
        return;
    }
    if (static_cast<float>(now) >= static_cast<float>(water_frame_time) + 62.5f) {
        water_frame = water_frame >= 16 ? 1 : water_frame + 1;
        water_frame_time = now;
    }
}

// equipment_clock 0 counts as unstamped. Glow frames cycle 1..3 and coin frames 1..4. Coin frame 4
// waits coinAnimationDelay instead of the frame time, so the coin pauses before the cycle starts
// again. Both periods are config seconds times 1000.
void gField_View::tick_animations(int now)
{
    if (now == -1)
        return;
    const float t = static_cast<float>(now);
    if (equipment_clock == 0)
        equipment_clock = now;

    if (glow_frame_time == -1) {
        glow_frame_time = now;
    } else {
        const float g = fGetConfig()->get_float("bottomOpenConnectionGlowAnimationFrameTimeRender");
        if (t >= static_cast<float>(glow_frame_time) + 1000.0f * g) {
            glow_frame = glow_frame >= 3 ? 1 : glow_frame + 1;
            glow_frame_time = now;
        }
    }

    if (coin_frame_time == -1) {
        coin_frame_time = now;
    } else {
        const char* key = coin_frame == 4 ? "coinAnimationDelay" : "coinAnimationFrameTime";
        const float wait = 1000.0f * fGetConfig()->get_float(key);
        if (t >= static_cast<float>(coin_frame_time) + wait) {
            coin_frame = coin_frame >= 4 ? 1 : coin_frame + 1;
            coin_frame_time = now;
        }
    }

    // This only raises a flag; draw_pipes consumes it and draw() clears it. Connected equipment
    // therefore steps once per period, in the next drawn frame.
    if (t >= static_cast<float>(equipment_clock) + 1000.0f * equipment_period) {
        equipment_step_due = true;
        equipment_clock = now;
    }
}

// Nothing is drawn without a level or a first cell. Each layer covers those before it: water comes
// after obstacles, and the frame overlays come after the water so they lie on top of it.
void gField_View::draw(int hx, int hy)
{
    if (!level || !level->cell(0, 0))
        return;
    if (show_tiles)
        draw_tiles();
    draw_decor();
    draw_open_connections();
    if (show_shadows)
        draw_shadows();
    draw_side_bands();
    if (show_walls)
        draw_walls();
    if (show_pipes)
        draw_pipes();
    if (show_obstacles)
        draw_obstacles();
    if (water_visible)
        draw_water();
    if (show_pipes)
        draw_frame_overlays();
    // Cleared after draw_pipes has used it, so a second draw in the same period does not advance
    // equipment again.
    equipment_step_due = false;
    if (hx != -1 && hy != -1 && g_cell_highlight) {
        g_cell_highlight->set_anchor(KIX::ANCHOR_CENTER, 0.0f, 0.0f);
        const auto [cx, cy] = cell_centre(hx, hy);
        g_cell_highlight->set_position(cx, cy, 0.0f);
        emit(CELL_HIGHLIGHT_TEXTURE, g_cell_highlight);
    }
}

// Cells are 50 units square. With origin (100, 0), cell (2, 3) has its centre at (225, 175).
std::pair<float, float> gField_View::cell_centre(int x, int y) const
{
    return {origin_x + 50.0f * x + 25.0f, origin_y + 50.0f * y + 25.0f};
}

std::pair<float, float> gField_View::cell_corner(int x, int y) const
{
    return {origin_x + 50.0f * x, origin_y + 50.0f * y};
}

// Only when `cells` is 2 is the anchor moved half a cell toward the second part, along the pipe's
// angle: 0 gives +x, 90 gives +y, 180 gives -x and 270 gives -y. Any other count or angle gives
// the cell centre.
std::pair<float, float> gField_View::pipe_anchor(int x, int y, int cells, int angle) const
{
    auto [cx, cy] = cell_centre(x, y);
    if (cells != 2)
        return {cx, cy};
    switch (angle) {
    case 0:
        return {cx + 25.0f, cy};
    case 90:
        return {cx, cy + 25.0f};
    case 180:
        return {cx - 25.0f, cy};
    case 270:
        return {cx, cy - 25.0f};
    default:
        return {cx, cy};
    }
}

// Returns the corner of the cell shared by a 2x2 object, picked by angle. From centre (225, 175),
// angle 90 gives (250, 200) and angle 0 gives (250, 150).
std::pair<float, float> gField_View::block_centre(int x, int y, int angle) const
{
    auto [cx, cy] = cell_centre(x, y);
    switch (angle) {
    case 0:
        return {cx + 25.0f, cy - 25.0f};
    case 90:
        return {cx + 25.0f, cy + 25.0f};
    case 180:
        return {cx - 25.0f, cy + 25.0f};
    case 270:
        return {cx - 25.0f, cy - 25.0f};
    default:
        return {cx, cy};
    }
}

// Only x is shifted by the margin. With margin 390, PIPE_WINDOW accepts centres with x from 290 to
// 1806 and y from -50 to 850.
bool gField_View::in_window(const gView_Window& w, float cx, float cy) const
{
    const float m = static_cast<float>(left_margin);
    return cx >= m + w.x_from && cx <= m + w.x_to && cy >= w.y_from && cy <= w.y_to;
}

// A null sprite or mesh is skipped, so a pass can pass on a failed lookup such as a missing glow
// frame. The same mesh is re-placed on each call, so one sprite can be drawn many times per frame.
void gField_View::put(gElement_Sprite* sprite, float x, float y, float degrees, unsigned color)
{
    if (!sprite || !sprite->mesh)
        return;
    sprite->mesh->set_position(x, y, 0.0f);
    sprite->mesh->set_angle(degrees * DEGREES_TO_RADIANS);
    sprite->mesh->set_color(color);
    emit(sprite->id, sprite->mesh);
}

// The recorder sees the mesh with the position, angle and colour just set, before it is drawn.
void gField_View::emit(const std::string& id, KIX::KC_MESH* mesh)
{
    if (recorder)
        recorder->record(id, *mesh);
    mesh->draw();
}

}  // namespace game

namespace game {

// A name with no offset entry reads as 0 on both axes.
float gField_View::wall_offset_x(const std::string& name) const
{
    const auto it = wall_offsets.find(name);
    return it == wall_offsets.end() ? 0.0f : it->second.x;
}

float gField_View::wall_offset_y(const std::string& name) const
{
    const auto it = wall_offsets.find(name);
    return it == wall_offsets.end() ? 0.0f : it->second.y;
}

}  // namespace game
