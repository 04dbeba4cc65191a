// The splash pictures as a player sees them, in the real game on its data:
// the first picture is on screen before the loading job starts, and every
// picture stays whole for its authored time on a clock that moves only with
// the loop, however long the job took; a picture that does not move is not
// drawn again.
#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/callback.h"
#include "engine/platform/clock.h"
#include "engine/platform/hooks.h"
#include "engine/platform/main_window.h"
#include "engine/platform/sdl_events.h"
#include "framework/font_manager.h"
#include "framework/sound_manager.h"
#include "framework/window.h"
#include "framework/window_manager.h"
#include "game/app/game_hooks.h"
#include "game/app/loader_screen.h"
#include "game/model/game_globals.h"
#include "support/temp_folder.h"

namespace {

// The run's clock: a millisecond on every reading of the main thread and
// the pacing's waits added at once, so it moves with the loop; the sound
// thread reads it without moving it and really sleeps.
std::atomic<unsigned> g_now{1000};
std::thread::id g_main_thread;

unsigned run_clock()
{
    if (std::this_thread::get_id() == g_main_thread)
        return g_now.fetch_add(1) + 1;
    return g_now.load();
}

void run_sleep(int ms)
{
    if (std::this_thread::get_id() == g_main_thread)
        g_now.fetch_add(static_cast<unsigned>(ms));
    else
        KIX::clock_real_sleep(ms);
}

constexpr unsigned kSlowJobMs = 10000;
constexpr int kFrameLimit = 60 * 60;

// One picture drawn while the splash was on.
struct DRAWN
{
    unsigned at = 0;
    bool in_loop = false;
    unsigned index = 0;
    std::vector<int> alphas;  // of every splash picture, as drawn
};

struct RUN
{
    std::vector<DRAWN> drawn;
    bool job_done = false;
    bool drawn_before_job = false;
    bool in_loop = false;
    unsigned loop_start = 0;
    unsigned title_at = 0;
    int frames = 0;
    int frames_after_title = 0;
    int run_on_after_title = 0;  // frames the run goes on once the title is drawn
    // At the first title drawing: fonts built and waiting, sounds waiting,
    // and whether a sound the title never made plays when asked for.
    size_t title_fonts_waiting = 0, title_sounds_waiting = 0;
    bool title_music_plays = false, early_sound_plays = false;
    bool options_loaded_at_title = true, options_loaded_at_end = false;
    size_t end_fonts_waiting = 0, end_sounds_waiting = 0;  // as the run ends
};

RUN g_run;

bool options_loaded()
{
    const KIX_GF::G_WINDOW* options = KIX_GF::fGetWindows()->find("Options");
    return options && options->is_loaded();
}

void on_draw()
{
    const game::G_LOADER_SCREEN* screen = game::g_loading_screen;
    if (!game::g_loading_screen_active || !screen) {
        if (!g_run.title_at && KIX_GF::fGetWindows()->is_open("Title")) {
            g_run.title_at = g_now.load();
            g_run.title_music_plays = KIX_GF::fGetSounds()->is_playing("music_title");
            g_run.options_loaded_at_title = options_loaded();
            g_run.title_fonts_waiting = KIX_GF::fGetFonts()->waiting();
            g_run.title_sounds_waiting = KIX_GF::fGetSounds()->waiting();
            KIX_GF::fGetSounds()->play("sound_level_finished");
            g_run.early_sound_plays = KIX_GF::fGetSounds()->is_playing("sound_level_finished");
        }
        return;
    }
    DRAWN drawn{g_now.load(), g_run.in_loop, screen->index, {}};
    for (const KIX_GF::G_SPRITE& splash : screen->splashes)
        drawn.alphas.push_back(splash.get_color().alpha());
    if (!g_run.job_done)
        g_run.drawn_before_job = true;
    g_run.drawn.push_back(drawn);
}

// A loading job that takes ten seconds.
void on_job()
{
    g_run.job_done = true;
    g_now.fetch_add(kSlowJobMs);
}

void on_frame()
{
    if (!g_run.in_loop) {
        g_run.in_loop = true;
        g_run.loop_start = g_now.load();
    }
    if (g_run.title_at && g_run.frames_after_title++ < g_run.run_on_after_title)
        return;
    g_run.end_fonts_waiting = KIX_GF::fGetFonts()->waiting();
    g_run.end_sounds_waiting = KIX_GF::fGetSounds()->waiting();
    g_run.options_loaded_at_end = options_loaded();
    if (g_run.title_at || ++g_run.frames > kFrameLimit)
        KIX::platform_post_window_message(KIX::WINDOW_MSG_CLOSE);
}

struct Splash : ::testing::Test
{
    kix_test::TempFolder user;
    void SetUp() override
    {
        setenv("XDG_DATA_HOME", user.path.c_str(), 1);
        g_run = RUN{};
        g_main_thread = std::this_thread::get_id();
        // The splash plays once per process; an earlier run may have played it.
        game::g_loading_screen_active = true;
    }
    int play()
    {
        const KIX::KIX_CLOCK_FUNC old_clock = KIX::clock_set_source(&run_clock);
        const KIX::KIX_SLEEP_FUNC old_sleep = KIX::clock_set_sleep(&run_sleep);
        game::set_game_frame_probe(&on_frame);
        game::set_game_draw_probe(&on_draw);
        game::set_game_job_probe(&on_job);
        int result = -1;
        if (chdir(KIX_BUILD_DIR) == 0)  // Resources lies in the build folder
            result = KIX::callback_invoke(KIX::g_on_main, nullptr);
        game::set_game_frame_probe(nullptr);
        game::set_game_draw_probe(nullptr);
        game::set_game_job_probe(nullptr);
        KIX::clock_set_source(old_clock);
        KIX::clock_set_sleep(old_sleep);
        return result;
    }
};

TEST_F(Splash, EachPictureStaysWholeForItsTimeAfterASlowLoadingJob)
{
    ASSERT_EQ(play(), game::GAME_EXIT_CODE);
    ASSERT_NE(game::g_loading_screen, nullptr);
    const size_t count = game::g_loading_screen->splashes.size();
    const unsigned authored_ms = static_cast<unsigned>(game::g_loading_screen->time_per_splash * 1000.0f);
    ASSERT_GE(count, 2u) << "the game's data has its splash pictures";
    ASSERT_FALSE(g_run.drawn.empty());
    ASSERT_NE(g_run.title_at, 0u) << "the title followed the splash";

    // The first picture, whole, was shown before the job began.
    EXPECT_TRUE(g_run.drawn_before_job);
    EXPECT_FALSE(g_run.drawn.front().in_loop);
    EXPECT_EQ(g_run.drawn.front().alphas[0], 255);

    // Picture i is on screen from its first drawing (the first picture: from
    // the loop's start, the job's time not counted) until a drawing shows
    // it fading; the last one until the title. One frame of slack.
    const unsigned frame_ms = 17;
    for (size_t i = 0; i < count; ++i) {
        unsigned shown = 0, gone = 0;
        for (const DRAWN& d : g_run.drawn) {
            if (!shown && d.in_loop && d.index >= i && (i == 0 || d.alphas[i - 1] < 255))
                shown = d.at;
            if (!gone && d.in_loop && d.alphas[i] < 255)
                gone = d.at;
        }
        if (i == 0)
            shown = g_run.loop_start;
        if (i + 1 == count)
            gone = g_run.title_at;
        ASSERT_NE(shown, 0u) << "picture " << i + 1 << " was never drawn";
        ASSERT_NE(gone, 0u) << "picture " << i + 1 << " never gave way";
        EXPECT_GE(gone - shown + frame_ms, authored_ms)
            << "picture " << i + 1 << " was whole for " << gone - shown << " ms of its " << authored_ms << " ms";
    }

    // While the first picture stands still it is not drawn again (a window
    // system's first notice of the window may ask for one drawing).
    int redrawn = 0;
    for (const DRAWN& d : g_run.drawn)
        if (d.in_loop && d.index == 0)
            ++redrawn;
    EXPECT_LE(redrawn, 1) << "the still picture was drawn " << redrawn << " times";
}

// The start loads only the windows, fonts and sounds the title shows and
// plays; a sound asked for before its turn is made then and plays; the rest
// follow one a frame once the title is up, so none waits for its first use.
TEST_F(Splash, TheTitleLoadsWhatItShowsAndTheRestFollowsAfterIt)
{
    g_run.run_on_after_title = 60;
    ASSERT_EQ(play(), game::GAME_EXIT_CODE);
    ASSERT_NE(g_run.title_at, 0u) << "the title followed the splash";

    EXPECT_GT(g_run.title_fonts_waiting, 0u) << "fonts the title does not draw waited";
    EXPECT_GT(g_run.title_sounds_waiting, 0u) << "sounds the title does not play waited";
    EXPECT_TRUE(g_run.title_music_plays) << "the title's music was made for it";
    EXPECT_TRUE(g_run.early_sound_plays) << "a sound asked for before its turn is made and plays";

    EXPECT_FALSE(g_run.options_loaded_at_title) << "a window the title does not show waited";
    EXPECT_TRUE(g_run.options_loaded_at_end) << "and was loaded once the title was up";
    EXPECT_EQ(g_run.end_fonts_waiting, 0u) << "every font was built after the title";
    EXPECT_EQ(g_run.end_sounds_waiting, 3u)
        << "every sound was made after the title, but the three worlds' music, made when first played";
}

}  // namespace
