// The tape's random choice of a type, the hit test of its pieces, and what
// it does with the tape panel: the call button and the scrolling belt.
#include "game/play/tape.h"

#include "engine/PRIMITIVES/mesh.h"
#include "engine/gui/gui_root.h"
#include "engine/gui/image.h"
#include "engine/platform/input.h"
#include "framework/sound_manager.h"
#include "framework/window_manager.h"
#include "game/app/pipe_rules.h"
#include "game/play/pipe_piece.h"
#include "game/screens/hud_panel_tape.h"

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
    for (const auto& [key, current] : slots) {
        const KIX::KC_MESH* mesh = current->mesh();
        if (!mesh)
            continue;
        const float w = mesh->width();
        const float h = mesh->height();
        const bool across = current->angle() == 90;
        const float b = across ? h : w;
        const KIX::KS_VECTOR2 at = current->position();
        bool hit = false;
        if (mesh->anchor == KIX::ANCHOR_CENTER) {
            hit = at.x - b / 2 - 3 <= mx && mx <= at.x + b / 2 + 3 && at.y - 50 <= my && my <= at.y + 50;
        } else {
            hit = at.x <= mx && mx <= at.x + b && at.y <= my && my <= at.y + (across ? w : h);
        }
        if (hit)
            return key;
    }
    return -1;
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
    const KIX::KS_VECTOR3 at = button->transform->world().pos;
    const float w = button->get_width();
    const float h = button->get_height();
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
