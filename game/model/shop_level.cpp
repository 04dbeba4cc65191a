// The current player's shop levels.
#include "game/model/shop_level.h"

#include "game/model/players.h"
#include "game/model/shop_rules.h"

namespace game {

int current_shop_level(int item)
{
    const gPlayer_Flumo* player = fGetPlayers()->current;
    return player ? shop_item_level(*player, item) : 0;
}

}  // namespace game
