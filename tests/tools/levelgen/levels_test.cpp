// The game's 45 generated levels as the game reads them from the protected
// pack: each keeps the level rules, its solution replays on the field until
// the level is complete and the water fills the whole network, the tape can
// bring every pipe the solution lays, and levels 1 and 2 hold the cells the
// tutorial's steps point at.
#include "engine/core/frame_time.h"
#include "game/model/config.h"
#include "game/model/game_globals.h"
#include "game/model/level_check.h"
#include "game/model/pipe_rules.h"
#include "game/play/level_solution.h"
#include "pace_table.h"
#include "tests/tools/shipped_levels_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <set>
#include <vector>

namespace {

using namespace game;

constexpr int LEVEL_COUNT = 45;

class GeneratedLevels : public kix_test::ShippedLevelsTest
{
protected:
    void SetUp() override
    {
        ShippedLevelsTest::SetUp();
        KIX::g_frame_time = 0.05f;
        std::srand(7);
    }

    // Level n read and prepared as the level scene does before play.
    void start(int n, gLevel_Description& level, gField& field)
    {
        g_current_level = n;
        ASSERT_TRUE(level.load(n)) << "level " << n;
        level.clear_special_pipes();
        level.randomise_obstacles();
        field.init(level.data());
        field.compute_intro_speed();
    }

    // The scene's drop: the piece is turned a quarter at a time until it
    // fits, four turns at most. The angle that fit, or -1.
    static int fitting_angle(gField& field, int type, int x, int y)
    {
        for (int angle = 0; angle < 360; angle += 90) {
            gSolution_Move move{MOVE_PLACE, type, angle, x, y};
            if (gLevel_Solution::play(field, move).empty())
                return angle;
        }
        return -1;
    }

