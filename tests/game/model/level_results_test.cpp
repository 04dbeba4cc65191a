// The results of a solved level: stars at their boundaries, the time score,
// the water timer's step, the statistics with their ranks, rewards and
// flags, and the end-of-level pass over the profile.
#include "tests/game/model/results_fixture.h"

#include "game/model/level_results.h"
#include "game/model/level_statistics.h"

#include <utility>
#include <vector>

namespace {

using namespace game;
using results_test::ResultsTest;

TEST(LevelResults, StarsAtTheBoundaries)
{
    // A two-star time of 300 s with no upgrade gives a limit of 300000 ms. Under the limit gives 3
    // stars, under twice the limit gives 2, and from 600000 ms on gives 1.
    const float l2 = star_limit_ms(300, 0);
    const struct
    {
        int water_ms, stars;
    } cases[] = {{0, 3}, {299999, 3}, {300000, 2}, {599999, 2}, {600000, 1}, {10000000, 1}};
    for (const auto& c : cases)
        EXPECT_EQ(stars_for(l2, c.water_ms), c.stars) << c.water_ms;
    // The star-time upgrade lengthens the limit: 20 percent of 300 s is 360 s.
    EXPECT_EQ(star_limit_ms(300, 20), 360000.0f);
    EXPECT_EQ(stars_for(star_limit_ms(300, 20), 359999), 3);
    // A limit of 0 never divides: every timer gets one star.
    EXPECT_EQ(stars_for(star_limit_ms(0, 0), 0), 1);
}

TEST(LevelResults, TimeScoreCountsWholeSecondsLeft)
{
    const float l3 = star_limit_ms(150, 0);
    // 150000 - 100500 = 49500 ms left is 49 whole seconds, and 49 times 10 points gives 490. The
    // result is 0 from the limit on, with a zero limit, or with zero points per second.
    EXPECT_EQ(time_score(l3, 100500, 10), 490);  // 49.5 s left, truncated
    EXPECT_EQ(time_score(l3, 150000, 10), 0);
    EXPECT_EQ(time_score(l3, 170000, 10), 0);  // after the water started
    EXPECT_EQ(time_score(star_limit_ms(0, 0), 0, 10), 0);
    EXPECT_EQ(time_score(l3, 0, 0), 0);
}

TEST(LevelResults, WaterTimerStepWithTheShopSlowdown)
{
    // The step is in milliseconds: 0.016 s is 16 ms. 0.1 s with a 25 percent slowdown is 75, and
    // speed 2 doubles 100 to 200.
    EXPECT_EQ(water_timer_step(0.016f, 1.0f, 0), 16);
    EXPECT_EQ(water_timer_step(0.1f, 1.0f, 25), 75);
    EXPECT_EQ(water_timer_step(0.1f, 2.0f, 0), 200);
    EXPECT_EQ(water_timer_step(0.0f, 1.0f, 25), 0);
}

TEST_F(ResultsTest, RankCountsLeadingConditionsAndClampsTheRankCount)
{
    // Under the test configuration the conditions for this trophy are 1, 3 and 6, so the rank is
    // the number of those reached: 5 gives 2 and 1000 gives 3.
    const std::vector<std::pair<int, int>> ranks = {{0, 0}, {1, 1}, {2, 1}, {3, 2}, {5, 2}, {6, 3}, {1000, 3}};
    for (auto [value, rank] : ranks)
        EXPECT_EQ(gLevel_Statistics::rank(TROPHY_PIPES_PLACED, value), rank) << value;
    // Missing conditions read 0 and so are met by any value from 0.
    EXPECT_EQ(gLevel_Statistics::rank(TROPHY_PACK_1, 0), 0);
    EXPECT_EQ(gLevel_Statistics::rank(TROPHY_PACK_1, 1), 3);
    EXPECT_EQ(gLevel_Statistics::rank_count(TROPHY_PIPES_PLACED), 3);
    // Trophy numbers 0 and 19 lie outside the list and have no ranks. A condition past the rank
    // count, such as index 4, reads 0.
    EXPECT_EQ(gLevel_Statistics::rank_count(0), 0);
    EXPECT_EQ(gLevel_Statistics::rank_count(19), 0);
    EXPECT_EQ(gLevel_Statistics::condition(TROPHY_PIPES_PLACED, 4), 0);
}

struct OddRanks : ResultsTest
{
    // Trophy 4 asks for 7 ranks and trophy 5 for -2; the counts are clamped to 3 and 0.
    std::string extra_config() override
    {
        return "<trophy_4_numberOfRanks text='7'/><trophy_5_numberOfRanks text='-2'/>";
    }
};

TEST_F(OddRanks, RankCountFromTheConfigurationIsClamped)
{
    EXPECT_EQ(gLevel_Statistics::rank_count(4), 3);
    EXPECT_EQ(gLevel_Statistics::rank_count(5), 0);
}

TEST_F(ResultsTest, CountedTrophiesFlagPayAndShowOnEveryRankRise)
{
    gLevel_Statistics stats(player.get());
    std::vector<std::pair<int, int>> shown;
    stats.on_trophy = [&](int t, int r) { shown.emplace_back(t, r); };
    // The five trophies share one profile and statistics object. Each reaches rank 1 at count 1
    // and rank 2 at count 3, and each rise shows once and flags the trophy as new.
    for (int t : {TROPHY_DESTRUCTIONS_USED, TROPHY_COMPLETIONS_USED, TROPHY_PIPES_CRUSHED, TROPHY_PIPES_PLACED,
                  TROPHY_SPECIAL_REWARDS}) {
        shown.clear();
        stats.add(t, 1);   // 1: rank 1
        stats.add(t, -1);  // 2: still rank 1 (-1 counts as one)
        stats.add(t, 1);   // 3: rank 2
        EXPECT_EQ(stat(t), 3);
        EXPECT_TRUE(player->is_new_trophy(t));
        EXPECT_EQ(shown, (std::vector<std::pair<int, int>>{{t, 1}, {t, 2}})) << t;
    }
    // Jumping over two conditions shows the higher rank once.
    shown.clear();
    gPlayer_Flumo other(L"other");
    gLevel_Statistics jump(&other);
    jump.on_trophy = stats.on_trophy;
    jump.add(TROPHY_PIPES_PLACED, 4);
    EXPECT_EQ(shown, (std::vector<std::pair<int, int>>{{TROPHY_PIPES_PLACED, 2}}));
}

TEST_F(ResultsTest, OtherTrophiesCountWithoutAPopup)
{
    gLevel_Statistics stats(player.get());
    int popups = 0;
    stats.on_trophy = [&](int, int) { ++popups; };
    // These two trophies are counted and set, but never flagged or shown.
    stats.add(TROPHY_CELLS_DESTROYED, 10);
    stats.set(TROPHY_LONGEST_FLOW, 10);
    EXPECT_EQ(stat(TROPHY_CELLS_DESTROYED), 10);
    EXPECT_FALSE(player->is_new_trophy(TROPHY_CELLS_DESTROYED));
    EXPECT_FALSE(player->is_new_trophy(TROPHY_LONGEST_FLOW));
    // A summed trophy is flagged on a rank rise but never pays or shows.
    stats.set(TROPHY_TOTAL_SCORE, 6);
    EXPECT_TRUE(player->is_new_trophy(TROPHY_TOTAL_SCORE));
    player->clear_new_trophies();
    stats.set(TROPHY_TOTAL_SCORE, 7);
    EXPECT_FALSE(player->is_new_trophy(TROPHY_TOTAL_SCORE));
    EXPECT_EQ(popups, 0);
}

TEST_F(ResultsTest, TrophyNumbersOutsideTheListDoNothing)
{
    gLevel_Statistics stats(player.get());
    const auto before = player->trophy_stats;
    // Each out-of-range number is tried with both add and set. The profile's statistics must not
    // change and get must read 0.
    for (int t : {0, -1, 19, 1000}) {
        stats.add(t, 1);
        stats.set(t, 5);
        EXPECT_EQ(stats.get(t), 0);
    }
    EXPECT_EQ(player->trophy_stats, before);
    gLevel_Statistics none(nullptr);
    none.add(TROPHY_PIPES_PLACED, 1);  // no profile: nothing to count
}

struct FinishCase
{
    // The fields are the water time, the score before finishing, the best score before, and the
    // expected stars and final score.
    int water_ms, start_score, best_before, stars, score;
};

TEST_F(ResultsTest, FinishLevelStarsScoreAndRecord)
{
    // t3 150 s, t2 300 s, 10 points a second.
    const FinishCase cases[] = {
        {100500, 50, 0, 3, 50 + 490},  // 49 whole seconds left
        {200000, 50, 0, 3, 50},        // 3 stars, but the water has started
        {450000, 50, 0, 2, 50},        // 2 stars, nothing left
        {700000, 50, 0, 1, 50},        // 1 star adds nothing
        {100500, 50, 1000, 3, 540},    // below the best: record kept
    };
    for (const FinishCase& c : cases) {
        // A fresh profile for each case keeps one case's recorded score out of the next.
        player = std::make_unique<gPlayer_Flumo>(L"p");
        gLevel_Statistics stats(player.get());
        int reports = 0;
        stats.write_report = [&](const gLevel_Finish&) { ++reports; };
        gLevel_Results results;
        results.score = c.start_score;
        results.bestScoreBefore = c.best_before;
        gLevel_Finish finish;
        finish.level = 1;
        finish.timeFor3Stars = 150;
        finish.timeFor2Stars = 300;
        finish.waterMs = c.water_ms;
        stats.finish_level(results, finish);
        EXPECT_EQ(results.stars, c.stars) << c.water_ms;
        EXPECT_EQ(results.score, c.score) << c.water_ms;
        // The score is recorded only when the final score is at least the earlier best. In the
        // last case 540 is below 1000, so the level still reads 0 score and 0 stars.
        const bool recorded = c.score >= c.best_before;
        EXPECT_EQ(player->level_score(1), recorded ? c.score : 0) << c.water_ms;
        EXPECT_EQ(player->level_stars(1), recorded ? c.stars : 0) << c.water_ms;
        EXPECT_EQ(reports, 1);  // the statistics and the report are written either way
        EXPECT_EQ(stat(TROPHY_TOTAL_SCORE), player->total_score());
    }
}

TEST_F(ResultsTest, PackTrophiesReadTheirConditionAsAPackNumber)
{
    gLevel_Statistics stats(player.get());
    stats.write_report = [](const gLevel_Finish&) {};
    const struct
    {
        int level;
        int pack2;
    } cases[] = {{9, 0}, {10, 1}, {11, 1}, {10, 1}};  // level 10 closes pack 2; a second time adds nothing
    for (const auto& c : cases) {
        // Level 9 leaves pack 2 unchanged, and finishing level 10 sets it to 1. Level 11 and a
        // second level 10 keep it at 1, and the other pack trophies stay 0.
        g_current_level = c.level;
        gLevel_Results results;
        gLevel_Finish finish;
        finish.level = c.level;
        finish.timeFor3Stars = 150;
        finish.timeFor2Stars = 300;
        stats.finish_level(results, finish);
        EXPECT_EQ(stat(TROPHY_PACK_2), c.pack2) << c.level;
        EXPECT_EQ(stat(TROPHY_PACK_1), 0);
        EXPECT_EQ(stat(TROPHY_PACK_3), 0);
    }
    EXPECT_TRUE(player->is_new_trophy(TROPHY_PACK_2));
}

TEST_F(ResultsTest, BonusesInOneLevelStopOnceTheConditionIsMet)
{
    gLevel_Statistics stats(player.get());
    stats.write_report = [](const gLevel_Finish&) {};
    // The statistic starts at 3. A level's bonus count raises it only when higher (4, then 6,
    // which sets the flag), and after that 9 no longer moves it.
    player->trophy_stats[TROPHY_BONUSES_IN_LEVEL - 1] = 3;
    const struct
    {
        int bonuses, statistic;
        bool flagged;
    } cases[] = {{4, 4, false}, {2, 4, false}, {6, 6, true}, {9, 6, true}};
    for (const auto& c : cases) {
        gLevel_Results results;
        results.bonusesUsed = c.bonuses;
        gLevel_Finish finish;
        finish.level = 1;
        finish.timeFor3Stars = 150;
        finish.timeFor2Stars = 300;
        stats.finish_level(results, finish);
        EXPECT_EQ(stat(TROPHY_BONUSES_IN_LEVEL), c.statistic) << c.bonuses;
        EXPECT_EQ(player->is_new_trophy(TROPHY_BONUSES_IN_LEVEL), c.flagged) << c.bonuses;
    }
}

TEST_F(ResultsTest, LongestFlowOnlyGrowsAndShopValuesFollowTheLevelBought)
{
    gLevel_Statistics stats(player.get());
    stats.write_report = [](const gLevel_Finish&) {};
    // The statistic keeps the largest flood count seen, so 3 after 7 leaves 7.
    for (auto [flood, expected] : std::vector<std::pair<int, int>>{{7, 7}, {3, 7}, {9, 9}}) {
        gLevel_Results results;
        gLevel_Finish finish;
        finish.level = 1;
        finish.timeFor3Stars = 150;
        finish.timeFor2Stars = 300;
        finish.floodCount = flood;
        stats.finish_level(results, finish);
        EXPECT_EQ(stat(TROPHY_LONGEST_FLOW), expected);
    }
    // Item n reads shop_levels[n - 1]: item 6 bought once gives 20, and item 8 at level 2 gives 2.
    // Items 0 and 17 and a null profile give 0.
    EXPECT_EQ(shop_upgrade_value(player.get(), 6), 0);
    player->shop_levels[5] = 1;
    EXPECT_EQ(shop_upgrade_value(player.get(), 6), 20);
    player->shop_levels[7] = 2;
    EXPECT_EQ(shop_upgrade_value(player.get(), 8), 2);
    EXPECT_EQ(shop_upgrade_value(player.get(), 0), 0);
    EXPECT_EQ(shop_upgrade_value(player.get(), 17), 0);
    EXPECT_EQ(shop_upgrade_value(nullptr, 6), 0);
}

}  // namespace
