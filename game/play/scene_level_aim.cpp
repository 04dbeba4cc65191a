// The level scene's aim: what the pointer is over, worked out anew each
// frame (the field may scroll and the belt move under a still pointer), the
// look of the held piece where it fits and where it does not, and the mark
// on the cell a click would lay it on.
#include "game/play/scene_level.h"

#include "engine/PRIMITIVES/mesh.h"
#include "engine/core/transform.h"
#include "engine/platform/input.h"
#include "game/play/field.h"
#include "game/play/pipe_piece.h"
#include "game/play/tape.h"
#include "game/screens/hud_windows.h"

namespace game {

namespace {

constexpr int FIELD_BOTTOM = 650;
constexpr float CELL = 50.0f;
constexpr float EDGE = 3.0f;
constexpr unsigned FITS_EDGE = 0xF040E060u;  // bright green
constexpr unsigned FITS_FILL = 0x3040E060u;
constexpr unsigned MISFIT_EDGE = 0xF0FF4030u;  // bright red
constexpr unsigned MISFIT_FILL = 0x30FF4030u;
// The belt holds still while the pointer moved over it this recently: a
// player aiming at a piece; a pointer left resting there does not stop it.
constexpr int AIM_MS = 1500;
// A held piece reaches this far beyond the pointer (half a two-cell piece).
constexpr float GAUGE_MARGIN_HELD = 50.0f;

std::pair<int, int> pointer()
{
    if (!KIX::g_mouse_pos)
        return {0, 0};
    return {KIX::g_mouse_pos->x, KIX::g_mouse_pos->y};
}

}  // namespace

void CScene_Level::move_held_pipe()
{
    heldTargetX = heldTargetY = -1;
    heldFits = -1;
    if (!heldPipe || !field)
        return;
    const auto [x, y] = pointer();
    heldPipe->set_position(static_cast<float>(x), static_cast<float>(y));
    if (y > FIELD_BOTTOM) {
        heldPipe->tint_normal();
        return;
    }
    // The cell a click lays the piece on is the cell under the pointer (a
    // two-cell piece takes its second cell on the side the pointer leans to).
    const auto cell = field->cell_at(x, y);
    const int cx = static_cast<int>(cell.first), cy = static_cast<int>(cell.second);
    const bool fits = field->can_place(shape_of(heldPipe.get()), static_cast<float>(x), static_cast<float>(y));
    if (field->is_inside(cx, cy) && static_cast<float>(x) >= field->cell_centre(0, 0).first - CELL / 2 &&
        static_cast<float>(y) >= field->cell_centre(0, 0).second - CELL / 2) {
        heldTargetX = cx;
        heldTargetY = cy;
        heldFits = fits ? 1 : 0;
    }
    if (fits)
        heldPipe->tint_normal();
    else
        heldPipe->tint_misfit();
}

void CScene_Level::track_pointer()
{
    const auto [x, y] = pointer();
    const bool aiming = pointerMovedMs >= 0 && clockMs - pointerMovedMs < AIM_MS;
    tape->set_aim_hold(!dragging && bonusMode == 0 && aiming && KIX::g_mouse_pos &&
                       tape->over_belt(static_cast<float>(x), static_cast<float>(y)));
    if (dragging)
        move_held_pipe();
    // What lies under the gauge stays in reach: it fades while the pointer
    // (or a piece held by it) is over it.
    if (auto* gauge = hud_window<HUD_PANEL_WATER_INDICATOR>("HUD_WATER_INDICATOR"))
        gauge->set_see_through(
            KIX::g_mouse_pos && y <= FIELD_BOTTOM &&
            gauge->near_dial(static_cast<float>(x), static_cast<float>(y), dragging ? GAUGE_MARGIN_HELD : 0.0f));
}

void CScene_Level::draw_held_target()
{
    if (!dragging || !heldPipe || heldTargetX < 0 || !field)
        return;
    if (!targetMark) {
        targetMark = std::make_unique<KIX::KC_MESH>(nullptr, nullptr);
        targetMark->copy_transform(KIX::KS_TRANSFORM3());
        targetMark->set_size_f(1.0f, 1.0f);
    }
    const auto [cx, cy] = field->cell_centre(heldTargetX, heldTargetY);
    const float left = cx - CELL / 2, top = cy - CELL / 2;
    const bool fits = heldFits == 1;
    targetMark->set_color(fits ? FITS_FILL : MISFIT_FILL);
    targetMark->draw_at(left, top, 0.0f, CELL, CELL);
    targetMark->set_color(fits ? FITS_EDGE : MISFIT_EDGE);
    targetMark->draw_at(left, top, 0.0f, CELL, EDGE);
    targetMark->draw_at(left, top + CELL - EDGE, 0.0f, CELL, EDGE);
    targetMark->draw_at(left, top, 0.0f, EDGE, CELL);
    targetMark->draw_at(left + CELL - EDGE, top, 0.0f, EDGE, CELL);
}

}  // namespace game
