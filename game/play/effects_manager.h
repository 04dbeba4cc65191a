// game::gEffects_Manager: the keyed effects manager over gEffect (particle
// bursts and explosions), complete to be made and used.
#pragma once

#include "game/play/effect.h"
#include "game/play/keyed_effects.h"
