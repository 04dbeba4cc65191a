// game::gScreen_Hooks: what the menu windows of the shop, trophies,
// options and players ask of the application, the level scene and the main
// panel, as plain callbacks. The owners of those objects fill them in when
// they exist; until then each has a sound default (the profiles are saved
// through the registry's atomic save, a profile's settings are applied to
// the registry and the sound library, everything else does nothing).
//
// Kept apart so the windows' rules run in a test without an application, a
// level or a main panel: a test replaces a callback and restores the
// defaults with reset. Main thread only.
#pragma once

#include <functional>

namespace game {

class gPlayer_Flumo;

struct gScreen_Hooks
{
    // A level scene is the application's current scene.
    std::function<bool()> level_running;
    // players.xml rewritten with every profile (atomically).
    std::function<void()> save_players;
    // The profile's cursor, display mode and volumes; it becomes current.
    // Null: the defaults without a profile.
    std::function<void(gPlayer_Flumo* profile)> apply_player_settings;
    // The title screen again (after the players window has closed).
    std::function<void()> show_title;
    // Level scene: a purchase was made (press cool-down, HUD counters).
    std::function<void(int item)> on_shop_purchase;
    // Level scene: the press panel shows its upgraded frames.
    std::function<void()> press_upgraded;
    // Level scene: closes "Back" and "WINDOW_SHOP" and resumes the level.
    std::function<void()> close_shop;
    // Main panel: its money label, and its new-trophy marker.
    std::function<void()> refresh_main_panel_money;
    std::function<void()> show_new_trophy_marker;

    // Every callback back to its default.
    void reset();
};

// The one set of hooks, with the defaults on first use.
gScreen_Hooks& screen_hooks();

}  // namespace game
