// The level scene's phase codes and bonus modes, read by the field, the HUD
// and the close-up window, and the tutorial flags shared with the tutorial.
#pragma once

namespace game {

inline constexpr int SCENE_PHASE_PLAYING = 0;
inline constexpr int SCENE_PHASE_INTRO = 1;
inline constexpr int SCENE_PHASE_FINISHED = 2;
inline constexpr int SCENE_PHASE_CLOSE_UP = 3;

inline constexpr int BONUS_COMPLETION = 1;
inline constexpr int BONUS_DESTRUCTION = 2;

}  // namespace game

namespace game {

// The tutorial of levels 1 and 2 runs; every use of the tutorial object is
// guarded by it (and by the scene holding one).
extern bool g_tutorial_running;
// Pipes placed by hand since the level (re)started or the tutorial's step 8
// ended.
extern int g_tutorial_pipes_placed;

}  // namespace game
