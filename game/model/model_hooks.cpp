#include "game/model/model_hooks.h"

namespace game {

// Function-local, so a registration from another module's static
// initialiser never meets an unconstructed table.
gModel_Hooks& model_hooks()
{
    static gModel_Hooks table;
    return table;
}

void model_play_sound(const std::string& sound)
{
    if (model_hooks().play_sound)
        model_hooks().play_sound(sound);
}

}  // namespace game
