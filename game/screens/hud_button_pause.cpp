/*
 * Answers for the level's pause button. hit_test places button 1 at its offset plus the window's
 * target position, scaled as drawn. Opening plays the window sound. A click on button 1 plays the
 * click sound, pauses the level through the listener if there is one, and opens the pause window
 * either way.
 */
#include "game/screens/hud_button_pause.h"

#include "engine/gui/button.h"
#include "framework/sound_manager.h"
#include "framework/window_manager.h"

namespace game {

bool HUD_BUTTON_PAUSE::hit_test(float x, float y) const
{
    auto* button = hud_control<KIX::KC_GUI_BUTTON5>(*this, 1);
    if (!button || !button->transform)
        return false;
    const float cx = button->transform->pos.x + target.pos.x;
    const float cy = button->transform->pos.y + target.pos.y;
    // The button as drawn: its description may scale the picture.
    const KIX::KS_VECTOR3 scale = button->transform->scale;
    return hud_centred_hit(x, y, cx, cy, button->get_width() * scale.x, button->get_height() * scale.y);
}

void HUD_BUTTON_PAUSE::on_open_begin() { KIX_GF::fGetSounds()->play("sound_gui_window"); }

void HUD_BUTTON_PAUSE::on_click(int id)
{
    if (id != 1)
        return;
    KIX_GF::fGetSounds()->play("sound_button_click");
    if (listener)
        listener->pause_level();
    KIX_GF::fGetWindows()->open("WINDOW_PAUSE");
}

}  // namespace game
