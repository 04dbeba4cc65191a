// game::gEffects_Manager: the keyed effects manager over gEffect (particle
// bursts and explosions), complete to be made and used.
#pragma once

#include "game/view/effect.h"
#include "game/view/keyed_effects.h"
