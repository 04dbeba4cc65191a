// The game's player profile: a new profile's progress, recording results,
// the progress questions of the menus, trophy flags and the copy the options
// window keeps.
#include "game/model/player_flumo.h"

#include "game/model/game_globals.h"
#include "game/model/unlock_switch.h"
#include "player_fixture.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

using namespace game;

// finish sets g_current_level before each call because record_level_result writes into the current
// level's record; scores of 100 * n keep the expected sums easy to compute.
class PlayerFlumoTest : public kix_test::ProfileConfigTest
{
protected:
    // Plays levels first..last in order with the given stars each.
    void finish(gPlayer_Flumo& p, int first, int last, int stars, bool bonuses = false, bool press = false)
    {
        for (int n = first; n <= last; ++n) {
            g_current_level = n;
            p.record_level_result(100 * n, stars, bonuses, press);
        }
    }
};

TEST_F(PlayerFlumoTest, NewProfile)
{
    // A new profile has one record per level, only level 1 unlocked, and every record starts with
    // bonusesUsed set.
    gPlayer_Flumo p(L"Ann");
    EXPECT_EQ(p.level_record_count(), LEVEL_COUNT);
    for (int n = 1; n <= LEVEL_COUNT; ++n) {
        EXPECT_EQ(p.is_level_locked(n), n != 1) << n;
        EXPECT_EQ(p.level_record(n)->id, n);
        EXPECT_TRUE(p.level_record(n)->bonusesUsed);
    }
    EXPECT_EQ(p.reached_levels(), 1);
    EXPECT_TRUE(p.is_world_open(1));
    EXPECT_FALSE(p.is_world_open(2));
    EXPECT_FALSE(p.is_world_open(3));
    EXPECT_EQ(p.world_count(), 3);
    for (int w = 1; w <= 3; ++w)
        EXPECT_EQ(p.world_progress(w), 0);
    // The bonus stock comes from the configuration maxima loaded by the fixture.
    EXPECT_EQ(p.completion_bonuses, kix_test::CONFIG_COMPLETION_MAX);
    EXPECT_EQ(p.destruction_bonuses, kix_test::CONFIG_DESTRUCTION_MAX);
    EXPECT_EQ(p.money, 0);
    EXPECT_FALSE(p.has_new_trophies());
    EXPECT_EQ(p.reached_pack(), 1);
}

TEST_F(PlayerFlumoTest, FinishingLevel15OpensWorld2)
{
    gPlayer_Flumo p(L"Ann");
    // Fourteen levels at 2 stars each leave world 2 closed; only finishing level 15 opens it.
    finish(p, 1, 14, 2);
    EXPECT_FALSE(p.is_world_open(2));
    g_current_level = 15;
    // The return value is the sum of all level scores, 100 + 200 + ... + 1500 = 12000, and the
    // same value is stored in score.
    int total = p.record_level_result(1500, 3, false, false);
    EXPECT_EQ(p.reached_levels(), 16);
    EXPECT_TRUE(p.is_world_open(2));
    EXPECT_FALSE(p.is_world_open(3));
    int expected = 0;
    for (int n = 1; n <= 15; ++n)
        expected += 100 * n;
    EXPECT_EQ(total, expected);
    EXPECT_EQ(p.score, expected);
    EXPECT_EQ(p.total_stars(), 14 * 2 + 3);
    EXPECT_EQ(p.count_two_star_levels(), 14);
    EXPECT_EQ(p.count_three_star_levels(), 1);
    // reached_pack grows with progress: 1 for a new profile, 4 once 16 levels are reached.
    EXPECT_EQ(p.reached_pack(), 4);
}

TEST_F(PlayerFlumoTest, Level45UnlocksNothingFurther)
{
    gPlayer_Flumo p(L"Ann");
    // Finishing the last level creates no 46th record, so reached_levels stays at 45.
    finish(p, 1, 45, 1);
    EXPECT_EQ(p.reached_levels(), 45);
    EXPECT_EQ(p.level_record_count(), 45);
    EXPECT_EQ(p.level_record(46), nullptr);
}

