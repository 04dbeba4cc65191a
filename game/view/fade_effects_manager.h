// game::gFade_Effects_Manager: the keyed effects manager over gFade_Effect
// (the rising popups of the level screen), complete to be made and used.
#pragma once

#include "game/view/fade_effect.h"
#include "game/view/keyed_effects.h"
