// The field's life cycle, geometry and scrolling; see field.h. Placement
// lives in field_placement.cpp, open connections and water in
// field_water.cpp.
#include "game/play/field.h"

#include "engine/core/frame_time.h"
#include "engine/platform/input.h"
#include "game/model/config.h"
#include "game/model/field_cells.h"
#include "game/model/game_globals.h"
#include "game/model/pipe_rules.h"
#include "game/view/field_grid.h"
#include "game/view/field_view.h"
#include "game/view/water_animation.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace {

// Maps a level to a pack of five (level / 5) and gives the close-up gap that close_up_target_y
// adds: level 15 is pack 3, so -40; level 30 is pack 6, so -20; level 12 is pack 2, so the default
// 80.
int close_up_offset_for(int level_number)
{
    const int pack = level_number / 5;
    if (pack == 3 || pack == 9)
        return -40;
    if (pack == 6)
        return -20;
    return 80;
}

}  // namespace

// Keeps only a pointer to the level data, so the data must outlive the field; the drawn parts are
// made once here, while reinit, which does the rest, can be called again to restart the level.
void gField::init(gLevel_Data& data)
{
    screenWidth = g_screen_width;
    level = &data;
    debugGridVisible = false;
    make_drawn_parts();
    reinit();
}

void gField::reinit()
{
    // The flow sound is stopped before waterRunning is cleared, since that flag is the only record
    // that it is playing.
    if (waterRunning && hooks.stop_sound)
        hooks.stop_sound("sound_water_flow");
    endHandled = false;
    waterRunning = false;
    originX = originY = 0.0f;
    centreX = centreY = 0.0f;
    lastCellX = lastCellY = lastPartX = lastPartY = -1.0f;
    // Until the scene computes the intro speed the intro ends at once rather
    // than never.
    introSpeed = -1.0f;
    if (!level)
        return;
    // The view is made before layout, so the set_origin inside layout already reaches it; the
    // network must exist before the open connections are computed from it.
    make_view();
    layout();
    network = std::make_unique<gPipe_Network>();
    network->init(*level);
    update_open_connections();
    load_pack_picture();
    closeUpOffset = close_up_offset_for(g_current_level);
    if (waterStrip)
        waterStrip->reset();
    scrollMode = SCROLL_INTRO;
}

void gField::layout()
{
    // Fifty pixels a cell: a field 14 cells tall is 700 pixels high.
    pixelWidth = 50 * level->fieldWidth;
    pixelHeight = 50 * level->fieldHeight;
    const int pw = pixelWidth;
    const int ph = pixelHeight;
    const int wf = screenWidth;
    const int type = level->scrollingType;
    // Types 0 and 2 scroll vertically and are centred across the screen; types 1 and 3 are centred
    // down it, raised by half of whatever the screen height exceeds 650. With a 768-row screen and
    // ph 500: 384 - 250 - 59 = 75.
    if (type == 0 || type == 2)
        centreX = static_cast<float>(g_screen_width / 2 - pw / 2);
    else
        centreY = static_cast<float>(g_screen_height / 2 - ph / 2 - (g_screen_height - 650) / 2);
    switch (type) {
    // Type 0 ends with the field's bottom at row 610 and starts at 0 when the field is over 750
    // tall. With ph 1000 the end is -390, so the origin falls from 0 to -390 and the field scrolls
    // up.
    case 0:
        introStartX = introEndX = centreX;
        introEndY = static_cast<float>(610 - ph);
        introStartY = ph <= 750 ? introEndY : 0.0f;
        break;
    case 1:
        // A field wider than the screen starts with its right edge on the screen's right edge and
        // scrolls to 0; a narrower one starts and ends at 0.
        introStartX = pw <= wf ? 0.0f : static_cast<float>(wf - pw);
        introStartY = introEndY = centreY;
        introEndX = 0.0f;
        break;
    case 2:
        introStartX = introEndX = centreX;
        introStartY = ph <= 750 ? 0.0f : static_cast<float>(750 - ph);
        introEndY = 0.0f;
        break;
    case 3:
        introStartX = pw <= wf ? static_cast<float>(wf - pw) : 0.0f;
        // Type 3 ends with the right edge on the screen's edge and the bottom at row 750, shifted
        // by centreY.
        introStartY = ph <= 750 ? static_cast<float>(750 - ph) + centreY : centreY;
        introEndX = static_cast<float>(wf - pw);
        introEndY = static_cast<float>(750 - ph) + centreY;
        break;
    default:
        break;
    }
    if (grid) {
        grid->set_size(level->fieldWidth, level->fieldHeight);
        grid->build();
    }
    set_origin(introStartX, introStartY);
    // The follow target starts at the intro's end, so the intro's scroll
    // deltas are never measured against an unset target.
    followTargetX = introEndX;
    followTargetY = introEndY;
    followDirection = type;
}

