// The level of a shop item that the current player has bought: what the
// tape and the press ask before they apply an upgrade.
// Depends on the players registry and the shop's rules. 0 without a
// current profile or for an item the shop does not sell.
#pragma once

namespace game {

int current_shop_level(int item);

}  // namespace game
