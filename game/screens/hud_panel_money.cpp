// The money counter.
#include "game/screens/hud_panel_money.h"

#include "game/screens/window_controls.h"

namespace game {

void HUD_PANEL_MONEY::set_money(int amount) { fill_label_numbers(*this, 2, {amount}); }

}  // namespace game