void gField::set_origin(float x, float y)
{
    originX = x;
    originY = y;
    move_drawn_origin();
}

void gField::compute_intro_speed()
{
    if (!level)
        return;
    // Without a config, t is 0, so there is no intro.
    const float t = fGetConfig() ? fGetConfig()->get_float("timeOfScrollingFieldBeforeLevelStart") : 0.0f;
    float distance = -1.0f;
    // An unknown scrolling type leaves introSpeed as it was (-1 after reinit), so the intro ends
    // at once. Example: a vertical distance of 390 over 3 seconds gives 130.
    if (level->scrollingType == 0 || level->scrollingType == 2)
        distance = std::fabs(introEndY - introStartY);
    else if (level->scrollingType == 1 || level->scrollingType == 3)
        distance = std::fabs(introEndX - introStartX);
    if (distance < 0.0f)
        return;
    // No time (or a broken one) means no intro: a speed that covers the whole
    // way in one step, so the intro ends in the first frame.
    introSpeed = (t > 0.0f && std::isfinite(t)) ? distance / t : -1.0f;
}

// Moves the origin by speed times the frame time, but reports to the hooks only the move up to the
// follow target: origin 0, target 10, step 15 gives originX 15 and dx 10. The origin itself is not
// clamped here; intro_scroll and update snap it afterwards.
void gField::scroll_step(int direction, float speed)
{
    const float step = speed * KIX::g_frame_time;
    float dx = 0.0f;
    float dy = 0.0f;
    const float oldX = originX;
    const float oldY = originY;
    switch (direction) {
    case SIDE_RIGHT:
        originX += step;
        dx = originX >= followTargetX ? followTargetX - oldX : step;
        break;
    case SIDE_LEFT:
        originX -= step;
        dx = originX <= followTargetX ? followTargetX - oldX : -step;
        break;
    case SIDE_DOWN:
        originY += step;
        dy = originY >= followTargetY ? followTargetY - oldY : step;
        break;
    case SIDE_UP:
        originY -= step;
        dy = originY <= followTargetY ? followTargetY - oldY : -step;
        break;
    default:
        break;
    }
    move_drawn_origin();
    if (hooks.field_scrolled)
        hooks.field_scrolled(dx, dy);
    if (hooks.tutorial_scrolled)
        hooks.tutorial_scrolled(dy, false);
}

