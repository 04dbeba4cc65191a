// The press panel: frames, twins, counter, cooling mark and slides.
#include "game/screens/hud_panel_press.h"

#include "engine/PRIMITIVES/mesh.h"
#include "engine/gui/gui_root.h"
#include "engine/gui/image.h"
#include "game/screens/window_controls.h"

namespace game {

using KIX::KC_GUI_IMAGE;
using KIX::KS_VECTOR2;

namespace {

// Width and height of a control's quad, measured on its vertices.
KS_VECTOR2 quad_size(const KC_GUI_IMAGE* picture)
{
    // Width is vertex 1 minus vertex 0 in x, and height is vertex 2 minus vertex 0 in y; both are
    // zero when the image has no mesh or quad.
    const KIX::KC_MESH* sprite = picture->sprite;
    if (!sprite || !sprite->quad)
        return {0.0f, 0.0f};
    return {sprite->quad[1].position.x - sprite->quad[0].position.x,
            sprite->quad[2].position.y - sprite->quad[0].position.y};
}

}  // namespace

KC_GUI_IMAGE* HUD_PANEL_PRESS::image(int id) const
{
    // Null without a GUI, or when the control with that id is not an image.
    return get_gui() ? dynamic_cast<KC_GUI_IMAGE*>(get_gui()->find_by_id(id)) : nullptr;
}

void HUD_PANEL_PRESS::set_shown(int id, bool shown) const
{
    if (KC_GUI_IMAGE* picture = image(id))
        picture->set_visible(shown);
}

void HUD_PANEL_PRESS::place(int id, float x, float y) const
{
    if (KC_GUI_IMAGE* picture = image(id))
        picture->set_position(x, y, 0.0f);
}

// Shows frame FRAME_COUNT, and its twin when upgraded, and anchors every frame and twin at its
// top-left so positions name corners. It then resets.
void HUD_PANEL_PRESS::on_open_begin()
{
    set_shown(FRAME_COUNT, true);
    if (upgraded)
        set_shown(FRAME_COUNT + TWIN_OFFSET, true);
    // Twin 11 is a whole picture of the crushed upgraded press, so it is
    // anchored like frame 1 and slides out with it.
    for (int n = 1; n <= FRAME_COUNT; ++n) {
        for (int id : {n, n + TWIN_OFFSET}) {
            KC_GUI_IMAGE* picture = image(id);
            if (picture && picture->sprite)
                picture->sprite->set_anchor(KIX::ANCHOR_TOP_LEFT, 0.0f, 0.0f);
        }
    }
    reset();
}

void HUD_PANEL_PRESS::measure()
{
    // press_home and press_size come from frame FRAME_COUNT. off_screen lies the crushed picture's
    // width plus the gap left of x 0, so the slide takes it fully off the screen.
    if (const KC_GUI_IMAGE* idle = image(FRAME_COUNT); idle && idle->transform) {
        press_home = idle->transform->position_xy();
        press_size = quad_size(idle);
    }
    if (const KC_GUI_IMAGE* crushed = image(1); crushed && crushed->transform) {
        crushed_size = quad_size(crushed);
        off_screen = {-crushed_size.x - OFF_SCREEN_GAP, crushed->transform->pos.y};
    }
    // The crushed press starts where the uncrushed one stands.
    crushed_home = press_home;
}

KS_VECTOR2 HUD_PANEL_PRESS::get_press_centre() const
{
    return {press_home.x + press_size.x / 2, press_home.y + press_size.y / 2};
}

void HUD_PANEL_PRESS::set_upgraded(bool value)
{
    upgraded = value;
    if (!value)
        return;
    const KC_GUI_IMAGE* idle = image(FRAME_COUNT);
    KC_GUI_IMAGE* twin = image(FRAME_COUNT + TWIN_OFFSET);
    // The twin copies the frame's visibility and position, so it matches the press even mid-slide.
    // Turning the flag off leaves the twins as they are.
    if (idle && twin && idle->transform) {
        twin->set_visible(idle->visible);
        twin->set_position(idle->transform->pos.x, idle->transform->pos.y, 0.0f);
    }
}

void HUD_PANEL_PRESS::reset()
{
    set_shown(1, false);
    place(1, crushed_home.x, crushed_home.y);
    set_shown(FRAME_COUNT, true);
    if (upgraded) {
        set_shown(1 + TWIN_OFFSET, false);
        place(1 + TWIN_OFFSET, crushed_home.x, crushed_home.y);
        set_shown(FRAME_COUNT + TWIN_OFFSET, true);
    }
    set_label_text(*this, COUNTER, L"");
    set_shown(COOLING_MARK, false);
}

void HUD_PANEL_PRESS::show_frame(int n)
{
    if (n < 1 || n > FRAME_COUNT)
        return;
    set_shown(n, true);
    if (upgraded)
        set_shown(n + TWIN_OFFSET, true);
    // For n equal to FRAME_COUNT, frames 1 to FRAME_COUNT - 1 are hidden; for any other n, frames
    // n + 1 to FRAME_COUNT are hidden. Frames below n keep whatever visibility they had.
    const int first_hidden = n == FRAME_COUNT ? 1 : n + 1;
    const int last_hidden = n == FRAME_COUNT ? FRAME_COUNT - 1 : FRAME_COUNT;
    for (int m = first_hidden; m <= last_hidden; ++m) {
        set_shown(m, false);
        if (upgraded)
            set_shown(m + TWIN_OFFSET, false);
    }
}

void HUD_PANEL_PRESS::start_pressing()
{
    progress_shown = 0.0f;
    show_frame(FRAME_COUNT);
}

void HUD_PANEL_PRESS::set_press_progress(float fraction)
{
    // Each threshold shows its frame once; a jump past several shows only
    // the first, as the frames are a memory of what was last shown.
    static const struct
    {
        double threshold;
        int frame;
    } steps[] = {{0.2, 4}, {0.4, 3}, {0.6, 2}, {0.8, 1}};
    // Example: with progress_shown 0, a fraction of 0.5 meets the 0.2 step first, so frame 4 shows
    // and 0.5 is stored. Nothing more happens until the fraction reaches 0.6, which shows frame 2,
    // so frame 3 is never shown.
    const double shown = progress_shown;
    const double f = fraction;
    for (const auto& step : steps) {
        if (shown <= step.threshold && f >= step.threshold) {
            progress_shown = fraction;
            show_frame(step.frame);
            return;
        }
    }
}

void HUD_PANEL_PRESS::show_cooling()
{
    show_frame(1);
    set_shown(COOLING_MARK, true);
}

void HUD_PANEL_PRESS::set_cooldown_seconds(int seconds) { fill_label_numbers(*this, COUNTER, {seconds}); }

void HUD_PANEL_PRESS::slide_press_out(float t)
{
    // A t of 0 puts the crushed picture at home and a t of 1 puts it off screen. With home x 100
    // and off-screen x -250, a t of 0.5 gives -75.
    const float x = crushed_home.x - (crushed_home.x - off_screen.x) * t;
    place(1, x, crushed_home.y);
    if (upgraded)
        place(1 + TWIN_OFFSET, x, crushed_home.y);
}

void HUD_PANEL_PRESS::slide_press_in(float t)
{
    // Moves from off screen at t 0 to press_home at t 1, keeping press_home's y.
    const float x = off_screen.x + (press_home.x - off_screen.x) * t;
    place(FRAME_COUNT, x, press_home.y);
    if (upgraded)
        place(FRAME_COUNT + TWIN_OFFSET, x, press_home.y);
}

void HUD_PANEL_PRESS::show_crushed_at_home()
{
    // Puts the crushed frame back at home and shows it in place of frame FRAME_COUNT, doing the
    // same for the twins when upgraded.
    place(1, crushed_home.x, crushed_home.y);
    set_shown(1, true);
    set_shown(FRAME_COUNT, false);
    if (upgraded) {
        place(1 + TWIN_OFFSET, crushed_home.x, crushed_home.y);
        set_shown(1 + TWIN_OFFSET, true);
        set_shown(FRAME_COUNT + TWIN_OFFSET, false);
    }
}

}  // namespace game
