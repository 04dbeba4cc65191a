// The seams through which the game's rules reach what they must not know:
// a sound to play when a rule fires (a trophy won). The layer that owns the
// sounds fills the table from a static initialiser; with nothing filled the
// rules run silently (tests, tools).
//
// Depends on nothing. Holds no state beyond the one table.
#pragma once

#include <functional>
#include <string>

namespace game {

struct gModel_Hooks
{
    std::function<void(const std::string& sound)> play_sound;
};

gModel_Hooks& model_hooks();

// Plays `sound` through the hook, when one is filled.
void model_play_sound(const std::string& sound);

}  // namespace game