TEST_F(PlayerFlumoTest, ResultsAreReplacedAndFlagsOnlyClear)
{
    gPlayer_Flumo p(L"Ann");
    g_current_level = 1;
    p.record_level_result(500, 3, false, true);
    // The second result replaces the first even though its score and stars are lower.
    p.record_level_result(200, 1, true, true);  // replaced, not compared
    EXPECT_EQ(p.level_score(1), 200);
    EXPECT_EQ(p.level_stars(1), 1);
    // The first false cleared bonusesUsed and the later true does not set it back, while
    // pressUsed, true both times, stays set.
    EXPECT_FALSE(p.level_record(1)->bonusesUsed);  // once clear, never set again
    EXPECT_TRUE(p.level_record(1)->pressUsed);
    // Level numbers without a record, such as 99 and 0, give zero score and stars, and 99 is not
    // reported locked.
    EXPECT_EQ(p.level_score(99), 0);
    EXPECT_EQ(p.level_stars(0), 0);
    EXPECT_FALSE(p.is_level_locked(99));
}

// The freshly unlocked level carries set flags from its creation but has no
// result: it must not count for the bonus and press trophies.
TEST_F(PlayerFlumoTest, BonusAndPressLevelsCountOnlyRecordedResults)
{
    gPlayer_Flumo p(L"Ann");
    EXPECT_EQ(p.count_bonuses_used(), 0);
    EXPECT_EQ(p.count_press_used(), 0);
    g_current_level = 1;
    p.record_level_result(100, 2, true, false);
    // Recording level 1 unlocks level 2, whose record starts with bonusesUsed set, yet the count
    // stays at 1.
    EXPECT_EQ(p.reached_levels(), 2);
    EXPECT_EQ(p.count_bonuses_used(), 1);
    EXPECT_EQ(p.count_press_used(), 0);
    g_current_level = 2;
    p.record_level_result(100, 2, true, true);
    EXPECT_EQ(p.count_bonuses_used(), 2);
    EXPECT_EQ(p.count_press_used(), 1);
}

TEST_F(PlayerFlumoTest, WorldProgressIsStarsOverFifteen)
{
    gPlayer_Flumo p(L"Ann");
    // 14 levels at 3 stars plus 2 for level 15 gives 44 stars, and 44 / 15 rounds down to progress
    // 2; raising level 15 to 3 stars gives 45 and progress 3.
    finish(p, 1, 14, 3);
    g_current_level = 15;
    p.record_level_result(1, 2, false, false);
    EXPECT_EQ(p.world_stars(1), 44);
    EXPECT_EQ(p.world_progress(1), 2);
    p.record_level_result(1, 3, false, false);
    EXPECT_EQ(p.world_progress(1), 3);
    EXPECT_EQ(p.world_progress(2), 0);
}

TEST_F(PlayerFlumoTest, UnlockAllOpensEverything)
{
    gPlayer_Flumo p(L"Ann");
    // The switch overrides the stored records while on; turning it off returns to the real
    // progress of one reached level.
    set_unlock_all_levels(true);
    EXPECT_EQ(p.reached_levels(), 45);
    EXPECT_TRUE(p.is_world_open(3));
    EXPECT_FALSE(p.is_level_locked(45));
    set_unlock_all_levels(false);
    EXPECT_EQ(p.reached_levels(), 1);
}

TEST_F(PlayerFlumoTest, ProfileWithoutRecords)
{
    gPlayer_Flumo p(L"Ann");
    pugi::xml_document doc;
    doc.load_string("<player name='Ann'/>");
    // Loading an element without levels removes every default record, so all counts and sums read
    // zero and even world 1 is closed.
    p.load(doc.document_element());
    EXPECT_EQ(p.level_record_count(), 0);
    EXPECT_EQ(p.reached_levels(), 0);
    EXPECT_EQ(p.world_count(), 0);
    EXPECT_FALSE(p.is_world_open(1));
    EXPECT_EQ(p.world_progress(1), 0);
    EXPECT_EQ(p.total_score(), 0);
    g_current_level = 1;
    // With no record for the current level nothing is stored, and the call returns the current
    // score unchanged.
    EXPECT_EQ(p.record_level_result(10, 3, true, true), p.score);  // nothing to record into
    p.add_collected_coin(1, 1);
    EXPECT_EQ(p.level_record_count(), 0);
}

