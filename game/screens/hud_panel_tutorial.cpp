/*
 * On button 1 it plays a click, ends the tutorial through the listener if one is set, and closes.
 */
#include "game/screens/hud_panel_tutorial.h"

#include "framework/sound_manager.h"

namespace game {

void HUD_PANEL_TUTORIAL::on_click(int id)
{
    if (id != 1)
        return;
    KIX_GF::fGetSounds()->play("sound_button_click");
    if (listener)
        listener->end_tutorial();
    close();
}

}  // namespace game
