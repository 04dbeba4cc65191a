// Runs the fade-and-slide example's registered routine headless: the service
// creates every engine service on the offscreen driver, the paced loop runs
// until the example pushes a quit event, and the routine returns its code.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/SERVICE/game.h"
#include "engine/platform/hooks.h"

namespace KIX {
namespace {

TEST(FadeSlideExample, RoutineRunsTheLoopAndReturns100500)
{
    ASSERT_NE(g_on_main, nullptr) << "the example registers its routine before main";
    setenv("KIX_EXAMPLE_FRAMES", "30", 1);
    EXPECT_EQ(callback_invoke(g_on_main), 100500);
    // The loop ran paced and drew: updates and renders were counted.
    EXPECT_FALSE(g_game->running);
    EXPECT_GT(g_game->update_count + g_game->updates_per_second, 0);
    EXPECT_GT(g_game->render_count + g_game->renders_per_second, 0);
}

}  // namespace
}  // namespace KIX
