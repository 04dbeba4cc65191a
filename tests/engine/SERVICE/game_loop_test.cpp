// The game service's loop on a hand-driven clock: update and render pacing,
// the counting windows, skipped renders, and a hook that stops the loop.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/SERVICE/game.h"
#include "engine/SERVICE/repository.h"
#include "engine/core/random.h"
#include "engine/core/result_codes.h"
#include "engine/platform/clock.h"
#include "engine/platform/hooks.h"
#include "engine/platform/input.h"
#include "engine/platform/main_window.h"
#include "engine/platform/renderer.h"
#include "engine/platform/sound_device.h"
#include "support/engine_globals.h"
#include "support/recording_gpu_device.h"

namespace KIX {
namespace {

unsigned g_fake_now = 1000;
std::vector<int> g_sleeps;

unsigned fake_clock() { return g_fake_now; }
void fake_sleep(int ms)
{
    g_sleeps.push_back(ms);
    g_fake_now += static_cast<unsigned>(ms);
}

int g_updates = 0, g_renders = 0;
int count_update(void*, void*) { return ++g_updates; }
int count_render(void*, void*) { return ++g_renders; }
int stop_running(void*, void*)
{
    g_game->running = false;
    return 0;
}

class GameLoopTest : public ::testing::Test
{
protected:
    kix_test::SCOPED_ENGINE_GLOBALS globals;
    void SetUp() override
    {
        g_fake_now = 1000;
        g_sleeps.clear();
        g_updates = g_renders = 0;
        old_clock = clock_set_source(fake_clock);
        old_sleep = clock_set_sleep(fake_sleep);
        // Started again on the hand-driven clock: built with the fixture, it
        // had measured from the real one.
        timer = KC_TIMER();

        game = std::make_unique<KC_GAME>();
        g_game = game.get();
        auto owned = std::make_unique<KC_RECORDING_GPU_DEVICE>();
        device = owned.get();
        renderer.use_device(std::move(owned));
        ASSERT_EQ(renderer.init(nullptr, 0.1f, 0.0f), 1);
        g_renderer = &renderer;
        g_input = &input;
        timer.output = &g_frame_time;
        g_timer = &timer;
        g_random = &random;
        g_on_update = callback_create(count_update);
        g_on_render = callback_create(count_render);
        game->running = true;
    }

    void TearDown() override
    {
        delete g_on_update;
        delete g_on_render;
        g_on_update = g_on_render = nullptr;
        globals.restore();
        clock_set_source(old_clock);
        clock_set_sleep(old_sleep);
    }

