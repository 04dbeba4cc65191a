// One frame of the largest level in play, inside the real game on the
// generated data. The level with the most cells is started through the
// application, its intro scroll run through, its solution laid, its water
// timer run out (the water flows) and the tape left to fill; every frame then
// steps the game by 1/60 s.
//
//   update  the application's update (scene, HUD, tape, water, windows)
//   draw    the drawing and batch building of one frame, begin to present
//   frame   both; on OpenGL it also waits for the rasteriser to finish
//
// With the recording graphics device (the default) the figures are our own
// work alone; with --device=gl they are the whole frame on OpenGL (headless:
// SDL_VIDEODRIVER=offscreen, Mesa's llvmpipe rasterises on the processor).
// Each benchmark reports the draw calls per frame.
//
//   build/bench/game/bench_level_frame [--device=gl] [--benchmark_...]
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "bench/game/game_run.h"
#include "engine/SERVICE/game.h"
#include "engine/core/callback.h"
#include "engine/core/frame_time.h"
#include "engine/platform/hooks.h"
#include "engine/platform/main_window.h"
#include "engine/platform/renderer.h"
#include "engine/platform/sdl_events.h"
#include "game/app/application.h"
#include "game/app/game_hooks.h"
#include "game/model/game_globals.h"
#include "game/model/level_cell.h"
#include "game/model/level_data.h"
#include "game/model/level_description.h"
#include "game/model/level_phases.h"
#include "game/model/players.h"
#include "game/play/field.h"
#include "game/play/scene_level.h"
#include "game/play/tape.h"
#include "support/recording_gpu_device.h"

