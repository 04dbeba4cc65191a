/*
 * Drives the completion-bonus button of its window. Each call finds button 1 by id and class, so a
 * missing button makes every method do nothing. A click on button 1 plays the click sound and,
 * when a listener is set, uses a completion bonus and then disarms completion.
 */
#include "game/screens/hud_button_completion.h"

#include "engine/gui/button.h"
#include "framework/sound_manager.h"
#include "game/model/level_phases.h"

namespace game {

void HUD_BUTTON_COMPLETION::set_button_enabled(bool enabled)
{
    auto* button = hud_control<KIX::KC_GUI_BUTTON5>(*this, 1);
    if (!button)
        return;
    button->set_enabled(enabled);
    if (enabled)
        button->set_normal();
    else
        button->set_disabled();
}

KIX::KS_VECTOR2 HUD_BUTTON_COMPLETION::get_button_position() const
{
    auto* button = hud_control<KIX::KC_GUI_BUTTON5>(*this, 1);
    if (!button || !button->transform)
        return {0.0f, 0.0f};
    // On the screen, for the tutorial's arrow (the button's own position is
    // its place inside the window).
    return hud_screen_point(*this, *button);
}

void HUD_BUTTON_COMPLETION::on_click(int id)
{
    if (id != 1)
        return;
    KIX_GF::fGetSounds()->play("sound_button_click");
    if (!listener)
        return;
    listener->use_bonus(BONUS_COMPLETION);
    listener->disarm_completion();
}

}  // namespace game
