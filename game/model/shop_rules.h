// The shop's rules: how many levels each of the twelve items has, what the
// next level costs (the discount item lowers every price), the bonus caps
// (the capacity item raises them), when an item may be bought, and what one
// purchase changes in the profile. The shop window shows these values and
// calls the purchase; the lasting effects of the item levels are applied by
// the gameplay, which reads the levels from the profile.
//
// Depends on the configuration (levels, values, caps, the purchases
// trophy's condition), the string table (prices) and the profile. Knows
// nothing of windows, the level scene or the main panel: the purchase
// reports what the caller must pass on.
#pragma once

#include <optional>
#include <string>

namespace game {

class gPlayer_Flumo;

enum
{
    SHOP_ITEM_DESTRUCTION_ONE = 1,
    SHOP_ITEM_DESTRUCTION_FILL,
    SHOP_ITEM_COMPLETION_ONE,
    SHOP_ITEM_COMPLETION_FILL,
    SHOP_ITEM_MONEY_CELLS,
    SHOP_ITEM_STAR_TIME,
    SHOP_ITEM_TAPE_SPEED,
    SHOP_ITEM_BONUS_CAPACITY,
    SHOP_ITEM_PRESS,
    SHOP_ITEM_BONUS_PIPES,
    SHOP_ITEM_DISCOUNT,
    SHOP_ITEM_WATER_TIME,
    // The money packs keep their places in the profile's shop levels, but
    // the shop offers none of them: every rule below answers for 1..12 only.
    SHOP_ITEM_MONEY_PACK_1,
    SHOP_ITEM_MONEY_PACK_2,
    SHOP_ITEM_MONEY_PACK_3,
    SHOP_ITEM_MONEY_PACK_4,
};
inline constexpr int SHOP_ITEMS = 12;
// The most levels an item may have, whatever the configuration says.
inline constexpr int SHOP_LEVELS_MAX = 9;

// "shop_item" followed by the number: the front of price and description keys.
std::string shop_item_key(const std::string& number);

// K: the number of levels of item i (0 when the configuration lacks it).
// Held to SHOP_LEVELS_MAX: the window shows a pip per level.
int shop_item_levels(int item);
// L: the level of item i the profile has bought (0 outside 1..12).
int shop_item_level(const gPlayer_Flumo& profile, int item);

// The discount in percent (the discount item bought), else 0.
int shop_discount(const gPlayer_Flumo& profile);
// p lowered by d percent, the reduction truncated toward zero.
int shop_discounted(int price, int discount);
int shop_cap_extra(const gPlayer_Flumo& profile);
int shop_destruction_cap(const gPlayer_Flumo& profile);
int shop_completion_cap(const gPlayer_Flumo& profile);

// The level the next purchase buys: L + 1 but at most K; always 1 for the
// bonus refills.
int shop_next_level(const gPlayer_Flumo& profile, int item);
// The price of level n as the string table writes it; none when the text is
// not a whole number (a missing key among them).
std::optional<int> shop_base_price(int item, int level);
// The discounted price of the next level; none when the item has no
// readable price, which makes it unavailable.
std::optional<int> shop_shown_price(const gPlayer_Flumo& profile, int item);

// The buy button: enabled when the purchase is allowed, visible while a
// level remains to buy.
bool shop_can_buy(const gPlayer_Flumo& profile, int item);
bool shop_buy_visible(const gPlayer_Flumo& profile, int item);

struct gShop_Purchase
{
    bool done = false;            // false: nothing changed
    int charged = 0;              // money taken
    bool trophy_flagged = false;  // the purchases trophy reached its first rank
};

// One purchase of item i: checks the purchase rule again, takes exactly the
// shown price, raises the item's level, applies the immediate effect (the
// bonus refills) and counts the purchase for the trophy (flagging it when
// its first rank is reached). What belongs to the level scene (press frames,
// cool-down, HUD counters) is the caller's.
gShop_Purchase shop_buy(gPlayer_Flumo& profile, int item);

}  // namespace game
