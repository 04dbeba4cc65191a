#include "game/screens/window_levels.h"

#include <algorithm>
#include <string>

#include "engine/core/transform.h"
#include "engine/gui/button.h"
#include "engine/gui/image.h"
#include "engine/platform/input.h"
#include "framework/window_manager.h"
#include "game/model/game_globals.h"
#include "game/model/players.h"
#include "game/model/text_functions.h"
#include "game/screens/main_panel.h"
#include "game/screens/menu_links.h"
#include "game/screens/window_controls.h"

namespace game {

namespace {

constexpr int kLockedBase = 10000;
constexpr int kBandMark = 31;  // the first pack mark also ends the comics band
constexpr float kHalfScreenHeight = 384.0f;

// The locked look of a level lies on the level's own button: hidden, it
// must take no input either, or it would keep the pointer from the button
// (controls react to the mouse whether drawn or not).
void show_locked(const SG_WINDOW_LEVELS& window, int i, bool shown)
{
    if (auto* locked = window_control<KIX::KC_GUI_OBJECT>(window, kLockedBase + i)) {
        locked->set_visible(shown);
        locked->set_enabled(shown);
    }
}

}  // namespace

int playable_levels_in_world(int reached, int world)
{
    if (world < 1)
        return 0;  // no world chosen: nothing to play
    return std::clamp(reached + LEVELS_PER_WORLD - LEVELS_PER_WORLD * world, 0, LEVELS_PER_WORLD);
}

int open_packs(int reached) { return reached / LEVELS_PER_PACK + (reached % LEVELS_PER_PACK != 0 ? 1 : 0); }

void SG_WINDOW_LEVELS::refresh()
{
    clicked_id = 0;
    const gPlayer_Flumo* profile = fGetPlayers()->current;
    const int w = g_current_world;
    const int reached = profile ? profile->reached_levels() : 0;
    const int playable = playable_levels_in_world(reached, w);
    const int packs = open_packs(reached);
    for (int p = 1; p <= 9; ++p) {
        const bool in_world = 3 * w - 3 < p && p <= 3 * w;
        set_control_visible(*this, 30 + p, in_world && p <= packs);
        set_control_visible(*this, 40 + p, in_world && p > packs);
    }
    for (int i = 1; i <= playable; ++i) {
        show_locked(*this, i, false);
        if (auto* button = window_control<KIX::KC_GUI_BUTTON5>(*this, i)) {
            button->set_normal();
            button->set_visible(true);
        }
        const int level = LEVELS_PER_WORLD * w + i - LEVELS_PER_WORLD;
        set_label_text(*this, 100 * i + 1, int_to_wstring(level));
        const int stars = profile ? profile->level_stars(level) : 0;
        for (int s = 1; s <= 3; ++s)
            set_control_visible(*this, 100 * i + 10 + 2 * s, stars >= s);
    }
    for (int i = playable + 1; i <= LEVELS_PER_WORLD; ++i) {
        if (auto* button = window_control<KIX::KC_GUI_BUTTON5>(*this, i)) {
            button->set_disabled();
            button->set_visible(false);
        }
        show_locked(*this, i, true);
    }
}

KIX::KS_GUI_EVENT* SG_WINDOW_LEVELS::on_key_down(int code)
{
    auto* mark = window_control<KIX::KC_GUI_IMAGE>(*this, kBandMark);
    // A page on its way out (a level chosen) opens no comic over the level.
    if (is_open() && !world_comics_open() && code == KIX::KEY_LBUTTON && mark && mark->transform && KIX::g_mouse_pos) {
        const float edge = kHalfScreenHeight + mark->transform->pos.y + mark->get_height() / 2.0f;
        if (static_cast<float>(KIX::g_mouse_pos->y) <= edge && g_current_world >= 1 && g_current_world <= 3) {
            menu_play("sound_button_click");
            KIX_GF::fGetWindows()->open("WINDOW_COMICS" + std::to_string(g_current_world));
        }
    }
    return G_WINDOW::on_key_down(code);
}

void SG_WINDOW_LEVELS::on_open_begin()
{
    menu_play("sound_gui_window");
    refresh();
}

void SG_WINDOW_LEVELS::on_opened()
{
    if (!comics_request)
        return;
    if (g_current_level == 15)
        KIX_GF::fGetWindows()->open("WINDOW_COMICS2");
    else if (g_current_level == 30)
        KIX_GF::fGetWindows()->open("WINDOW_COMICS3");
}

void SG_WINDOW_LEVELS::on_click(int id)
{
    // Once a level is chosen the page is leaving: a second choice would
    // start another level, or the same one twice.
    if (!is_open() || world_comics_open() || id < 1 || id > LEVELS_PER_WORLD)
        return;
    menu_play("sound_button_click");
    g_current_level = LEVELS_PER_WORLD * g_current_world + id - LEVELS_PER_WORLD;
    clicked_id = id;
    close();
    if (auto* panel = find_window_as<SG_MAIN_PANEL>("WINDOW_MAIN_PANEL"))
        panel->close_silently();
    menu_play("sound_gui_window");
}

void SG_WINDOW_LEVELS::on_closed()
{
    if (clicked_id != 0)
        menu_call(fGetMenuLinks().start_level);
}

}  // namespace game
