// Registers the game's main routine with the engine before `main` runs. Kept
// apart from the routine itself so that programs which link the game's parts
// for their own routine (the examples) never pull this registration in.
#include "engine/SERVICE/game.h"
#include "game/app/game_hooks.h"

namespace {

const bool kGameRegistered = (KIX::register_game_entry(nullptr, &game::game_main), true);

}  // namespace
