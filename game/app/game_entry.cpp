// Registers the game's main routine with the engine before `main` runs. Kept
// apart from the routine itself so that programs which link the game's parts
// for their own routine (the examples) never pull this registration in.
//
// This is also the one place that seeds the game's random source from the
// clock: tests that run the routine themselves keep its fixed seed.
#include "engine/SERVICE/game.h"
#include "engine/core/random_source.h"
#include "game/app/game_hooks.h"

namespace {

int played_game_main(void* a, void* b)
{
    KIX::KC_RANDOM_SOURCE::game().seed_from_clock();
    return game::game_main(a, b);
}

const bool kGameRegistered = (KIX::register_game_entry(nullptr, &played_game_main), true);

}  // namespace