// Called once per frame; the scrolling type doubles as the direction given to scroll_step, and the
// caller keeps calling until SCROLL_NONE comes back.
int gField::intro_scroll()
{
    if (!level || scrollMode != SCROLL_INTRO)
        return scrollMode;
    const int type = level->scrollingType;
    if (introSpeed < 0.0f) {
        // No intro time: straight to the end.
        set_origin((type == 1 || type == 3) ? introEndX : originX, (type == 0 || type == 2) ? introEndY : originY);
        scrollMode = SCROLL_NONE;
        return scrollMode;
    }
    // At least a pixel a second, so a very long intro time still ends.
    scroll_step(type, std::max(1.0f, std::trunc(introSpeed)));
    bool ended = false;
    // The last step can overshoot, so the origin is snapped to the end. Because scroll_step has
    // already moved the drawn parts, they are moved again below.
    switch (type) {
    case 0:
        ended = originY <= introEndY;
        if (ended)
            originY = introEndY;
        break;
    case 1:
        ended = originX >= introEndX;
        if (ended)
            originX = introEndX;
        break;
    case 2:
        ended = originY >= introEndY;
        if (ended)
            originY = introEndY;
        break;
    case 3:
        ended = originX <= introEndX;
        if (ended)
            originX = introEndX;
        break;
    default:
        ended = true;  // an unknown type has nowhere to scroll
        break;
    }
    if (ended) {
        scrollMode = SCROLL_NONE;
        move_drawn_origin();
    }
    return scrollMode;
}

// Per frame, in order: the follow scroll, one water fill step with equipment ticks, then the view
// and water-strip animations.
void gField::update(int clock_ms)
{
    bool reached = false;
    if (scrollMode == SCROLL_FOLLOW) {
        scroll_step(followDirection, FOLLOW_SPEED);
        bool passed = false;
        switch (followDirection) {
        case SIDE_UP:
            passed = followTargetY > originY;
            break;
        case SIDE_RIGHT:
            passed = originX > followTargetX;
            break;
        case SIDE_DOWN:
            passed = originY > followTargetY;
            break;
        case SIDE_LEFT:
            passed = followTargetX > originX;
            break;
        default:
            break;
        }
        if (passed) {
            // Only a vertical follow tells the tutorial that the scroll has ended (true).
            if (followDirection == SIDE_UP || followDirection == SIDE_DOWN) {
                originY = followTargetY;
                if (hooks.tutorial_scrolled)
                    hooks.tutorial_scrolled(0.0f, true);
            } else
                originX = followTargetX;
            scrollMode = SCROLL_NONE;
            move_drawn_origin();
            reached = true;
        }
    }
    if (waterRunning) {
        flow_water();
        if (view)
            view->tick_equipment(clock_ms);
    }
    if (view)
        view->tick_animations(clock_ms);
    if (waterStrip)
        waterStrip->update(clock_ms);
    // The close-up is shown only on the last level of a pack, in the frame in which a follow
    // scroll reaches a target equal to close_up_target_y; the same computation gives the same
    // value, so the exact compare holds.
    if (reached && g_current_level % 5 == 0 && followTargetY == close_up_target_y() && hooks.show_close_up)
        hooks.show_close_up();
}

void gField::on_screen_width_changed(int previous_width)
{
    if (!level)
        return;
    // Every stored x position shifts together by 171 pixels, back when the width was 1366. Type 1
    // keeps its origin and instead recomputes its intro from the new width, as layout does.
    const float s = previous_width == 1366 ? -171.0f : 171.0f;
    if (level->scrollingType != 1)
        originX += s;
    introEndX += s;
    introStartX += s;
    followTargetX += s;
    if (level->scrollingType == 1) {
        screenWidth = g_screen_width;
        // As the layout has it: a field no wider than the screen starts at 0
        // rather than away to the right.
        introStartX = pixelWidth <= screenWidth ? 0.0f : static_cast<float>(screenWidth - pixelWidth);
        introEndX = 0.0f;
    }
    if (view)
        view->layout();
    move_drawn_origin();
}

std::pair<float, float> gField::cell_at(int x, int y) const
{
    // Truncation rounds towards zero, so a point up to one cell left of or above the origin still
    // maps to cell 0.
    return {std::trunc((static_cast<float>(x) - originX) / FIELD_CELL),
            std::trunc((static_cast<float>(y) - originY) / FIELD_CELL)};
}