// Scores come from a file a player can edit; their sums must not wrap.
TEST_F(PlayerFlumoTest, SumsStopAtTheIntRange)
{
    gPlayer_Flumo p(L"Ann");
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string("<player name='Ann'><levels>"
                                "<level lock='false' score='2147483647' stars='2147483647'/>"
                                "<level lock='false' score='2147483647' stars='2147483647'/>"
                                "</levels></player>"));
    // Two records at INT_MAX would overflow an int; the sums clamp at INT_MAX for score and stars
    // alike.
    p.load(doc.document_element());
    EXPECT_EQ(p.total_score(), INT_MAX);
    EXPECT_EQ(p.total_stars(), INT_MAX);
    EXPECT_EQ(p.world_stars(1), INT_MAX);
    // The clamp works downward too: two INT_MIN scores sum to INT_MIN.
    p.level_record(1)->score = INT_MIN;
    p.level_record(2)->score = INT_MIN;
    EXPECT_EQ(p.total_score(), INT_MIN);
}

TEST_F(PlayerFlumoTest, CoinsAreKeptInOrder)
{
    gPlayer_Flumo p(L"Ann");
    g_current_level = 3;
    // Coins are appended to the current level's record in call order; the container is indexed
    // from 1, as at(1) and at(2) show.
    p.add_collected_coin(4, 5);
    p.add_collected_coin(7, 1);
    const auto& coins = p.level_record(3)->coins;
    ASSERT_EQ(coins.size(), 2u);
    EXPECT_EQ(coins.at(1).x, 4);
    EXPECT_EQ(coins.at(2).y, 1);
}

TEST_F(PlayerFlumoTest, NewTrophyFlags)
{
    gPlayer_Flumo p(L"Ann");
    p.flag_new_trophy(TROPHY_PRESS_LEVELS);
    // Only numbers 1..18 are accepted; TROPHY_PRESS_LEVELS is the 18th, as is_new_trophy(18)
    // confirms.
    p.flag_new_trophy(0);   // outside 1..18: ignored
    p.flag_new_trophy(19);  // likewise
    EXPECT_TRUE(p.has_new_trophies());
    EXPECT_TRUE(p.is_new_trophy(18));
    EXPECT_FALSE(p.is_new_trophy(1));
    p.clear_new_trophies();
    EXPECT_FALSE(p.has_new_trophies());
}

TEST_F(PlayerFlumoTest, FirstStartStaysTrueUntilReset)
{
    gPlayer_Flumo p(L"Ann");
    EXPECT_TRUE(p.is_first_start());
    g_current_level = 1;
    p.record_level_result(50, 1, false, false);
    EXPECT_TRUE(p.is_first_start());
    // A recorded result alone does not end the first start; after reset_progress, a nonzero score
    // on level 1 does.
    p.reset_progress();
    p.level_record(1)->score = 5;
    EXPECT_FALSE(p.is_first_start());
}

TEST_F(PlayerFlumoTest, CopyKeepsSettingsAndCountsOnly)
{
    gPlayer_Flumo p(L"Ann");
    p.set_sound_volume(20.0f);
    p.full_screen = false;
    p.money = 7;
    p.score = 8;
    p.completion_bonuses = 9;
    p.destruction_bonuses = 10;
    p.last_comics_showed = 2;
    p.tutorial_completed = true;
    p.trophy_stats[4] = 11;
    p.shop_levels[0] = 3;
    p.flag_new_trophy(2);
    // The copy keeps the name, settings, money, score, bonus stock, comics, tutorial flag and
    // trophy stats, but starts with shop levels at 0, no new-trophy flags and no level records.
    gPlayer_Flumo copy(p);
    EXPECT_EQ(copy.get_name(), L"Ann");
    EXPECT_EQ(copy.get_sound_volume(), 20.0f);
    EXPECT_FALSE(copy.full_screen);
    EXPECT_EQ(copy.money, 7);
    EXPECT_EQ(copy.score, 8);
    EXPECT_EQ(copy.completion_bonuses, 9);
    EXPECT_EQ(copy.destruction_bonuses, 10);
    EXPECT_EQ(copy.last_comics_showed, 2);
    EXPECT_TRUE(copy.tutorial_completed);
    EXPECT_EQ(copy.trophy_stats[4], 11);
    EXPECT_EQ(copy.shop_levels[0], 0);
    EXPECT_FALSE(copy.has_new_trophies());
    EXPECT_EQ(copy.level_record_count(), 0);
}

}  // namespace
