/*
 * Button 1 closes the fully opened credits window, after playing the click and window sounds.
 */
#include "game/screens/window_credits.h"

#include "game/screens/menu_links.h"
#include "game/screens/window_controls.h"

namespace game {

void SG_WINDOW_CREDITS::on_click(int id)
{
    if (id != 1 || !window_is_opened("Credits"))
        return;
    menu_play("sound_button_click");
    menu_play("sound_gui_window");
    close();
}

}  // namespace game
