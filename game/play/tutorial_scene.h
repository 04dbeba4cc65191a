// game::gTutorial_Scene: what the tutorial asks of the level scene, as plain
// callbacks the scene fills in: its four input locks, the tape's five
// restrictions, the screen points the arrows aim at, the hint panel window
// and the player's profile.
//
// Kept apart so the tutorial's steps run in a test without a scene, a tape
// or a window: an empty callback does nothing and reads (0, 0) or null.
#pragma once

#include <functional>
#include <utility>

namespace KIX_GF {
class G_WINDOW;
}

namespace game {

struct gTutorial_Scene
{
    // The scene's locks: input of that kind is refused while set.
    std::function<void(bool)> set_destruction_locked;
    std::function<void(bool)> set_completion_locked;
    std::function<void(bool)> set_press_locked;
    std::function<void(bool)> set_tape_locked;

    // The tape's restrictions of the pieces it brings.
    std::function<void(bool)> set_force_straight_once;
    std::function<void(bool)> set_force_tee_twice;
    std::function<void(bool)> set_force_straight_thrice;
    std::function<void(bool)> set_hold_belt;
    // Clears the restrictions and the count of taken pieces; true keeps the
    // restriction to one piece of the two-cell type.
    std::function<void(bool force_two_cell)> reset_restrictions;

    // Screen points the arrows aim at; (0, 0) when the source is missing.
    std::function<std::pair<float, float>()> tape_first_pipe;
    std::function<std::pair<float, float>()> water_gauge;
    std::function<std::pair<float, float>()> completion_button;
    std::function<std::pair<float, float>()> press_centre;

    // The open hint panel ("HUD_TUTORIAL") of the scene's HUD, or null.
    std::function<KIX_GF::G_WINDOW*()> tutorial_window;
    // Opens the hint panel in the scene's HUD.
    std::function<void()> open_tutorial_window;

    // A step that asks the player to use a bonus (BONUS_COMPLETION or
    // BONUS_DESTRUCTION) makes sure one is at hand.
    std::function<void(int kind)> supply_bonus;

    // The current player's profile: the tutorial is done for good.
    std::function<void(bool)> set_profile_tutorial_completed;
};

}  // namespace game
