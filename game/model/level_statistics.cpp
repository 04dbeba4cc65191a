/*
 * Keeps a player's trophy statistics in the profile's trophy_stats, with trophy t at t - 1, and
 * ranks them against the configured conditions trophy_<t>_rank<r>_condition. add raises counted
 * trophies and reports a new rank through on_trophy; set stores summed trophies and flags a rank
 * rise. finish_level turns the water timer into stars and a time score, records the result,
 * refreshes the totals from the profile, then writes a report. Without a player, get gives 0 and
 * add, set and finish_level do nothing.
 */
#include "game/model/level_statistics.h"

#include "game/model/clamped_sum.h"
#include "game/model/config.h"
#include "game/model/level_results.h"
#include "game/model/player_flumo.h"

#include <algorithm>
#include <string>

namespace game {

namespace {

bool valid_trophy(int t) { return t >= 1 && t <= TROPHY_COUNT; }

std::string trophy_key(int t, int r, const char* what)
{
    return "trophy_" + std::to_string(t) + "_rank" + std::to_string(r) + what;
}

bool counted_trophy(int t)
{
    return t == TROPHY_DESTRUCTIONS_USED || t == TROPHY_COMPLETIONS_USED || t == TROPHY_PIPES_CRUSHED ||
           t == TROPHY_PIPES_PLACED || t == TROPHY_SPECIAL_REWARDS;
}

bool summed_trophy(int t)
{
    return t == TROPHY_TOTAL_SCORE || t == TROPHY_TOTAL_STARS || t == TROPHY_THREE_STAR_LEVELS ||
           t == TROPHY_BONUS_LEVELS || t == TROPHY_TWO_STAR_LEVELS || t == TROPHY_PRESS_LEVELS;
}

}  // namespace

int gLevel_Statistics::rank_count(int t)
{
    if (!valid_trophy(t))
        return 0;
    const int k = fGetConfig()->get_int("trophy_" + std::to_string(t) + "_numberOfRanks");
    return std::clamp(k, 0, 3);
}

int gLevel_Statistics::condition(int t, int r)
{
    if (!valid_trophy(t) || r < 1 || r > 3)
        return 0;
    return fGetConfig()->get_int(trophy_key(t, r, "_condition"));
}

int gLevel_Statistics::rank(int t, int value)
{
    // Every trophy reads all three conditions, whatever its rank count says.
    int r = 0;
    // Counts the conditions met in order and stops at the first unmet one: conditions 10, 50 and
    // 100 with a value of 60 give rank 2.
    while (r < 3 && value >= condition(t, r + 1))
        ++r;
    return r;
}

int gLevel_Statistics::get(int t) const { return player && valid_trophy(t) ? player->trophy_stats[t - 1] : 0; }

void gLevel_Statistics::add(int t, int amount)
{
    if (!player || !valid_trophy(t))
        return;
    const int old_value = player->trophy_stats[t - 1];
    // An amount of -1 counts as 1.
    const int new_value = sum_clamped(old_value, amount == -1 ? 1 : amount);
    player->trophy_stats[t - 1] = new_value;
    // Only counted trophies announce a new rank here; the others just store the value.
    if (!counted_trophy(t))
        return;
    const int old_rank = rank(t, old_value);
    const int new_rank = rank(t, new_value);
    if (new_rank <= old_rank)
        return;
    player->flag_new_trophy(t);
    if (on_trophy)
        on_trophy(t, new_rank);
}

void gLevel_Statistics::set(int t, int value)
{
    if (!player || !valid_trophy(t))
        return;
    const int old_value = player->trophy_stats[t - 1];
    player->trophy_stats[t - 1] = value;
    // Only summed trophies are flagged on a rank rise, and no callback runs for them.
    if (summed_trophy(t) && rank(t, value) > rank(t, old_value))
        player->flag_new_trophy(t);
}

void gLevel_Statistics::finish_level(gLevel_Results& results, const gLevel_Finish& finish)
{
    if (!player)
        return;
    // Shop item 6 lengthens both star limits by its configured percent.
    const int percent = shop_upgrade_value(player, 6);
    const float limit3 = star_limit_ms(finish.timeFor3Stars, percent);
    const float limit2 = star_limit_ms(finish.timeFor2Stars, percent);
    results.stars = stars_for(limit2, finish.waterMs);

    // The pack trophies: each names the pack whose last level earns it.
    if (finish.level > 0 && finish.level % 5 == 0) {
        for (int t = TROPHY_PACK_1; t <= TROPHY_PACK_3; ++t) {
            if (get(t) == 0 && condition(t, 1) == finish.level / 5) {
                add(t, 1);
                player->flag_new_trophy(t);
            }
        }
    }

    // Time points go only to two- and three-star results, and are counted against the three-star
    // limit.
    if (results.stars >= 2)
        add_clamped(results.score,
                    time_score(limit3, finish.waterMs, fGetConfig()->get_int("numberOfPointsPerRemainingSecond")));

    // A score equal to the best before the level is recorded too.
    if (results.score >= results.bestScoreBefore)
        player->record_level_result(results.score, results.stars, results.bonusesUsed != 0, results.pressDrops != 0);

    set(TROPHY_TOTAL_SCORE, player->total_score());
    set(TROPHY_TOTAL_STARS, player->total_stars());
    set(TROPHY_THREE_STAR_LEVELS, player->count_three_star_levels());
    set(TROPHY_BONUS_LEVELS, player->count_bonuses_used());
    // The longest flow only ever grows, and set flags nothing for it because it is not a summed
    // trophy.
    if (finish.floodCount > get(TROPHY_LONGEST_FLOW))
        set(TROPHY_LONGEST_FLOW, finish.floodCount);
    set(TROPHY_TWO_STAR_LEVELS, player->count_two_star_levels() + player->count_three_star_levels());
    const int most = get(TROPHY_BONUSES_IN_LEVEL);
    const int needed = condition(TROPHY_BONUSES_IN_LEVEL, 1);
    // The most bonuses used in one level grows only while it is below the first condition. The
    // trophy is flagged once, when a level reaches that condition. The direct write bypasses set,
    // so no rank check runs.
    if (most < needed && results.bonusesUsed > most) {
        player->trophy_stats[TROPHY_BONUSES_IN_LEVEL - 1] = results.bonusesUsed;
        if (results.bonusesUsed >= needed)
            player->flag_new_trophy(TROPHY_BONUSES_IN_LEVEL);
    }
    set(TROPHY_PRESS_LEVELS, player->count_press_used());

    // A set write_report takes the place of the profile's stat file; the clock is passed in whole
    // seconds.
    if (write_report)
        write_report(finish);
    else
        player->write_stat_file(finish.level, finish.completionsUsed, finish.destructionsUsed, finish.pressCrushes,
                                finish.clockMs / 1000);
}

}  // namespace game
