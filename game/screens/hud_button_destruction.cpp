/*
 * Moves, shows, measures and hit-tests the three marker buttons of the destruction window. Each
 * call finds a marker by id and class, so a missing one is skipped. A click on marker 1, 2 or 3
 * plays the click sound and, with a listener, uses the destruction bonus, opens the shop or
 * applies completion.
 */
#include "game/screens/hud_button_destruction.h"

#include "engine/gui/button.h"
#include "framework/sound_manager.h"
#include "game/model/level_phases.h"

namespace game {

using KIX::KC_GUI_BUTTON5;

void HUD_BUTTON_DESTRUCTION::move_marker(int id, float x, float y)
{
    if (auto* marker = hud_control<KC_GUI_BUTTON5>(*this, id))
        marker->set_position(x, y, 0.0f);
}

void HUD_BUTTON_DESTRUCTION::show_marker(int id, bool shown)
{
    if (auto* marker = hud_control<KC_GUI_BUTTON5>(*this, id))
        marker->set_visible(shown);
}

KIX::KS_VECTOR2 HUD_BUTTON_DESTRUCTION::marker_size(int id) const
{
    auto* marker = hud_control<KC_GUI_BUTTON5>(*this, id);
    if (!marker)
        return {0.0f, 0.0f};
    return {marker->get_width(), marker->get_height()};
}

KIX::KS_VECTOR2 HUD_BUTTON_DESTRUCTION::get_marker_position(int id) const
{
    auto* marker = hud_control<KC_GUI_BUTTON5>(*this, id);
    // (-200, -200) is the parked position, and a missing marker reports it too.
    if (!marker || !marker->transform)
        return {-200.0f, -200.0f};
    return {marker->transform->pos.x, marker->transform->pos.y};
}

bool HUD_BUTTON_DESTRUCTION::hit_test(float x, float y) const
{
    for (int id : {DESTROY_MARKER, SHOP_MARKER, COMPLETE_MARKER}) {
        auto* marker = hud_control<KC_GUI_BUTTON5>(*this, id);
        if (!marker || !marker->transform)
            continue;
        // Uses the marker's own position, not a world position, and ignores visibility, so a
        // hidden marker still catches the point.
        if (hud_centred_hit(x, y, marker->transform->pos.x, marker->transform->pos.y, marker->get_width(),
                            marker->get_height()))
            return true;
    }
    return false;
}

void HUD_BUTTON_DESTRUCTION::on_click(int id)
{
    if (id < DESTROY_MARKER || id > COMPLETE_MARKER)
        return;
    KIX_GF::fGetSounds()->play("sound_button_click");
    if (!listener)
        return;
    if (id == DESTROY_MARKER)
        listener->use_bonus(BONUS_DESTRUCTION);
    else if (id == SHOP_MARKER)
        listener->open_shop();
    else
        listener->apply_completion();
}

}  // namespace game
