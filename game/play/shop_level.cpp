// The current player's shop levels.
#include "game/play/shop_level.h"

#include "game/app/players.h"

namespace game {

int current_shop_level(int item)
{
    const gPlayer_Flumo* player = fGetPlayers()->current;
    if (!player || item < 1 || item > SHOP_ITEM_COUNT)
        return 0;
    return player->shop_levels[static_cast<size_t>(item - 1)];
}

}  // namespace game
