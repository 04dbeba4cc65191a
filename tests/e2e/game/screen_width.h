// e2e::use_width: the layout of a wide desktop in full screen (a full-screen
// player on a desktop wider than 1.5 times its height), or the narrow one,
// for the tests that look at the real game at both widths. The headless
// display is 1024 wide, so full screen would crop the picture to it: a
// window of the logical size shows it whole.
#pragma once

#include "engine/SERVICE/game.h"
#include "engine/platform/main_window.h"
#include "game/app/startup_files.h"
#include "game/model/game_globals.h"
#include "game/model/player_flumo.h"
#include "game/model/players.h"

namespace e2e {

inline void use_width(int width)
{
    const bool wide = width == 1366;
    KIX::window_set_desktop_size(wide ? 1366 : 1024, 768);
    game::g_widescreen = wide;
    if (game::gPlayer_Flumo* player = game::fGetPlayers()->current) {
        player->full_screen = wide;
        game::apply_player_settings(player);
        if (wide && KIX::g_game)
            KIX::g_game->set_display_mode(1366, 768, false, true);
    } else {
        game::g_settings_full_screen = wide;
        game::apply_player_settings(nullptr);
    }
}

}  // namespace e2e
