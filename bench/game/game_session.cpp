// The game's start and a short session, headless on OpenGL (SDL's offscreen
// video, Mesa's llvmpipe), on the generated data. Prints:
//   - the time from the start of main (and of the process, to the kernel's
//     10 ms) to the first title frame drawn (rasterised, read back);
//   - the peak resident memory (VmHWM) at the title and after a session that
//     plays three levels in a row: each is started through the application,
//     its intro run, its solution laid and the level solved, and its water
//     run on to the finish panel; then the next level.
// The session steps the game by 1/60 s a frame, as fast as it can draw.
//
//   build/bench/game/bench_game_session [FIRST_LEVEL]   (default 1: levels 1-3; 0: the start alone)
#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "bench/game/game_run.h"
#include "engine/core/callback.h"
#include "engine/core/frame_time.h"
#include "engine/platform/hooks.h"
#include "engine/platform/main_window.h"
#include "engine/platform/renderer.h"
#include "engine/platform/sdl_events.h"
#include "framework/window_manager.h"
#include "game/app/application.h"
#include "game/app/game_globals.h"
#include "game/app/game_hooks.h"
#include "game/app/players.h"
#include "game/play/field.h"
#include "game/play/level_phases.h"
#include "game/play/scene_level.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr float kStep = 1.0f / 60.0f;
constexpr int kFrameCap = 60 * 120;  // two minutes of game time per wait at most

struct Session
{
    Clock::time_point main_start;
    double process_age_at_main_ms = -1;  // from /proc, 10 ms steps
    double loaded_ms = -1;               // from main to the first frame: the start-up's loading done
    double last_splash_ms = -1;          // from main to the last update with the splash on
    double splash_end_ms = -1;           // from main to the end of the update that closed the splash
    double title_ms = -1;                // from main to the first title frame drawn
    long title_peak_kb = 0;
    long session_peak_kb = 0;
    int first_level = 1;
    int levels_played = 0;
    int finish_panels = 0;
    std::string problem;
    bool done = false;
    KIX::KS_CALLBACK* game_render = nullptr;  // the game's own render hook
};

Session& session()
{
    static Session state;
    return state;
}

