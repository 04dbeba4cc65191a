// Trimming a plan to the network a player must lay: branches nothing
// forces come off, branches the level forces stay.
#include "plan.h"
#include "trim.h"

#include <gtest/gtest.h>

namespace {

using namespace levelgen;

// A route along the bottom row from the starting pipe to the final pipe,
// with something above the two cells at x = 1 and x = 3.
struct TRIM_CASE
{
    const char* what;
    const char* grid;
    int taken;
    int junction_open;  // the sides (1, last row) opens toward after trimming
};

TEST(PlanTrim, TakesOffOnlyWhatNothingForces)
{
    const TRIM_CASE cases[] = {
        {"a loop whose junctions the player lays",
         "..p6papc..\n"
         "..p5..p5..\n"
         "S2pbpapbF8\n",
         5, OPEN_LEFT | OPEN_RIGHT},
        {"a loop whose junction the level lays",
         "..p6papc..\n"
         "..p5..p5..\n"
         "S2fbpapbF8\n",
         0, OPEN_LEFT | OPEN_RIGHT | OPEN_UP},
        {"a dead end",
         "..........\n"
         "..p4......\n"
         "S2pbpapaF8\n",
         1, OPEN_LEFT | OPEN_RIGHT},
        {"a spur to bonus equipment",
         "E5E5......\n"
         "..p5......\n"
         "S2pbpapaF8\n",
         0, OPEN_LEFT | OPEN_RIGHT | OPEN_UP},
    };
    for (const TRIM_CASE& c : cases) {
        PLAN plan;
        ASSERT_EQ(read_plan_map(std::string("size 5 3\nscroll 1\ngrid\n") + c.grid, plan), "") << c.what;
        EXPECT_EQ(trim_plan(plan), c.taken) << c.what;
        EXPECT_EQ(plan.at(1, 2).open, c.junction_open) << c.what;
        EXPECT_EQ(plan.check(), "") << c.what;
        // What was taken off is free for obstacles.
        if (c.taken > 0) {
            EXPECT_EQ(plan.at(1, 1).role, ROLE_FREE) << c.what;
        }
    }
}

}  // namespace