    KIX_CLOCK_FUNC old_clock = nullptr;
    KIX_SLEEP_FUNC old_sleep = nullptr;
    std::unique_ptr<KC_GAME> game;
    KC_RENDERER renderer;
    KC_RECORDING_GPU_DEVICE* device = nullptr;
    KC_INPUT input;
    KC_TIMER timer;
    KC_RANDOM random{0};
};

TEST_F(GameLoopTest, EarlyUpdateSleepsItsShareAndSkips)
{
    game->update_limit = 60;
    g_frame_time = -1.0f;
    g_fake_now += 5;  // 5 ms into a fresh counting window
    EXPECT_EQ(KC_GAME::frame(), 1);
    ASSERT_EQ(g_sleeps.size(), 1u);
    EXPECT_EQ(g_sleeps[0], 12);  // 16.67 - 5, rounded up
    EXPECT_EQ(g_updates, 0);
    EXPECT_EQ(game->update_count, 0);
    EXPECT_EQ(g_frame_time, -1.0f);  // the frame timer was not ticked

    // The sleep brought the clock to the due time (within a millisecond):
    // the next early pass sleeps at most 1 ms, then the update runs.
    for (int i = 0; i < 3 && g_updates == 0; ++i) {
        g_fake_now += 1;
        KC_GAME::frame();
    }
    EXPECT_EQ(g_updates, 1);
}

// A pass less than a millisecond before its step is due still sleeps: a
// wait rounded down to nothing made the loop spin on the clock, burning the
// main thread's time through every still frame.
TEST_F(GameLoopTest, APassUnderAMillisecondEarlySleepsInsteadOfSpinning)
{
    game->update_limit = 60;
    for (const unsigned early_at : {16u, 33u}) {  // 0.67 and 0.33 ms before the first and second steps
        g_sleeps.clear();
        g_fake_now = 1000 + early_at;
        KC_GAME::frame();
        ASSERT_EQ(g_sleeps.size(), 1u) << early_at;
        EXPECT_EQ(g_sleeps[0], 1) << early_at;
        g_fake_now = 1000 + early_at + 1;
        KC_GAME::frame();
    }
    EXPECT_EQ(g_updates, 2);
}

TEST_F(GameLoopTest, WithoutLimitsEveryPassUpdatesAndRenders)
{
    game->update_limit = 0;
    game->render_limit = 0;
    for (int i = 0; i < 5; ++i) {
        g_fake_now += 1;
        EXPECT_EQ(KC_GAME::frame(), 1);
    }
    EXPECT_EQ(g_updates, 5);
    EXPECT_EQ(g_renders, 5);
    EXPECT_TRUE(g_sleeps.empty());
}

TEST_F(GameLoopTest, SixtyPerSecondEachOverOneSecond)
{
    game->update_limit = 60;
    game->render_limit = 60;
    // A pass every millisecond (plus whatever the pacing sleeps) for a
    // little over one second.
    while (g_fake_now < 2010) {
        KC_GAME::frame();
        g_fake_now += 1;
    }
    EXPECT_GE(g_updates, 59);
    EXPECT_LE(g_updates, 61);
    EXPECT_GE(g_renders, 59);
    EXPECT_LE(g_renders, 61);
    // The counting window closed once and restarted.
    EXPECT_GE(game->updates_per_second, 59);
    EXPECT_LE(game->updates_per_second, 61);
    EXPECT_LT(game->update_time, 0.1f);
}

TEST_F(GameLoopTest, FailedBeginOfFrameCountsNoRenderButTimeGrows)
{
    game->render_limit = 0;
    device->cooperative_level = GPU_DEVICE_LOST;
    g_fake_now += 20;
    KC_GAME::frame();
    EXPECT_EQ(g_updates, 1);
    EXPECT_EQ(g_renders, 0);
    EXPECT_EQ(game->render_count, 0);
    EXPECT_FLOAT_EQ(game->render_time, 0.02f);  // the 20 ms step of that pass
}

TEST_F(GameLoopTest, HookClearingRunningSkipsRenderAndStops)
{
    delete g_on_update;
    g_on_update = callback_create(stop_running);
    game->render_limit = 0;
    EXPECT_EQ(KC_GAME::frame(), RC_STOP);
    EXPECT_EQ(g_renders, 0);
    EXPECT_EQ(KC_GAME::frame(), RC_STOP);
}

TEST_F(GameLoopTest, RunWithoutServicesReturnsZero)
{
    g_input = nullptr;
    EXPECT_EQ(game->run(), 0);
}

TEST_F(GameLoopTest, RunEndResultIsReturned)
{
    delete g_on_update;
    g_on_update = callback_create(stop_running);
    // g_on_run_end unset: run gives RC_NO_CALLBACK.
    EXPECT_EQ(game->run(), RC_NO_CALLBACK);
    EXPECT_EQ(g_renders, 0);
}

float g_first_step = -1.0f;
int record_first_step_and_stop(void*, void*)
{
    if (g_first_step < 0)
        g_first_step = g_frame_time;
    g_game->running = false;
    return 0;
}

// Seconds of set-up before the loop (a long load) are no frame's step: an
// animation's first picture would otherwise be skipped at once.
TEST_F(GameLoopTest, TheFirstStepIsMeasuredFromTheLoopsStart)
{
    delete g_on_update;
    g_on_update = callback_create(record_first_step_and_stop);
    g_first_step = -1.0f;
    g_fake_now += 10000;  // the game loaded for ten seconds after the timer was made
    game->run();
    EXPECT_GE(g_first_step, 0.0f);
    EXPECT_LT(g_first_step, 0.05f);
}

// A frame whose picture has not changed is not drawn again: the one shown
// stays, unless nothing was shown yet or the window lost it.
TEST_F(GameLoopTest, AnUnchangedPictureIsDrawnOnlyWhenTheScreenNeedsIt)
{
    KC_MAIN_WINDOW window;
    struct CASE
    {
        bool unchanged, shown_before, exposed, drawn;
    };
    const CASE cases[] = {
        {false, true, false, true},
        {true, true, false, false},
        {true, false, false, true},  // nothing on screen yet
        {true, true, true, true},    // the window system lost the picture
    };
    game->render_limit = 0;
    for (const CASE& c : cases) {
        g_window = c.exposed ? &window : nullptr;
        window.exposed = c.exposed;
        renderer.frames_presented = c.shown_before ? 1 : 0;
        g_renders = 0;
        game->picture_unchanged = c.unchanged;
        g_fake_now += 20;
        KC_GAME::frame();
        EXPECT_EQ(g_renders, c.drawn ? 1 : 0) << c.unchanged << c.shown_before << c.exposed;
        EXPECT_FALSE(game->picture_unchanged) << "it holds for one frame only";
        EXPECT_FALSE(window.exposed);
    }
    g_window = nullptr;
    // A held frame still counts as a render for the pacing.
    EXPECT_GT(game->render_count, 0);
}

TEST_F(GameLoopTest, SameDisplayModeTouchesNothing)
{
    device->clear_record();
    game->set_display_mode(1024, 768, false, false);
    EXPECT_TRUE(device->events.empty());
}

// The renderer draws as the window shows: into a display mode of the
// game's size where the display has one, letterboxed into the desktop where
// it has none or the desktop's size is to be kept.
TEST_F(GameLoopTest, TheRendererLetterboxesWhereTheWindowKeepsTheDesktop)
{
    KC_MAIN_WINDOW window;
    if (window.create("Modes") != 1)
        GTEST_SKIP() << "no video driver";
    g_window = &window;
    window_set_display_modes(std::vector<KS_VECTOR2I>{{1024, 768}});
    struct CASE
    {
        int width;
        bool full, keep, letterboxed;
    };
    const CASE cases[] = {
        {1024, true, false, false}, {1366, true, false, true},   {1366, true, true, true},
        {1024, true, true, true},   {1024, false, false, false},
    };
    for (const CASE& c : cases) {
        game->set_display_mode(c.width, 768, c.full, c.keep);
        EXPECT_EQ(renderer.keep_desktop, c.letterboxed) << c.width << c.full << c.keep;
        EXPECT_EQ(window.keeps_desktop(), c.letterboxed) << c.width << c.full << c.keep;
        EXPECT_EQ(game->keep_desktop_size, c.keep);
    }
    g_window = nullptr;
    window_set_display_modes(std::nullopt);
}

// Shutdown deletes every service once; run and a second shutdown afterwards
// must meet no freed service (a double free aborts the test).
TEST(GameShutdown, ReleasesEachServiceOnceAndLeavesNoneBehind)
{
    const kix_test::SCOPED_ENGINE_GLOBALS globals;
    KC_GAME game;
    g_game = &game;
    g_input = new KC_INPUT();
    g_renderer = new KC_RENDERER();
    g_timer = new KC_TIMER();
    g_random = new KC_RANDOM(0);
    g_sound_device = new KC_SOUND_DEVICE();
    g_repository = new KC_REPOSITORY();
    g_on_release_resource = callback_create(release_resource_by_object);
    g_on_frame = callback_create(&KC_GAME::frame);

    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(game.shutdown(), 1);
        EXPECT_EQ(g_input, nullptr);
        EXPECT_EQ(g_renderer, nullptr);
        EXPECT_EQ(g_timer, nullptr);
        EXPECT_EQ(g_random, nullptr);
        EXPECT_EQ(KC_RANDOM::current, nullptr);
        EXPECT_EQ(g_sound_device, nullptr);
        EXPECT_EQ(g_repository, nullptr);
        EXPECT_EQ(g_on_release_resource, nullptr);
        EXPECT_EQ(g_on_frame, nullptr);
    }
    EXPECT_EQ(game.run(), 0);
    globals.restore();
}

// The configuration file under the per-user folder: written with the current
// values when missing, read back from the first element whatever its name.
TEST(GameConfig, MissingFileIsWrittenFirstThenReadBack)
{
    const std::filesystem::path home = std::filesystem::path(KIX_BUILD_DIR) / "game_config_test";
    std::filesystem::remove_all(home);
    const char* old_home = std::getenv("XDG_DATA_HOME");
    const std::string saved_home = old_home ? old_home : "";
    setenv("XDG_DATA_HOME", home.c_str(), 1);

    // Made, the service clears the engine's globals: they come back after.
    const kix_test::SCOPED_ENGINE_GLOBALS globals;
    KC_GAME game;
    game.set_company_name("Co");
    game.set_game_name("Demo");
    game.resolution.set(800, 600);
    game.load_config();  // no file yet: the current values are written, then read
    const std::filesystem::path file = home / "Co" / "Demo" / "config.xml";
    ASSERT_TRUE(std::filesystem::exists(file));
    EXPECT_EQ(game.resolution, KS_VECTOR2I(800, 600));
    EXPECT_EQ(game.game_name, "Demo");

    std::ifstream in(file, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text.rfind("\xEF\xBB\xBF", 0), 0u) << "saved with a byte-order mark";
    EXPECT_NE(text.find("<kestrix_settings game_name=\"Demo\" company_name=\"Co\""), std::string::npos);

    struct Case
    {
        const char* document;
        const char* game_name;
        KS_VECTOR2I resolution;
    };
    const Case cases[] = {
        {"<other game_name=\"Next\" company_name=\"Co\" resolution=\"640 480\"/>", "Next", {640, 480}},
        // A missing name reads as empty; one number leaves the resolution.
        {"<other company_name=\"Co\" resolution=\"320\"/>", "", {800, 600}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.document);
        std::ofstream(file, std::ios::trunc) << c.document;
        game.set_company_name("Co");
        game.set_game_name("Demo");
        game.resolution.set(800, 600);
        game.load_config();
        EXPECT_EQ(game.game_name, c.game_name);
        EXPECT_EQ(game.company_name, "Co");
        EXPECT_EQ(game.resolution, c.resolution);
    }

    if (old_home)
        setenv("XDG_DATA_HOME", saved_home.c_str(), 1);
    else
        unsetenv("XDG_DATA_HOME");
    std::filesystem::remove_all(home);
}

TEST(GameEntry, RegisterSetsMainAndDefaultClose)
{
    KS_CALLBACK* saved_main = g_on_main;
    KS_CALLBACK* saved_close = g_on_close;
    KS_CALLBACK* close = register_game_entry(nullptr, [](void*, void*) { return 100500; });
    EXPECT_EQ(close, g_on_close);
    EXPECT_EQ(callback_invoke(g_on_main), 100500);
    EXPECT_EQ(g_on_close->function, &service_exit);
    delete g_on_main;
    delete g_on_close;
    g_on_main = saved_main;
    g_on_close = saved_close;
}

TEST(GameEntry, DefaultCloseEndsProcessWithMinus100500)
{
    EXPECT_EXIT(service_exit(nullptr, nullptr), ::testing::ExitedWithCode(-100500 & 0xff), "");
}

}  // namespace
}  // namespace KIX