long peak_kb()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0)
            return std::atol(line.c_str() + 6);
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// How long the process had run when main began: its start time (clock
// ticks since boot) against the boot clock.
double process_age_ms()
{
    std::ifstream stat("/proc/self/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    const size_t close = text.rfind(')');
    if (close == std::string::npos)
        return -1;
    std::istringstream fields(text.substr(close + 2));
    std::string field;
    for (int i = 3; i <= 22 && fields >> field; ++i) {}  // field 22: the start time
    const double start_s = std::atof(field.c_str()) / static_cast<double>(sysconf(_SC_CLK_TCK));
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    return (static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9 - start_s) * 1000.0;
}

bool title_shown()
{
    return !game::g_loading_screen_active && game::g_game_ready && KIX_GF::fGetWindows()->is_open("Title");
}

// The render hook while the start is timed: the game's own, then on the
// first title frame a read-back that waits until it is rasterised.
int timed_render(void*, void* argument)
{
    Session& s = session();
    const int result = KIX::callback_invoke(s.game_render, argument);
    if (s.title_ms < 0 && title_shown()) {
        KIX::g_renderer->flush();
        KIX::u32 pixel = 0;
        KIX::g_renderer->read_pixels(0, 0, 1, 1, &pixel);
        s.title_ms = std::chrono::duration<double, std::milli>(Clock::now() - s.main_start).count();
        s.title_peak_kb = peak_kb();
    }
    return result;
}

game::CScene_Level* level_scene() { return dynamic_cast<game::CScene_Level*>(game::fGetApplication()->level_scene()); }

void frame()
{
    KIX::g_frame_time = kStep;
    game::fGetApplication()->update();
    if (KIX::g_renderer->begin_frame() == 1) {
        game::fGetApplication()->draw();
        KIX::g_renderer->end_frame();
    }
}

template <class DONE>
bool frames_until(DONE done)
{
    for (int i = 0; i < kFrameCap; ++i) {
        if (done())
            return true;
        frame();
    }
    return done();
}

// One level from its start to the finish panel.
bool play_level(int n)
{
    Session& s = session();
    game::g_current_level = n;
    if (!game::fGetApplication()->start_level() || !level_scene()) {
        s.problem = "level " + std::to_string(n) + " did not start";
        return false;
    }
    game::CScene_Level* scene = level_scene();
    if (!frames_until([&] { return scene->phase != game::SCENE_PHASE_INTRO; })) {
        s.problem = "the intro of level " + std::to_string(n) + " never ended";
        return false;
    }
    const std::string refused = bench_game::lay_solution(*scene->get_field(), n);
    if (!refused.empty()) {
        s.problem = "level " + std::to_string(n) + ": " + refused;
        return false;
    }
    scene->level_solved();
    if (frames_until([] { return KIX_GF::fGetWindows()->is_open("WINDOW_FINISH"); }))
        ++s.finish_panels;
    ++s.levels_played;
    return true;
}

void probe()
{
    Session& s = session();
    if (s.done)
        return;
    if (s.loaded_ms < 0)
        s.loaded_ms = std::chrono::duration<double, std::milli>(Clock::now() - s.main_start).count();
    if (!s.game_render) {
        // Take the render hook the game installed, to time the title frame.
        s.game_render = KIX::g_on_render;
        KIX::g_on_render = KIX::callback_create(&timed_render);
    }
    const double now_ms = std::chrono::duration<double, std::milli>(Clock::now() - s.main_start).count();
    if (game::g_loading_screen_active)
        s.last_splash_ms = now_ms;
    else if (s.splash_end_ms < 0)
        s.splash_end_ms = now_ms;
    if (s.title_ms < 0)
        return;
    s.done = true;
    game::fGetPlayers()->current = game::create_player(L"Session");
    for (int n = s.first_level; s.first_level > 0 && n < s.first_level + 3; ++n)
        if (!play_level(n))
            break;
    s.session_peak_kb = peak_kb();
    KIX::platform_post_window_message(KIX::WINDOW_MSG_CLOSE);
}

}  // namespace

int main(int argc, char** argv)
{
    Session& s = session();
    s.main_start = Clock::now();
    s.process_age_at_main_ms = process_age_ms();
    if (argc > 1)
        s.first_level = std::max(0, std::min(43, std::atoi(argv[1])));
    bench_game::prepare_headless_run("game_session");
    game::set_game_frame_probe(&probe);
    const int result = KIX::callback_invoke(KIX::g_on_main, nullptr);
    delete s.game_render;

    std::printf("first title frame drawn: %.0f ms after main (process %.0f ms old at main, 10 ms steps)\n", s.title_ms,
                s.process_age_at_main_ms);
    std::printf("  of which: loading (main to the first frame) %.0f ms; the splash pictures %.0f ms; the update "
                "that opens the title %.0f ms; the first title frame %.0f ms\n",
                s.loaded_ms, s.last_splash_ms - s.loaded_ms, s.splash_end_ms - s.last_splash_ms,
                s.title_ms - s.splash_end_ms);
    std::printf("peak memory at the title: %.1f MB\n", static_cast<double>(s.title_peak_kb) / 1024.0);
    std::printf("peak memory after levels %d-%d (%d played, %d to the finish panel): %.1f MB\n", s.first_level,
                s.first_level + 2, s.levels_played, s.finish_panels, static_cast<double>(s.session_peak_kb) / 1024.0);
    if (!s.problem.empty())
        std::fprintf(stderr, "game session: %s\n", s.problem.c_str());
    return result == game::GAME_EXIT_CODE && s.problem.empty() && s.title_ms >= 0 ? 0 : 1;
}
