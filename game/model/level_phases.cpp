/*
 * Defines the shared tutorial flags, both starting cleared.
 */
#include "game/model/level_phases.h"

namespace game {

bool g_tutorial_running = false;
int g_tutorial_pipes_placed = 0;

}  // namespace game
