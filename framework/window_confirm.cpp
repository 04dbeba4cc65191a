/*
 * Turns a click on the yes or no control into a call of the answer function, then closes the
 * window.
 */
#include "framework/window_confirm.h"

#include "framework/sound_manager.h"

namespace KIX_GF {

void G_WINDOW_CONFIRM::on_click(int id)
{
    if (id != 3 && id != 4)
        return;
    fGetSounds()->play("sound_button_click");
    if (answer)
        answer(context, id == 3 ? 1 : 0);
    close();
    fGetSounds()->play("sound_gui_window");
}

}  // namespace KIX_GF