std::pair<float, float> gField::cursor_offset_in_cell() const
{
    const float mx = KIX::g_mouse_pos ? static_cast<float>(KIX::g_mouse_pos->x) : 0.0f;
    const float my = KIX::g_mouse_pos ? static_cast<float>(KIX::g_mouse_pos->y) : 0.0f;
    const float dx = mx - originX;
    const float dy = my - originY;
    // The pointer's position within its cell: dx 120 gives 20. Without a mouse the pointer counts
    // as (0, 0), and a point before the origin gives a negative offset.
    return {dx - FIELD_CELL * std::trunc(dx / FIELD_CELL), dy - FIELD_CELL * std::trunc(dy / FIELD_CELL)};
}

std::pair<float, float> gField::cell_centre(int x, int y) const
{
    // 25 is half a cell.
    return {originX + FIELD_CELL * static_cast<float>(x) + 25.0f, originY + FIELD_CELL * static_cast<float>(y) + 25.0f};
}

bool gField::is_inside(int x, int y) const { return level && level->inside(x, y); }

int gField::content_at(int x, int y) const
{
    const gLevel_Cell* cell = level ? level->cell(x, y) : nullptr;
    return cell ? cell->contentType : -1;
}

bool gField::is_destructible_at(int x, int y) const
{
    const gLevel_Cell* cell = level ? level->cell(x, y) : nullptr;
    // Empty cells and cells whose file flag says indestructible can never be destroyed.
    if (!cell || cell->contentType == CONTENT_EMPTY || !cell->isDestructible)
        return false;
    // Pumps, the starting and the final pipe stay whatever the file says.
    return cell->contentType != CONTENT_PIPE ||
           !(pipe_is_equipment(cell->pipeType) || cell->isStarting || cell->isFinal);
}

bool gField::final_cell_visible() const
{
    if (!network || !is_inside(final_cell().first, final_cell().second))
        return false;
    // In view means below the HUD's top strip and above the bottom panel
    // (the tape and the press cover the screen from row 650 down), and
    // across the screen for a field that scrolls sideways.
    const auto [cx, cy] = cell_centre(final_cell().first, final_cell().second);
    return cy > FINAL_VISIBLE_TOP && cy < FINAL_VISIBLE_BOTTOM && cx > 0.0f && cx < static_cast<float>(g_screen_width);
}

// Maps any cell of a two-cell pipe, a pump block or a multi-cell obstacle to the cell of its part
// 0, asking the shape helpers for part 0's position; single cells and empty cells map to
// themselves.
std::pair<float, float> gField::anchor_cell_of(int x, int y) const
{
    const gLevel_Cell* cell = level ? level->cell(x, y) : nullptr;
    const float fx = static_cast<float>(x);
    const float fy = static_cast<float>(y);
    if (!cell || cell->contentType == CONTENT_EMPTY)
        return {fx, fy};
    if (cell->contentType == CONTENT_PIPE) {
        if (pipe_cell_count(cell->pipeType) == 2)
            return pipe_two_cell_part_position(cell->pipeType, cell->pipeAngle, cell->pipePartNumber, fx, fy, 0);
        if (pipe_is_equipment(cell->pipeType))
            return pipe_block_part_position(cell->pipeType, cell->pipeAngle, cell->pipePartNumber, fx, fy, 0);
        return {fx, fy};
    }
    if (obstacle_cell_count(cell->obstacleType) > 1)
        return obstacle_block_part_position(cell->obstacleType, cell->obstacleAngle, cell->obstaclePartNumber, fx, fy,
                                            0);
    return {fx, fy};
}

// Starts a follow back to the intro's end, using the scrolling type as the direction, as the intro
// does; update then drives it to completion.
void gField::follow_to_intro_end()
{
    followTargetX = introEndX;
    followTargetY = introEndY;
    followDirection = level ? level->scrollingType : 0;
    scrollMode = SCROLL_FOLLOW;
}

}  // namespace game