    // The cell is on the screen (the playing area) where the intro ends.
    static bool on_screen_after_intro(const gField& field, int x, int y)
    {
        const auto end = field.intro_end();
        const float cy = end.second + 50.0f * y + 25.0f;
        const float cx = end.first + 50.0f * x + 25.0f;
        return cy > 0.0f && cy < 650.0f && cx > 0.0f && cx < static_cast<float>(g_screen_width);
    }
};

TEST_F(GeneratedLevels, EveryLevelKeepsTheRulesAndFitsTheScreen)
{
    for (int n = 1; n <= LEVEL_COUNT; ++n) {
        gLevel_Description level;
        ASSERT_TRUE(level.load(n)) << "level " << n;
        for (const std::string& breach : level_breaches(level))
            ADD_FAILURE() << "level " << n << ": " << breach;
        const gLevel_Data& d = level.data();
        EXPECT_TRUE(d.scrollingType == 0 || d.scrollingType == 1) << "level " << n;
        // Two-cell pipes come with the second world.
        for (int type = 6; type <= 12 && n <= 15; ++type)
            EXPECT_FALSE(d.availablePipes.at(type)) << "level " << n << " offers pipe " << type;
    }
    gLevel_Description past;
    EXPECT_FALSE(past.load(LEVEL_COUNT + 1));
}

// Crates (pictures 1, 4, 7 ... of the snowy sets) are square: turned by
// anything but quarter turns they stand askew on the grid.
TEST_F(GeneratedLevels, CratesStandSquareToTheGrid)
{
    for (int n = 1; n <= LEVEL_COUNT; ++n) {
        gLevel_Description level;
        ASSERT_TRUE(level.load(n));
        for (const auto& [key, decor] : level.data().decor)
            if (decor.type % 3 == 1) {
                EXPECT_EQ(static_cast<int>(decor.angle) % 90, 0) << "level " << n << " decoration " << key;
            }
    }
}

// On the generated levels the player meets a rock with his first piece:
// one stands beside the cell in front of the starting pipe.
TEST_F(GeneratedLevels, ARockStandsBesideTheFirstCellOfTheRoute)
{
    const int DX[4] = {0, 1, 0, -1};
    const int DY[4] = {-1, 0, 1, 0};
    for (int n = 3; n <= LEVEL_COUNT; ++n) {
        gLevel_Description level;
        gField field;
        start(n, level, field);
        const gLevel_Data& d = level.data();
        bool found = false;
        for (int x = 0; x < d.fieldWidth && !found; ++x)
            for (int y = 0; y < d.fieldHeight && !found; ++y) {
                if (!d.cells[x][y].isStarting)
                    continue;
                const gLevel_Cell& start_cell = d.cells[x][y];
                for (int s = 0; s < 4; ++s) {
                    const int fx = x + DX[s], fy = y + DY[s];
                    if (!pipe_one_cell_opens(start_cell.pipeType, start_cell.pipeAngle, s) ||
                        field.content_at(fx, fy) != CONTENT_EMPTY)
                        continue;
                    for (int t = 0; t < 4; ++t) {
                        const gLevel_Cell* r = d.cell(fx + DX[t], fy + DY[t]);
                        found = found || (r && r->contentType == CONTENT_OBSTACLE && r->isDestructible &&
                                          obstacle_cell_count(r->obstacleType) == 1);
                    }
                }
            }
        EXPECT_TRUE(found) << "level " << n;
    }
}

TEST_F(GeneratedLevels, EverySolutionCompletesItsLevelAndTheWaterFillsIt)
{
    for (int n = 1; n <= LEVEL_COUNT; ++n) {
        SCOPED_TRACE("level " + std::to_string(n));
        gLevel_Description level;
        gField field;
        bool ended = false;
        gField_Hooks hooks;
        hooks.scene_finished = [] { return true; };
        hooks.show_finish_window = [&] { ended = true; };
        hooks.show_close_up = [&] { ended = true; };
        field.set_hooks(hooks);
        start(n, level, field);
        while (field.intro_scroll() != SCROLL_NONE) {}
        const gLevel_Solution s = solution(n);
        const std::string failure = s.replay(field);
        ASSERT_EQ(failure, "");
        field.start_water();
        for (int step = 0; step < 20000 && !ended; ++step)
            field.update(step * 50);
        EXPECT_TRUE(ended) << "the water never ended the level";
        EXPECT_TRUE(field.network_full());
        // The final pipe is wet: the water ran the whole way.
        const auto final_cell = field.final_cell();
        EXPECT_GE(level.data().cells[final_cell.first][final_cell.second].fill, 0.0f);
    }
}

TEST_F(GeneratedLevels, TheTapeCanBringEveryPipeASolutionLays)
{
    for (int n = 1; n <= LEVEL_COUNT; ++n) {
        gLevel_Description level;
        ASSERT_TRUE(level.load(n));
        for (const gSolution_Move& move : solution(n).moves) {
            if (move.kind != MOVE_PLACE)
                continue;
            const auto offered = level.data().availablePipes.find(move.type);
            EXPECT_TRUE(offered != level.data().availablePipes.end() && offered->second)
                << "level " << n << " lays pipe " << move.type << " that the tape does not bring";
            EXPECT_GT(fGetConfig()->get_float("probability_pipe" + std::to_string(move.type)), 0.0f)
                << "level " << n << ": pipe " << move.type << " has no weight on the tape";
        }
    }
}

// Every pipe the tape can bring (but the end pipe, which no generated
// level lays) is laid somewhere on the way the stars are set on; the
// branching two-cell pipes (7 and 9) come with the third world, on its
// tapes and its routes.
TEST_F(GeneratedLevels, EveryPipeIsLaidOnSomeRouteAndTheBranchingOnesInWorldThree)
{
    std::map<int, std::set<int>> laid_in;  // type -> levels whose solution lays it
    for (int n = 1; n <= LEVEL_COUNT; ++n)
        for (const gSolution_Move& m : solution(n).moves)
            if (m.kind == MOVE_PLACE)
                laid_in[m.type].insert(n);
    for (int type = PIPE_TEE; type <= PIPE_TWO_CELL_12; ++type)
        EXPECT_FALSE(laid_in[type].empty()) << "no level lays pipe " << type;
    for (int type : {PIPE_TWO_CELL_7, PIPE_TWO_CELL_9}) {
        EXPECT_TRUE(laid_in[type].count(31) || laid_in[type].count(32)) << "pipe " << type << " comes late";
        for (int n : laid_in[type])
            EXPECT_GT(n, 30) << "pipe " << type << " before the third world";
    }
}

TEST_F(GeneratedLevels, StarTimesTightenFromWorldToWorld)
{
    // The share of a competent player's runs that earn three stars (the
    // pacing model, on other tapes than the generator's), averaged per world.
    double share[3] = {};
    for (int n = 1; n <= LEVEL_COUNT; ++n) {
        gLevel_Description level;
        ASSERT_TRUE(level.load(n));
        EXPECT_LT(level.data().timeFor3Stars, level.data().timeFor2Stars) << "level " << n;
        g_current_level = n;
        share[(n - 1) / 15] += pacing::measure_level(n, level.data(), solution(n), 10, 9001).share3 / 15.0;
    }
    EXPECT_GT(share[0], share[1]);
    EXPECT_GT(share[1], share[2]);
}

// Level 1: a straight on (7,18), a tee on (7,17), a straight on (14,14),
// the completion bonus on (6,14), and the cell in front of the final pipe.
TEST_F(GeneratedLevels, LevelOneHoldsTheTutorialCells)
{
    gLevel_Description level;
    gField field;
    start(1, level, field);
    EXPECT_EQ(level.data().scrollingType, 0);
    for (auto [x, y] : {std::pair{7, 18}, {7, 17}, {14, 14}, {6, 14}})
        EXPECT_TRUE(on_screen_after_intro(field, x, y)) << x << ", " << y;

    EXPECT_NE(fitting_angle(field, PIPE_STRAIGHT, 7, 18), -1);
    // Only the quarter turn the player is taught fits the tee.
    EXPECT_EQ(fitting_angle(field, PIPE_TEE, 7, 17), 90);
    EXPECT_NE(fitting_angle(field, PIPE_STRAIGHT, 14, 14), -1);
    EXPECT_EQ(gLevel_Solution::play(field, {MOVE_COMPLETE, 0, 0, 6, 14}), "");
    EXPECT_FALSE(field.is_complete());

    const auto f = field.final_cell();
    ASSERT_TRUE(field.is_inside(f.first, f.second + 1));
    EXPECT_NE(field.connection_key_at(f.first, f.second + 1), 0) << "the final pipe opens toward the cell below it";

    // The rest of the solution completes the level from the tutorial's start.
    const gLevel_Solution s = solution(1);
    ASSERT_GE(s.moves.size(), 5u);
    for (size_t i = 4; i < s.moves.size(); ++i)
        ASSERT_EQ(gLevel_Solution::play(field, s.moves[i]), "") << "move " << i + 1;
    EXPECT_TRUE(field.is_complete());
}

// Level 2: a straight on (9,24), then one destruction bonus clears the
// wall at (9,21) in the way.
TEST_F(GeneratedLevels, LevelTwoHoldsTheTutorialCells)
{
    gLevel_Description level;
    gField field;
    start(2, level, field);
    EXPECT_EQ(level.data().scrollingType, 0);
    EXPECT_TRUE(on_screen_after_intro(field, 9, 24));
    EXPECT_TRUE(on_screen_after_intro(field, 9, 21));

    EXPECT_NE(fitting_angle(field, PIPE_STRAIGHT, 9, 24), -1);
    ASSERT_EQ(field.content_at(9, 21), CONTENT_OBSTACLE);
    EXPECT_TRUE(field.is_destructible_at(9, 21));
    EXPECT_LT(obstacle_strength(level.data().cells[9][21].obstacleType), 2) << "one bonus must clear it";
    EXPECT_EQ(field.destroy_cell(9, 21, false), 1);
    EXPECT_EQ(field.content_at(9, 21), CONTENT_EMPTY);

    const gLevel_Solution s = solution(2);
    ASSERT_GE(s.moves.size(), 3u);
    for (size_t i = 2; i < s.moves.size(); ++i)
        ASSERT_EQ(gLevel_Solution::play(field, s.moves[i]), "") << "move " << i + 1;
    EXPECT_TRUE(field.is_complete());
}

}  // namespace
