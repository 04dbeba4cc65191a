// The shop's prices, caps, purchase rule and purchase.
#include "game/model/shop_rules.h"

#include <cctype>
#include <climits>

#include "engine/SERVICE/string_table.h"
#include "framework/strings.h"
#include "game/model/clamped_sum.h"
#include "game/model/config.h"
#include "game/model/player_flumo.h"

#include <algorithm>

namespace game {

namespace {

// Decimal text of a number, used to build configuration and string-table keys.
std::string number(int n) { return std::to_string(n); }

int config_int(const std::string& key) { return fGetConfig()->get_int(key); }

// Items 1 to 4 are the bonus refills; 1 and 2 refill destruction bonuses.
bool is_refill(int item) { return item >= SHOP_ITEM_DESTRUCTION_ONE && item <= SHOP_ITEM_COMPLETION_FILL; }
bool is_destruction_refill(int item) { return item == SHOP_ITEM_DESTRUCTION_ONE || item == SHOP_ITEM_DESTRUCTION_FILL; }
// The money packs (13 and up) fail here, so every rule treats them as unknown.
bool valid_item(int item) { return item >= 1 && item <= SHOP_ITEMS; }

// Digits only, blanks around them allowed; anything else, or a number past
// int, is no price.
std::optional<int> whole_number(const char* text)
{
    if (!text)
        return std::nullopt;
    const char* p = text;
    while (*p == ' ' || *p == '\t')
        ++p;
    if (!std::isdigit(static_cast<unsigned char>(*p)))
        return std::nullopt;
    // The value is tested after each digit, so it never exceeds INT_MAX by more than one step and
    // long long cannot overflow. Examples: " 250\r\n" gives 250; "-5", "12a" and "" give none.
    long long value = 0;
    while (std::isdigit(static_cast<unsigned char>(*p))) {
        value = value * 10 + (*p - '0');
        if (value > INT_MAX)
            return std::nullopt;
        ++p;
    }
    while (*p == ' ' || *p == '\t' || *p == '\r' || *p == '\n')
        ++p;
    if (*p != '\0')
        return std::nullopt;
    return static_cast<int>(value);
}

}  // namespace

std::string shop_item_key(const std::string& n) { return "shop_item" + n; }

int shop_item_levels(int item)
{
    // Only an upper bound is applied; a missing key reads as 0.
    return std::min(config_int("shop_" + number(item) + "_numberOfUpgrades"), SHOP_LEVELS_MAX);
}

int shop_item_level(const gPlayer_Flumo& profile, int item)
{
    return valid_item(item) ? profile.shop_levels[static_cast<size_t>(item - 1)] : 0;
}

int shop_discount(const gPlayer_Flumo& profile)
{
    // Only level exactly 1 of the discount item gives a discount, and its percent comes from the
    // configuration.
    return shop_item_level(profile, SHOP_ITEM_DISCOUNT) == 1 ? config_int("shop_11_upgrade1_value") : 0;
}

int shop_discounted(int price, int discount)
{
    // Done in long long so price times discount cannot overflow. Example: price 250 at 15 percent
    // gives off 37 (3750/100, truncated), so 213.
    const long long off = static_cast<long long>(price) * discount / 100;
    return static_cast<int>(std::clamp<long long>(price - off, INT_MIN, INT_MAX));
}

int shop_cap_extra(const gPlayer_Flumo& profile)
{
    const int level = shop_item_level(profile, SHOP_ITEM_BONUS_CAPACITY);
    // The extra is the configured value of the level bought, not a sum over the levels below it.
    return level >= 1 ? config_int("shop_8_upgrade" + number(level) + "_value") : 0;
}

int shop_destruction_cap(const gPlayer_Flumo& profile)
{
    return sum_clamped(config_int("maximumNumberOfDestructionBonus"), shop_cap_extra(profile));
}

int shop_completion_cap(const gPlayer_Flumo& profile)
{
    return sum_clamped(config_int("maximumNumberOfCompletionBonus"), shop_cap_extra(profile));
}

int shop_next_level(const gPlayer_Flumo& profile, int item)
{
    if (is_refill(item))
        return 1;
    // Example: L 2 with K 3 gives 3. L 3 with K 3 gives 4, which is not below 3, so 3. With K 0
    // the result is 0.
    const int next = sum_clamped(shop_item_level(profile, item), 1);
    const int levels = shop_item_levels(item);
    return next < levels ? next : levels;
}

std::optional<int> shop_base_price(int item, int level)
{
    // Example: item 7, level 2 reads "shop_item7_price2".
    const std::string key = shop_item_key(number(item)) + "_price" + number(level);
    return whole_number(KIX_GF::fGetStrings()->get(key.c_str()));
}

std::optional<int> shop_shown_price(const gPlayer_Flumo& profile, int item)
{
    if (!valid_item(item))
        return std::nullopt;
    const std::optional<int> base = shop_base_price(item, shop_next_level(profile, item));
    if (!base)
        return std::nullopt;
    return shop_discounted(*base, shop_discount(profile));
}

bool shop_can_buy(const gPlayer_Flumo& profile, int item)
{
    const std::optional<int> price = shop_shown_price(profile, item);
    // A missing price or too little money blocks every item, refills included.
    if (!price || *price > profile.money)
        return false;
    if (is_refill(item)) {
        // A count above its cap (the caps are data) is full as well: a
        // refill must never lower it.
        if (is_destruction_refill(item))
            return profile.destruction_bonuses < shop_destruction_cap(profile);
        return profile.completion_bonuses < shop_completion_cap(profile);
    }
    const int levels = shop_item_levels(item);
    // An item whose level count is 0 or less is never blocked by its level.
    return !(levels > 0 && shop_item_level(profile, item) >= levels);
}

bool shop_buy_visible(const gPlayer_Flumo& profile, int item)
{
    const int levels = shop_item_levels(item);
    // Visible while L is below K. An item without configured levels stays visible.
    return shop_item_level(profile, item) < levels || levels < 1;
}

gShop_Purchase shop_buy(gPlayer_Flumo& profile, int item)
{
    gShop_Purchase result;
    if (!shop_can_buy(profile, item))
        return result;
    // The price the window showed, taken before the level changes: buying
    // the discount item costs what it said, not its own lowered price.
    const int price = *shop_shown_price(profile, item);

    const int levels = shop_item_levels(item);
    int& level = profile.shop_levels[static_cast<size_t>(item - 1)];
    // With one level, only the bonus pipes and the discount item go from 0 to 1. With more levels,
    // each purchase adds one until K.
    if (levels == 1 && level == 0 && (item == SHOP_ITEM_BONUS_PIPES || item == SHOP_ITEM_DISCOUNT))
        level = 1;
    else if (levels > 1 && level < levels)
        ++level;
    // The subtraction is done in long long and clamped back into int.
    profile.money =
        static_cast<int>(std::clamp<long long>(static_cast<long long>(profile.money) - price, INT_MIN, INT_MAX));
    result.charged = price;

    // The refills act after the charge. The caps read the capacity item's level, which a refill
    // does not change.
    switch (item) {
    case SHOP_ITEM_DESTRUCTION_ONE:
        if (profile.destruction_bonuses < shop_destruction_cap(profile))
            ++profile.destruction_bonuses;
        break;
    case SHOP_ITEM_DESTRUCTION_FILL:
        // Allowed only while the count is below the cap, so filling only raises it.
        profile.destruction_bonuses = shop_destruction_cap(profile);
        break;
    case SHOP_ITEM_COMPLETION_ONE:
        if (profile.completion_bonuses < shop_completion_cap(profile))
            ++profile.completion_bonuses;
        break;
    case SHOP_ITEM_COMPLETION_FILL:
        profile.completion_bonuses = shop_completion_cap(profile);
        break;
    default:
        break;
    }

    int& purchases = profile.trophy_stats[TROPHY_PURCHASES - 1];
    const int before = purchases;
    purchases = sum_clamped(before, 1);
    const int target = config_int("trophy_15_rank1_condition");
    // Flags only on the purchase that crosses the first rank's condition. Example with target 10:
    // going from 9 to 10 flags, going from 10 to 11 does not.
    if (purchases >= target && before < target) {
        profile.flag_new_trophy(TROPHY_PURCHASES);
        result.trophy_flagged = true;
    }
    result.done = true;
    return result;
}

}  // namespace game
