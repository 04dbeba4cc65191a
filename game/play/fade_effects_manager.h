// game::gFade_Effects_Manager: the keyed effects manager over gFade_Effect
// (the rising popups of the level screen), complete to be made and used.
#pragma once

#include "game/play/fade_effect.h"
#include "game/play/keyed_effects.h"
