// What the tests that run the whole game share: the game's routine run
// headless on the generated data (the build folder holds Resources) in a
// per-user folder of the test's own, driven by a probe the game calls after
// every update, so a script follows the frames, never the wall clock; the
// level scene as the application holds it; and the close that ends a stuck
// script instead of letting it hang.
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <thread>

#include "engine/core/callback.h"
#include "engine/platform/clock.h"
#include "engine/platform/hooks.h"
#include "engine/platform/main_window.h"
#include "engine/platform/sdl_events.h"
#include "game/app/application.h"
#include "game/app/game_hooks.h"
#include "game/model/config.h"
#include "game/play/scene_level.h"
#include "support/engine_globals.h"
#include "support/temp_folder.h"

namespace play_test {

inline game::CScene_Level* level_scene()
{
    return dynamic_cast<game::CScene_Level*>(game::fGetApplication()->level_scene());
}

// Counts a frame; past `limit` the game is told to close, once. True in the
// frame it is told.
inline bool give_up_after(int limit, int& frames, bool& gave_up)
{
    if (++frames <= limit || gave_up)
        return false;
    gave_up = true;
    KIX::platform_post_window_message(KIX::WINDOW_MSG_CLOSE);
    return true;
}

// Puts back what a run leaves for the tests after it: the engine's globals
// (pointing at the run's services) and the game's configuration (read from
// the run's data), dropped while the run's repository is still current.
inline void end_of_run_cleanup(const kix_test::SCOPED_ENGINE_GLOBALS& globals)
{
    game::fGetConfig()->load(nullptr);
    globals.restore();
}

struct WholeGameTest : ::testing::Test
{
    kix_test::SCOPED_ENGINE_GLOBALS globals;  // the working folder too
    kix_test::TempFolder user;
    void SetUp() override { setenv("XDG_DATA_HOME", user.path.c_str(), 1); }
    void TearDown() override { end_of_run_cleanup(globals); }

    // The game's routine from its start to its close, the probe called
    // after every update, on a clock that moves with the loop: every frame
    // is the same step of game time however busy the machine is, so a fade
    // a script waits for takes the same frames in every run.
    static void run_game(void (*probe)())
    {
        ASSERT_NE(KIX::g_on_main, nullptr) << "the game registers its routine before main";
        ASSERT_EQ(chdir(KIX_BUILD_DIR), 0);  // Resources lies in the build folder
        loop_thread() = std::this_thread::get_id();
        const KIX::KIX_CLOCK_FUNC old_clock = KIX::clock_set_source(&loop_clock);
        const KIX::KIX_SLEEP_FUNC old_sleep = KIX::clock_set_sleep(&loop_sleep);
        game::set_game_frame_probe(probe);
        EXPECT_EQ(KIX::callback_invoke(KIX::g_on_main, nullptr), game::GAME_EXIT_CODE);
        game::set_game_frame_probe(nullptr);
        KIX::clock_set_source(old_clock);
        KIX::clock_set_sleep(old_sleep);
    }

    // The loop's clock: a millisecond at each reading of the main thread
    // (a wait shorter than that still ends) and the pacing's sleeps added at
    // once; other threads (the sound thread) read it without moving it and
    // really sleep.
    static std::atomic<unsigned>& loop_now()
    {
        static std::atomic<unsigned> now{100000};
        return now;
    }
    static std::thread::id& loop_thread()
    {
        static std::thread::id id;
        return id;
    }
    static unsigned loop_clock()
    {
        return std::this_thread::get_id() == loop_thread() ? loop_now().fetch_add(1) + 1 : loop_now().load();
    }
    static void loop_sleep(int ms)
    {
        if (std::this_thread::get_id() == loop_thread())
            loop_now().fetch_add(static_cast<unsigned>(ms));
        else
            KIX::clock_real_sleep(ms);
    }
};

}  // namespace play_test
