// The pacing model: its percentiles and star times, and the rule the
// generated levels keep: a competent player without shop upgrades earns
// three stars in at least half of its runs, and never trivially (its median
// finish lies above half the three-star time). The sample is played on
// other tapes than the ones levelgen set the star times on.
#include "pace_table.h"

#include "game/model/game_globals.h"
#include "game/model/level_description.h"
#include "tests/tools/shipped_levels_fixture.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using namespace game;

TEST(PacingTable, PercentilesAndStarTimes)
{
    const std::vector<double> sorted = {10, 20, 30, 40, 50};
    const std::pair<double, double> marks[] = {{0.0, 10}, {0.25, 20}, {0.5, 30}, {0.6, 34}, {1.0, 50}, {1.5, 50}};
    for (const auto& [share, expected] : marks)
        EXPECT_DOUBLE_EQ(pacing::percentile(sorted, share), expected) << share;
    EXPECT_DOUBLE_EQ(pacing::percentile({}, 0.5), 0.0);

    struct CASE
    {
        std::vector<double> finishes;
        double share;
        int water, three;
    };
    const CASE cases[] = {
        {{40, 52, 60, 71, 90}, 0.75, 55, 75},        // quarter mark 52 -> 55, three-quarter 71 -> 75
        {{60, 61, 61, 62, 62}, 0.75, 65, 75},        // a narrow spread still leaves ten seconds
        {{100, 200, 300, 400, 500}, 0.5, 200, 330},  // a tenth past the median at least
        {{50, 60, 70, 80, 400}, 0.9, 60, 110},       // a long tail is cut at 1.6 times the median
    };
    for (const CASE& c : cases) {
        pacing::LEVEL_PACE pace;
        pace.finishes = c.finishes;
        pace.p25 = pacing::percentile(c.finishes, 0.25);
        pace.median = pacing::percentile(c.finishes, 0.5);
        int water = 0, three = 0;
        pacing::star_times_for(pace, c.share, water, three);
        EXPECT_EQ(water, c.water);
        EXPECT_EQ(three, c.three);
    }
}

class PacedLevels : public kix_test::ShippedLevelsTest
{};

TEST_F(PacedLevels, CompetentPlayEarnsThreeStarsInHalfTheRunsButNotTrivially)
{
    for (int n : {1, 2, 6, 11, 15, 17, 22, 27, 30, 33, 38, 41, 45}) {
        gLevel_Description level;
        ASSERT_TRUE(level.load(n)) << "level " << n;
        g_current_level = n;
        const pacing::LEVEL_PACE pace = pacing::measure_level(n, level.data(), solution(n), 16, 7001);
        EXPECT_EQ(pace.unsolved, 0) << "level " << n;
        EXPECT_GE(pace.share3, 0.5) << "level " << n << ": three stars in " << pace.share3 * 100 << " % of the runs";
        EXPECT_GT(pace.median, 0.5 * level.data().timeFor2Stars)
            << "level " << n << ": the median finish " << pace.median << " s is under half the three-star time";
        EXPECT_LT(level.data().timeFor3Stars, level.data().timeFor2Stars) << "level " << n;
    }
}

// Star times follow the fastest route a player can lay: levelgen searched
// each level for its shortest route, and the faster of that and the
// designed route is the solution. On every level neither route is trivial:
// even the fastest of a few runs, calling each next piece, takes more than
// half the three-star time; and the solution lays no more cells than the
// designed route.
TEST_F(PacedLevels, NoRouteFinishesInHalfItsThreeStarTime)
{
    for (int n = 1; n <= 45; ++n) {
        gLevel_Description level;
        ASSERT_TRUE(level.load(n)) << "level " << n;
        g_current_level = n;
        const gLevel_Solution routes[] = {solution(n), solution(n, true)};
        EXPECT_LE(pacing::cells_laid(routes[0]), pacing::cells_laid(routes[1])) << "level " << n;
        for (const gLevel_Solution& route : routes) {
            const pacing::LEVEL_PACE pace = pacing::measure_level(n, level.data(), route, 4, 5001);
            ASSERT_EQ(pace.unsolved, 0) << "level " << n;
            EXPECT_GT(pace.finishes.front(), 0.5 * level.data().timeFor2Stars)
                << "level " << n << ": a run of " << pacing::cells_laid(route) << " cells finished in "
                << pace.finishes.front() << " s, three stars below " << level.data().timeFor2Stars << " s";
        }
    }
}

// Star times are set alike on every level: three stars end a little past
// the point where the water starts (the competent player's quarter mark),
// never far past it because a few slow tapes straggle on the rare pieces a
// route lays (levelgen makes another field then).
TEST_F(PacedLevels, ThreeStarsEndSoonAfterTheWaterStartsOnEveryLevel)
{
    for (int n = 1; n <= 45; ++n) {
        gLevel_Description level;
        ASSERT_TRUE(level.load(n)) << "level " << n;
        const gLevel_Data& d = level.data();
        EXPECT_LE(d.timeFor2Stars, 1.35 * d.timeFor3Stars)
            << "level " << n << ": the water starts at " << d.timeFor3Stars << " s, three stars end at "
            << d.timeFor2Stars << " s";
    }
}

// A player who never presses the call button waits out every delay of the
// tape: the same route takes him longer, and he never calls.
TEST_F(PacedLevels, WithoutTheCallButtonTheSameRouteTakesLonger)
{
    for (int n : {6, 20, 40}) {
        gLevel_Description level;
        ASSERT_TRUE(level.load(n));
        g_current_level = n;
        pacing::PLAYER_PACE waiting;
        waiting.calls = false;
        EXPECT_EQ(pacing::play_level(level.data(), solution(n), 77, waiting).calls, 0) << "level " << n;
        const double calling = pacing::measure_level(n, level.data(), solution(n), 4, 3001).median;
        const double not_calling = pacing::measure_level(n, level.data(), solution(n), 4, 3001, waiting).median;
        EXPECT_GT(not_calling, calling) << "level " << n;
    }
}

// The tape of a world brings only types some route of that world lays.
TEST_F(PacedLevels, NoWorldTapeBringsATypeTheWorldNeverLays)
{
    for (int world = 0; world < 3; ++world) {
        std::set<int> laid, offered;
        for (int n = world * 15 + 1; n <= world * 15 + 15; ++n) {
            gLevel_Description level;
            ASSERT_TRUE(level.load(n));
            for (bool designed : {false, true})
                for (const gSolution_Move& m : solution(n, designed).moves)
                    if (m.kind == MOVE_PLACE)
                        laid.insert(m.type);
            for (const auto& [type, on] : level.data().availablePipes)
                if (on)
                    offered.insert(type);
        }
        for (int type : offered)
            EXPECT_TRUE(laid.count(type)) << "world " << world + 1 << " offers pipe " << type;
    }
}

}  // namespace