namespace {

constexpr float kStep = 1.0f / 60.0f;
constexpr int kFrameCap = 30000;   // a level that never reaches the wanted state stops the run
constexpr int kTapeSettled = 300;  // frames without a new piece: the tape is full

struct Run
{
    bool recording = true;
    int level = 0;
    int cells = 0;
    int width = 0, height = 0;
    std::string problem;
    bool done = false;
};

Run& run()
{
    static Run state;
    return state;
}

game::CScene_Level* level_scene() { return dynamic_cast<game::CScene_Level*>(game::fGetApplication()->level_scene()); }

int g_draw_calls = 0;

void update_step()
{
    KIX::g_frame_time = kStep;
    game::fGetApplication()->update();
}

// One drawn frame, as the engine's render step makes it.
void draw_step()
{
    KIX::KC_RENDERER* renderer = KIX::g_renderer;
    if (renderer->begin_frame() != 1)
        return;
    game::fGetApplication()->draw();
    renderer->flush();
    g_draw_calls = renderer->draw_calls;
    renderer->end_frame();
    if (run().recording) {
        // The record would grow with every frame; what was drawn is not kept.
        static_cast<KIX::KC_RECORDING_GPU_DEVICE*>(renderer->get_device())->clear_record();
    } else {
        KIX::u32 pixel = 0;
        renderer->read_pixels(0, 0, 1, 1, &pixel);  // waits until the frame is rasterised
    }
}

// The level of the set with the most cells.
void pick_level()
{
    for (int n = 1; n <= 45; ++n) {
        game::gLevel_Description description;
        if (!description.load(n))
            continue;
        const game::gLevel_Data& data = description.data();
        if (data.fieldWidth * data.fieldHeight > run().cells) {
            run().cells = data.fieldWidth * data.fieldHeight;
            run().level = n;
            run().width = data.fieldWidth;
            run().height = data.fieldHeight;
        }
    }
}

// In play, with water still spreading through the pipes.
bool water_flowing()
{
    const game::CScene_Level* scene = level_scene();
    return scene && scene->phase == game::SCENE_PHASE_PLAYING && scene->get_field()->water_running() &&
           !scene->get_field()->network_full();
}

// Starts the level and brings it to the measured state; false (with the
// reason in problem) when it cannot.
bool prepare()
{
    Run& r = run();
    game::g_current_level = r.level;
    if (!game::fGetApplication()->start_level() || !level_scene()) {
        r.problem = "the level did not start";
        return false;
    }
    game::CScene_Level* scene = level_scene();
    for (int i = 0; scene->phase == game::SCENE_PHASE_INTRO && i < kFrameCap; ++i) {
        update_step();
        draw_step();
    }
    if (scene->phase != game::SCENE_PHASE_PLAYING) {
        r.problem = "the intro never ended";
        return false;
    }
    int last_count = -1, still = 0;
    for (int i = 0; i < kFrameCap && still < kTapeSettled; ++i) {
        update_step();
        draw_step();
        const int count = scene->get_tape()->piece_count();
        still = count == last_count ? still + 1 : 0;
        last_count = count;
    }
    const std::string refused = bench_game::lay_solution(*scene->get_field(), r.level);
    if (!refused.empty()) {
        r.problem = "level " + std::to_string(r.level) + ": " + refused;
        return false;
    }
    scene->waterMs = scene->get_level()->data().timeFor3Stars * 1000;  // the water timer runs out now
    update_step();
    draw_step();
    if (!water_flowing()) {
        r.problem = "the water is not running in play";
        return false;
    }
    return true;
}

// Dries every cell and lets the water in again from the pump.
void refill()
{
    game::gField* field = level_scene()->get_field();
    for (auto& column : field->level_data()->cells)
        for (game::gLevel_Cell& cell : column) {
            cell.fill = -1.0f;
            cell.inflowSide = -1;
        }
    field->start_water();
}

// Runs between benchmark iterations: the water fills the whole network in
// a few seconds of play, and then flows in again from a dry network.
void keep_water_running(benchmark::State& state)
{
    if (water_flowing())
        return;
    state.PauseTiming();
    refill();
    if (!water_flowing())
        state.SkipWithError("the water does not flow again");
    state.ResumeTiming();
}

void report_draw_calls(benchmark::State& state)
{
    state.counters["draw_calls"] = g_draw_calls;
    state.counters["tape_pieces"] = level_scene() ? level_scene()->get_tape()->piece_count() : 0;
}

void BM_Update(benchmark::State& state)
{
    for (auto _ : state) {
        update_step();
        keep_water_running(state);
    }
    draw_step();
    report_draw_calls(state);
}

void BM_Draw(benchmark::State& state)
{
    for (auto _ : state)
        draw_step();
    report_draw_calls(state);
}

void BM_Frame(benchmark::State& state)
{
    for (auto _ : state) {
        update_step();
        draw_step();
        keep_water_running(state);
    }
    report_draw_calls(state);
}

void probe()
{
    Run& r = run();
    if (r.done || game::g_loading_screen_active || !game::g_game_ready)
        return;
    r.done = true;
    game::gPlayers* players = game::fGetPlayers();
    players->current = game::create_player(L"Bench");
    pick_level();
    if (r.level == 0) {
        r.problem = "no level could be read";
    } else if (prepare()) {
        std::printf("level %d, field %d x %d (%d cells), %s device\n", r.level, r.width, r.height, r.cells,
                    r.recording ? "recording" : "OpenGL");
        std::fflush(stdout);
        const std::string device = r.recording ? "recording" : "gl";
        for (auto [name, function] : {std::pair{"update/", &BM_Update}, {"draw/", &BM_Draw}, {"frame/", &BM_Frame}}) {
            benchmark::internal::Benchmark* b = benchmark::RegisterBenchmark((name + device).c_str(), function);
            b->Unit(benchmark::kMicrosecond);
            if (!r.recording)
                b->MeasureProcessCPUTime()->UseRealTime();  // the rasteriser's threads count too
        }
        benchmark::RunSpecifiedBenchmarks();
    }
    KIX::platform_post_window_message(KIX::WINDOW_MSG_CLOSE);
}

}  // namespace

int main(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--device=gl") == 0)
            run().recording = false;
    benchmark::Initialize(&argc, argv);
    bench_game::prepare_headless_run("level_frame");
    if (run().recording)
        KIX::KC_GAME::fGetGame()->device = std::make_unique<KIX::KC_RECORDING_GPU_DEVICE>();
    game::set_game_frame_probe(&probe);
    const int result = KIX::callback_invoke(KIX::g_on_main, nullptr);
    if (!run().problem.empty()) {
        std::fprintf(stderr, "level frame: %s\n", run().problem.c_str());
        return 1;
    }
    return result == game::GAME_EXIT_CODE ? 0 : 1;
}
