// The money counter.
#include "game/screens/hud_panel_money.h"

#include "game/screens/label_template.h"

namespace game {

void HUD_PANEL_MONEY::set_money(int amount) { fill_label_template(get_gui(), 2, money_template, amount); }

}  // namespace game
