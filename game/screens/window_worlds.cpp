#include "game/screens/window_worlds.h"

#include "engine/gui/button.h"
#include "game/model/game_globals.h"
#include "game/model/players.h"
#include "game/model/text_functions.h"
#include "game/screens/main_panel.h"
#include "game/screens/menu_links.h"
#include "game/screens/window_controls.h"

namespace game {

namespace {

constexpr int kMostWorlds = 9;

}  // namespace

int SG_WINDOW_WORLDS::count_world_buttons() const
{
    int count = 0;
    while (count < kMostWorlds && window_control<KIX::KC_GUI_OBJECT>(*this, count + 1))
        ++count;
    return count;
}

void SG_WINDOW_WORLDS::refresh()
{
    const gPlayer_Flumo* profile = fGetPlayers()->current;
    for (int w = 1; w <= kMostWorlds; ++w) {
        // A world control of another class is left as it is, marks and all.
        auto* button = window_control<KIX::KC_GUI_BUTTON5>(*this, w);
        if (!button)
            continue;
        const bool open = profile && profile->is_world_open(w);
        const int progress = open ? profile->world_progress(w) : 0;
        if (open)
            button->set_normal();
        else
            button->set_disabled();
        for (int mark = 1; mark <= 3; ++mark)
            set_control_visible(*this, 100 * w + 10 + 2 * mark, open && progress >= mark);
    }
}

void SG_WINDOW_WORLDS::on_open_begin()
{
    menu_stop(music_track_name(int_to_string(g_current_world)));
    menu_play("sound_gui_window");
    g_current_world = 0;
    refresh();
}

void SG_WINDOW_WORLDS::on_click(int id)
{
    // Only enabled world buttons report a click; other controls are ignored,
    // and so is a second world while the page leaves for the first one's
    // levels (its music would start beside the first one's).
    if (!is_open() || id < 1 || id > kMostWorlds || !window_control<KIX::KC_GUI_BUTTON5>(*this, id))
        return;
    menu_play("sound_button_click");
    g_current_world = id;
    close();
    menu_play("sound_gui_window");
    menu_play(music_track_name(int_to_string(id)), true);
    menu_stop("music_title");
}

void SG_WINDOW_WORLDS::on_closed()
{
    if (g_current_world == 0)
        return;
    if (auto* panel = find_window_as<SG_MAIN_PANEL>("WINDOW_MAIN_PANEL"))
        panel->show_page(2);
}

}  // namespace game
