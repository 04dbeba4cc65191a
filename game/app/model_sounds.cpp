// Gives the game's rules their sounds: the model plays through its hook, the
// sound manager sits above it.
#include "framework/sound_manager.h"
#include "game/model/model_hooks.h"

namespace game {

namespace {

const bool kRegistered = [] {
    model_hooks().play_sound = [](const std::string& sound) { KIX_GF::fGetSounds()->play(sound); };
    return true;
}();

}  // namespace

}  // namespace game
