// The tape's random choice of a type, the hit test of its pieces, and what
// it does with the tape panel: the call button and the scrolling belt.
#include "game/play/tape.h"

#include "engine/PRIMITIVES/mesh.h"
#include "engine/gui/gui_root.h"
#include "engine/gui/image.h"
#include "engine/platform/input.h"
#include "framework/sound_manager.h"
#include "framework/window_manager.h"
#include "game/model/pipe_rules.h"
#include "game/play/pipe_piece.h"
#include "game/screens/hud_panel_tape.h"

#include <cmath>

namespace game {

namespace {

constexpr int CHOICE_RANGE = 10000;

KIX::KC_GUI_IMAGE* tape_image(KIX_GF::gWindowManager* windows, int id)
{
    if (!windows)
        return nullptr;
    auto* panel = dynamic_cast<HUD_PANEL_TAPE*>(windows->find("HUD_TAPE"));
    if (!panel || !panel->get_gui())
        return nullptr;
    return dynamic_cast<KIX::KC_GUI_IMAGE*>(panel->get_gui()->find_by_id(id));
}

}  // namespace

int gTape::draw_choice_number()
{
    // The belt has always drawn in this order (a count of repeats, then the
    // number, then a coin for mirroring it); keeping it keeps a seeded
    // belt bringing the same pieces.
    const int repeats = draw_raw() % 20;
    const int first = draw_raw();
    int r = 0;
    int b = 0;
    if (repeats == 0) {
        r = first % CHOICE_RANGE;
        b = draw_raw() % 2;
    } else {
        for (int i = 0; i < repeats; ++i)
            r = draw_raw() % CHOICE_RANGE;
        draw_raw();
        for (int i = 0; i < repeats; ++i)
            b = draw_raw() % 2;
    }
    return b == 1 ? CHOICE_RANGE - 1 - r : r;
}

int gTape::choose_type(const std::vector<std::pair<int, double>>& candidates, int r)
{
    double total = 0.0;
    for (const auto& candidate : candidates)
        total += candidate.second;
    // No weight at all would make the scale infinite; the plainest pipe comes.
    if (!(total > 0.0))
        return PIPE_END;
    const double scale = CHOICE_RANGE / total;
    double limit = 0.0;
    for (const auto& [type, weight_of_type] : candidates) {
        limit = weight_of_type * scale + limit;
        if (limit > r)
            return type;
    }
    return PIPE_END;
}

int gTape::slot_under_cursor() const
{
    if (!KIX::g_mouse_pos)
        return -1;
    return slot_at(static_cast<float>(KIX::g_mouse_pos->x), static_cast<float>(KIX::g_mouse_pos->y));
}

int gTape::slot_at(float mx, float my) const
{
    // Each piece answers for its slot (half the spacing either side of its
    // centre, whatever size it is drawn), and of two pieces that have come
    // closer than the spacing the nearer one wins: a click never picks the
    // neighbour of the piece it lands on.
    int best = -1;
    float best_distance = 0.0f;
    for (const auto& [key, current] : slots) {
        if (!current->mesh())
            continue;
        const KIX::KS_VECTOR2 at = current->position();
        const float dx = std::fabs(mx - at.x);
        if (dx > SPACING / 2.0f || my < at.y - 50.0f || my > at.y + 50.0f)
            continue;
        if (best == -1 || dx < best_distance) {
            best = key;
            best_distance = dx;
        }
    }
    return best;
}

bool gTape::click_call_button(int now_ms)
{
    if (!KIX::g_mouse_pos)
        return false;
    return click_call_button_at(now_ms, static_cast<float>(KIX::g_mouse_pos->x),
                                static_cast<float>(KIX::g_mouse_pos->y));
}

bool gTape::click_call_button_at(int now_ms, float mx, float my)
{
    KIX::KC_GUI_IMAGE* button = tape_image(windows, 1);
    if (!button || !button->transform)
        return false;
    const KIX::KS_TRANSFORM3 world = button->transform->world();
    const KIX::KS_VECTOR3 at = world.pos;
    // The picture as drawn: the panel may stretch it.
    const float w = button->get_width() * world.scale.x;
    const float h = button->get_height() * world.scale.y;
    // The button is the 45-pixel strip near the right edge of the picture.
    const float hx = at.x + w / 2 - 22 - 25;
    if (mx < hx || mx > hx + 45 || my < at.y - h / 2 || my > at.y + h / 2)
        return false;
    call_next(now_ms);
    KIX_GF::fGetSounds()->play("sound_button_click", false);
    return true;
}

void gTape::draw()
{
    if (KIX::KC_GUI_IMAGE* belt = tape_image(windows, 2); belt && belt->sprite) {
        // The quad shows 17/18 of the picture, so one cycle of the phase
        // moves it by as much as the pieces travel meanwhile.
        const float left = static_cast<float>(belt_phase / 18.0);
        const float height = belt->get_height();
        belt->sprite->set_uv_rect(left, 0.0f, left + 17.0f / 18.0f, 1.0f);
        belt->sprite->set_size(static_cast<int>(BELT_PICTURE_WIDTH), static_cast<int>(height));
        belt->sprite->set_anchor(KIX::ANCHOR_TOP_LEFT, 0.0f, 0.0f);
    }
    for (auto& [key, current] : slots)
        current->draw();
    if (flying)
        flying->draw();
}

}  // namespace game
