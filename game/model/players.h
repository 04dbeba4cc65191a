// The game's players registry and how profiles enter it: fGetPlayers gives
// the one gPlayers_List of gPlayer_Flumo profiles (made on first use, every
// profile deleted at process exit), create_player makes a new profile.
//
// Depends on the framework registry and the game's profile. The registry is
// loaded and saved with the save folder by the start-up code and the
// application (save_folder.h).
#pragma once

#include "framework/players_list.h"
#include "game/model/player_flumo.h"

#include <string>

namespace game {

using gPlayers = KIX_GF::gPlayers_List<gPlayer_Flumo>;

gPlayers* fGetPlayers();

// A new profile with that name and fresh progress, added to the registry but
// not made current. Null when the name is taken, empty, too long or holds a
// control character.
gPlayer_Flumo* create_player(const std::wstring& name);

}  // namespace game
