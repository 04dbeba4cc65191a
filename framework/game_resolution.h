// The display resolution the framework lays windows and controls out for:
// the game service's current resolution once the game has a service, else
// the framework's current screen size (tools, tests and examples that run
// without a game service).
// Depends on KC_GAME. Changes nothing.
#pragma once

#include "engine/core/vector2i.h"

namespace KIX_GF {

KIX::KS_VECTOR2I game_resolution();

}  // namespace KIX_GF
