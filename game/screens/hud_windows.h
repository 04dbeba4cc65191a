// Every window class of the level HUD, for the factories that build them.
#pragma once

#include "game/screens/hud_button_completion.h"
#include "game/screens/hud_button_destruction.h"
#include "game/screens/hud_button_pause.h"
#include "game/screens/hud_interface_bottom_panel.h"
#include "game/screens/hud_panel_trophy.h"
#include "game/screens/hud_panel_tutorial.h"
#include "game/screens/hud_panel_water_indicator.h"
#include "game/screens/hud_panel_water_inscription.h"
