// G_WINDOW placement: the start, target and end placements from the window's
// effects and placement mode, and the re-placement when the game switches
// between the 1024- and the 1366-pixel-wide screen.
#include <cstring>

#include "engine/gui/gui_root.h"
#include "framework/game_resolution.h"
#include "framework/screen_size.h"
#include "framework/sprite.h"
#include "framework/window.h"

namespace KIX_GF {

namespace {

// Half the difference of the two widths: what windows not placed by
// fractions move by.
constexpr float kWideShift = 171.0f;

// HUD panels that go back to their target after a width switch whatever
// their mode (by its fractions, or by its pixels when placed in pixels).
// The pause button and the water inscription stand at the same pixels at
// both widths: shifted like a centred window, the button would leave the
// screen at 1024 and the inscription would fly off-centre.
bool is_hud_panel(const std::string& name)
{
    static constexpr const char* kNames[] = {
        "HUD_WATER_INDICATOR", "HUD_MONEY",       "HUD_COMPLETION", "HUD_PRESS", "HUD_TAPE",
        "HUD_BOTTOM_PANEL",    "HUD_DESTRUCTION", "HUD_TUTORIAL",   "HUD_PAUSE", "HUD_WATER_INSCRIPTION"};
    for (const char* n : kNames)
        if (name == n)
            return true;
    return false;
}

// Which way a placement leaves the target.
enum class Side
{
    None,     // stays on the target
    Twice,    // twice the target along one axis (below or to the right)
    Mirrored  // beyond the opposite edge
};

// One placement off the target along x or y. Fraction windows work from the
// target's fractions; a window placed in pixels has no fractions, so it
// works from its pixels in the same way, and beyond the top and left edges
// it keeps its own margins (50 pixels above, 30 to the left).
gAutoTransform placement_off(const gAutoTransform& target, bool in_pixels, bool along_x, Side side)
{
    gAutoTransform p;
    if (side == Side::None)
        return target;
    const float fx = target.auto_x, fy = target.auto_y;
    const float tx = target.pos.x, ty = target.pos.y;
    if (in_pixels) {
        if (side == Side::Twice)
            p.set_position(along_x ? 2.0f * tx : tx, along_x ? ty : 2.0f * ty, 0.0f);
        else
            p.set_position(along_x ? -30.0f - tx : tx, along_x ? ty : -50.0f - ty, 0.0f);
        return p;
    }
    if (side == Side::Twice)
        p.set_relative(along_x ? 2.0f * fx : fx, along_x ? fy : 2.0f * fy);
    else
        p.set_relative(along_x ? -fx : fx, along_x ? fy : -fy - 0.1f);
    return p;
}

// Opening from: up comes from below, down from above, left from the right,
// right from the left. Closing to is the mirror image.
gAutoTransform placement_for(const gAutoTransform& target, bool in_pixels, int effect, bool opening)
{
    switch (effect) {
    case SH_MOVE_UP:
        return placement_off(target, in_pixels, false, opening ? Side::Twice : Side::Mirrored);
    case SH_MOVE_DOWN:
        return placement_off(target, in_pixels, false, opening ? Side::Mirrored : Side::Twice);
    case SH_MOVE_LEFT:
        return placement_off(target, in_pixels, true, opening ? Side::Twice : Side::Mirrored);
    case SH_MOVE_RIGHT:
        return placement_off(target, in_pixels, true, opening ? Side::Mirrored : Side::Twice);
    default:
        return placement_off(target, in_pixels, false, Side::None);
    }
}

// The saved x of a centred window for width `w`, laid out for design width `d`.
bool centred_x(float saved_x, int d, int w, float& out)
{
    if (d == 1024 && (w == 1024 || w == 1366)) {
        out = w == 1024 ? saved_x : saved_x + kWideShift;
        return true;
    }
    if (d == 1366 && (w == 1024 || w == 1366)) {
        out = w == 1024 ? saved_x - kWideShift : saved_x;
        return true;
    }
    return false;
}

}  // namespace

void G_WINDOW::init_transforms()
{
    if (type_pos == POS_MIDDLE_SCREEN)
        target.set_relative(0.5f, 0.5f);
    const bool in_pixels = type_pos == POS_IN_PIX;
    start = placement_for(target, in_pixels, type_open, true);
    end = placement_for(target, in_pixels, type_close, false);
    live->set_relative(start.auto_x, start.auto_y);
    if (in_pixels) {
        live->pos.x = start.pos.x;
        live->pos.y = start.pos.y;
    }
    start_saved = start;
    target_saved = target;
    end_saved = end;
}

void G_WINDOW::switch_screen_width(int old_width)
{
    const KIX::KS_VECTOR2I resolution = game_resolution();
    const int w = resolution.x;
    if (old_width == w)
        return;
    gui->object->transform->parent = live;

    if (type_pos == POS_FRACTION || is_hud_panel(name))
        place_live_at(target);
    else
        live->pos.x += w == 1366 ? kWideShift : -kWideShift;

    if (type_pos == POS_FRACTION && name != "HUD_TROPHY") {
        for (gAutoTransform* p : {&start, &target, &end})
            p->set_relative(p->auto_x, p->auto_y);
    } else if (type_pos == POS_MIDDLE_SCREEN) {
        const int d = screen_design_width();
        const gAutoTransform* saved[] = {&start_saved, &target_saved, &end_saved};
        gAutoTransform* now[] = {&start, &target, &end};
        for (int i = 0; i < 3; ++i)
            centred_x(saved[i]->pos.x, d, w, now[i]->pos.x);
    }

    retarget_transition();

    for (KIX::KC_GUI_OBJECT* control : gui->object->children)
        control->apply_layout(w);

    if (background) {
        background->set_position(static_cast<float>(w / 2), static_cast<float>(resolution.y / 2), 0.0f);
        background->set_hot_spot(HS_MID);
    }
}

}  // namespace KIX_GF
