#include "game/screens/window_pause.h"

#include "framework/window_manager.h"
#include "game/screens/menu_links.h"

namespace game {

namespace {

constexpr int kRestart = 1;
constexpr int kOptions = 2;
constexpr int kHelp = 3;
constexpr int kLeave = 4;
constexpr int kResume = 5;

}  // namespace

void SG_WINDOW_PAUSE::on_open_begin()
{
    clicked_id = 0;
    menu_play("sound_gui_window");
}

void SG_WINDOW_PAUSE::on_click(int id)
{
    // Once restart, leave or resume has started the close, that choice
    // stands; a later click would pick another action or none, and the
    // level could stay paused with no pause window.
    if (!is_open())
        return;
    clicked_id = id;
    switch (id) {
    case kRestart:
    case kLeave:
    case kResume:
        menu_play("sound_button_click");
        close();
        menu_play("sound_gui_window");
        break;
    case kOptions:
        menu_play("sound_button_click");
        KIX_GF::fGetWindows()->open("Options");
        break;
    case kHelp:
        menu_play("sound_button_click");
        KIX_GF::fGetWindows()->open("Help");
        menu_play("sound_gui_window");
        break;
    default:
        break;
    }
}

void SG_WINDOW_PAUSE::on_closed()
{
    const gMenu_Links& links = fGetMenuLinks();
    switch (clicked_id) {
    case kRestart:
        menu_call(links.resume_level);
        menu_call(links.restart_level);
        break;
    case kLeave:
        menu_call(links.leave_to_level_select);
        break;
    case kResume:
        menu_call(links.resume_level);
        break;
    default:
        break;
    }
}

}  // namespace game
