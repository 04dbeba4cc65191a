// Runs the level effects example's registered routine headless on the
// generated data: pieces, bursts, explosions and popups are built from the
// real atlas and pictures, every named sound is asked for, and the routine
// ends cleanly after its frame limit.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/platform/hooks.h"

namespace {

TEST(LevelEffectsExample, RunsItsFramesOnTheGeneratedDataAndReturns0)
{
    ASSERT_NE(KIX::g_on_main, nullptr) << "the example registers its routine before main";
    const auto previous = std::filesystem::current_path();
    std::filesystem::current_path(std::filesystem::path(FLUMO_RESOURCES_DIR).parent_path());
    setenv("KIX_EXAMPLE_FRAMES", "40", 1);
    EXPECT_EQ(KIX::callback_invoke(KIX::g_on_main), 0);
    std::filesystem::current_path(previous);
}

}  // namespace
