// One level's record in a player profile, as players.xml holds it.
#include "game/model/level_progress.h"

#include "framework/player.h"
#include "framework/xml_values.h"

namespace game {

using KIX_GF::xml_bool;
using KIX_GF::xml_bool_text;
using KIX_GF::xml_int;

// Overwrites every field. A missing attribute reads 0 or false, so lock, bonusesUsed and pressUsed
// lose their true defaults.
void gLevel_Progress::load(const pugi::xml_node& element)
{
    id = xml_int(element.attribute("id"));
    lock = xml_bool(element.attribute("lock"));
    score = xml_int(element.attribute("score"));
    stars = xml_int(element.attribute("stars"));
    bonusesUsed = xml_bool(element.attribute("bonusesUsed"));
    pressUsed = xml_bool(element.attribute("pressUsed"));
    coins.clear();
    int index = 1;
    // Coins are renumbered 1, 2, 3 ... in document order, whatever indexes they had when they were
    // saved.
    for (pugi::xml_node coin = element.child("coin"); coin; coin = coin.next_sibling("coin"))
        coins[index++] = gCoin_Cell{xml_int(coin.attribute("x")), xml_int(coin.attribute("y"))};
}

void gLevel_Progress::save(pugi::xml_node element) const
{
    element.append_attribute("id") = id;
    element.append_attribute("lock") = xml_bool_text(lock);
    element.append_attribute("score") = score;
    element.append_attribute("stars") = stars;
    element.append_attribute("bonusesUsed") = xml_bool_text(bonusesUsed);
    element.append_attribute("pressUsed") = xml_bool_text(pressUsed);
    // Writes coins in index order from 1 up to the map's size and skips any index the map lacks,
    // so load reads them back in the same order.
    for (int index = 1; index <= static_cast<int>(coins.size()); ++index) {
        auto found = coins.find(index);
        if (found == coins.end())
            continue;
        pugi::xml_node coin = element.append_child("coin");
        coin.append_attribute("x") = found->second.x;
        coin.append_attribute("y") = found->second.y;
    }
}

}  // namespace game
