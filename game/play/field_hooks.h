// game::gField_Hooks: what the field asks of the level scene and of the
// player profile, as plain callbacks the scene fills in (money paid, effects
// spawned, scroll deltas handed on, the finish window or the close-up opened,
// the shop level and coins of the profile).
//
// Kept apart so the field's rules run in a test without a scene, a profile
// or a window: an empty callback does nothing and reads 0.
#pragma once

#include <functional>

namespace game {

struct gField_Hooks
{
    std::function<void(int amount)> collect_money;      // plays the sound, counts the level's money
    std::function<void(int amount)> add_profile_money;  // the current profile's money grows
    std::function<int()> money_upgrade_level;           // level bought of shop item 5
    std::function<bool()> record_coin_allowed;          // false during tutorial step 8
    std::function<void(int x, int y)> record_coin;      // the profile's collected coins
    std::function<void(int kind, float x, float y)> spawn_effect;
    std::function<void(float dx, float dy)> field_scrolled;
    std::function<void(float dy, bool ended)> tutorial_scrolled;  // only while the tutorial runs
    std::function<bool()> scene_finished;                         // the scene is in its finished phase
    std::function<void()> show_finish_window;
    std::function<void()> show_close_up;
    std::function<void(const char* name, bool loop, float on, float off)> play_sound;
    std::function<void(const char* name)> stop_sound;
};

}  // namespace game
