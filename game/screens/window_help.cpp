// The help window and the self-closing score window.
#include "game/screens/window_help.h"

#include "game/screens/menu_links.h"

namespace game {

void SG_WINDOW_HELP::on_click(int id)
{
    if (id != 1)
        return;
    menu_play("sound_button_click");
    menu_play("sound_gui_window");
    close();
}

void SG_WINDOW_LEVEL_SCORE::on_closed()
{
    if (on_closed_callback)
        KIX::callback_invoke(on_closed_callback, nullptr);
}

}  // namespace game
