// The search for the shortest route a player can lay on a finished plan:
// it cuts across what the field leaves open, keeps to the designed route
// where walls force it, and closes a loop's junction the level lays with
// the fewest cells beside it; whatever it lays joins every open side.
#include "plan.h"
#include "shortcut.h"

#include "game/model/pipe_rules.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace levelgen;

struct SHORTCUT_CASE
{
    const char* what;
    int width, height;
    const char* grid;
    int designed, shortest;
};

TEST(ShortestRoute, CutsAcrossWhatTheFieldLeavesOpen)
{
    const SHORTCUT_CASE cases[] = {
        {"a detour through open ground", 3, 6,
         "F4....\n"
         "p3papc\n"
         "....p5\n"
         "....p5\n"
         "p6pap9\n"
         "S1....\n",
         8, 4},
        {"walls force the detour", 3, 6,
         "F4....\n"
         "p3papc\n"
         "#.#.p5\n"
         "#.#.p5\n"
         "p6pap9\n"
         "S1....\n",
         8, 8},
        {"a loop the level lays a junction of closes beside it", 9, 4,
         "....p6papapapc....\n"
         "....p5......p5....\n"
         "S2pafbpapapapbpaF8\n"
         "..................\n",
         13, 8},
    };
    for (const SHORTCUT_CASE& c : cases) {
        SCOPED_TRACE(c.what);
        PLAN plan;
        const std::string map =
            "size " + std::to_string(c.width) + " " + std::to_string(c.height) + "\nscroll 0\ngrid\n" + c.grid;
        ASSERT_EQ(read_plan_map(map, plan), "");
        EXPECT_EQ(player_cells(plan), c.designed);
        SHORTCUT_RULES rules;
        rules.types = {game::PIPE_TEE, game::PIPE_CORNER, game::PIPE_STRAIGHT};
        PLAN found;
        ASSERT_TRUE(shortest_route(plan, rules, found));
        EXPECT_EQ(player_cells(found), c.shortest);
        EXPECT_EQ(found.check(), "") << "every side the found route opens toward is joined";
    }
}

// Without junctions on the tape a side of the level's pipes can only be
// joined by the way through it: the loop stays as designed.
TEST(ShortestRoute, WithoutJunctionsTheLevelsPipesLieOnTheWay)
{
    PLAN plan;
    ASSERT_EQ(read_plan_map("size 5 3\nscroll 0\ngrid\n"
                            "..p6pc....\n"
                            "S2f9p3paF8\n"
                            "..........\n",
                            plan),
              "");
    SHORTCUT_RULES rules;
    rules.types = {game::PIPE_CORNER, game::PIPE_STRAIGHT};
    PLAN found;
    ASSERT_TRUE(shortest_route(plan, rules, found));
    EXPECT_EQ(player_cells(found), player_cells(plan));
    EXPECT_EQ(found.check(), "");
}

}  // namespace
