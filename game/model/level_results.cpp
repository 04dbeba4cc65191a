#include "game/model/level_results.h"

#include "framework/xml_values.h"
#include "game/model/config.h"
#include "game/model/player_flumo.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <string>

namespace game {

int shop_upgrade_value(const gPlayer_Flumo* player, int item)
{
    if (!player || item < 1 || item > SHOP_ITEM_COUNT)
        return 0;
    const int level = player->shop_levels[item - 1];
    if (level <= 0)
        return 0;
    return fGetConfig()->get_int("shop_" + std::to_string(item) + "_upgrade" + std::to_string(level) + "_value");
}

float star_limit_ms(int seconds, int percent)
{
    const double f = percent / 100.0;
    const double base = static_cast<double>(seconds) * 1000.0;
    return static_cast<float>(f * base + base);
}

int stars_for(float two_star_limit_ms, int water_ms)
{
    if (two_star_limit_ms > static_cast<float>(water_ms))
        return 3;
    if (2.0f * two_star_limit_ms > static_cast<float>(water_ms))
        return 2;
    return 1;
}

int time_score(float three_star_limit_ms, int water_ms, int points_per_second)
{
    const long double left = (static_cast<long double>(three_star_limit_ms) - water_ms) / 1000.0L;
    // Limits and points come from data: NaN gives nothing, and the product
    // stops at the int range instead of converting out of it.
    if (!(left >= 1.0L))
        return 0;
    const long double points = std::trunc(std::min(left, 1e12L)) * points_per_second;
    return static_cast<int>(std::clamp<long double>(points, INT_MIN, INT_MAX));
}

int water_timer_step(float frame_seconds, float speed, int slow_percent)
{
    // Checked conversions: a speed or frame step no level or clock should
    // give still makes a number, never an undefined one.
    int step = KIX_GF::float_to_int(1000.0f * frame_seconds * speed);
    if (slow_percent != 0)
        step = KIX_GF::float_to_int(static_cast<float>(step + step * (slow_percent / -100.0)));
    return step;
}

}  // namespace game
