// One idle pass of the engine loop: an update step (frame timer, empty update
// hook, input ageing, message pump) and a render step (begin frame, clear,
// empty render hook, end frame and present) with no pacing limits, on
// whatever video driver SDL picks (SDL_VIDEODRIVER=offscreen for headless).
#include <benchmark/benchmark.h>

#include "engine/SERVICE/game.h"
#include "engine/platform/hooks.h"

using namespace KIX;

static void BM_IdleFrame(benchmark::State& state)
{
    g_game = KC_GAME::fGetGame();
    static const bool created = (g_game->create("idle frame"), true);
    (void)created;
    g_game->update_limit = 0;
    g_game->render_limit = 0;
    g_game->running = true;
    for (auto _ : state)
        benchmark::DoNotOptimize(KC_GAME::frame());
    g_game->running = false;
}
BENCHMARK(BM_IdleFrame)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
