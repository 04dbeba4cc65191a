// The current player's shop levels.
#include "game/play/shop_level.h"

#include "game/app/players.h"
#include "game/screens/shop_rules.h"

namespace game {

int current_shop_level(int item)
{
    const gPlayer_Flumo* player = fGetPlayers()->current;
    return player ? shop_item_level(*player, item) : 0;
}

}  // namespace game
