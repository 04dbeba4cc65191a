#include "game/app/game_hooks.h"

#include <time.h>

#include <chrono>
#include <cstdint>

#include "engine/SERVICE/game.h"
#include "engine/SERVICE/repository.h"
#include "engine/core/callback.h"
#include "engine/platform/file_system.h"
#include "engine/platform/heap.h"
#include "engine/platform/hooks.h"
#include "engine/platform/main_window.h"
#include "engine/platform/message_box.h"
#include "engine/platform/renderer.h"
#include "engine/platform/sound_device.h"
#include "framework/sound_manager.h"
#include "framework/window_manager.h"
#include "game/app/application.h"
#include "game/app/loader_screen.h"
#include "game/app/play_url.h"
#include "game/app/scene.h"
#include "game/app/scene_hooks.h"
#include "game/app/startup_files.h"
#include "game/build_settings.h"
#include "game/model/config.h"
#include "game/model/game_globals.h"
#include "game/model/level_phases.h"
#include "game/model/players.h"
#include "game/model/save_folder.h"

namespace game {

namespace {

constexpr int RESULT_READ_FAILED = -112;
constexpr int FRAMES_PER_SECOND = 60;

std::string& start_problem()
{
    static std::string problem;
    return problem;
}

// What is wrong with the file start_problem names, when more is known than
// that it could not be had.
std::string& start_reason()
{
    static std::string reason;
    return reason;
}

// The loader base keeps its job as a function of the base class.
int loading_worker(KIX::KC_LOADER* loader) { return game_loading_job(dynamic_cast<G_LOADER_SCREEN*>(loader)); }

GAME_FRAME_PROBE& frame_probe()
{
    static GAME_FRAME_PROBE probe = nullptr;
    return probe;
}

GAME_FRAME_PROBE& draw_probe()
{
    static GAME_FRAME_PROBE probe = nullptr;
    return probe;
}

GAME_FRAME_PROBE& job_probe()
{
    static GAME_FRAME_PROBE probe = nullptr;
    return probe;
}

GAME_START_FIGURES& start_figures()
{
    static GAME_START_FIGURES figures;
    return figures;
}

double thread_cpu_ms()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec) / 1e6;
}

// The loading job, with its cost kept for the start's figures.
void run_loading_job(G_LOADER_SCREEN* screen)
{
    const double cpu_before = thread_cpu_ms();
    const auto wall_before = std::chrono::steady_clock::now();
    game_loading_job(screen);
    start_figures().job_cpu_ms = thread_cpu_ms() - cpu_before;
    start_figures().job_wall_ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - wall_before).count();
    if (job_probe())
        job_probe()();
}

int key_of(void* argument) { return static_cast<int>(reinterpret_cast<std::intptr_t>(argument)); }

// Tells the player which file is missing, or that there is nothing to draw
// in, in a message box where there is a display, else on standard error.
void report_start_problem()
{
    if (start_problem() == GAME_NO_DISPLAY) {
        KIX::show_message_box("Flumorama cannot start: no window could be opened to draw in. It needs a display "
                              "with OpenGL; check that the desktop session is running and its graphics driver "
                              "is installed.",
                              "Flumorama");
        return;
    }
    const char* root = KIX::g_file_system ? KIX::g_file_system->get_resources_folder() : "Resources";
    std::string file = start_problem();
    for (char& c : file)
        if (c == ' ')
            c = '/';
    const std::string why = start_reason().empty() ? "is missing or cannot be read" : start_reason();
    // One short line each: a message box may not wrap them.
    const std::string text = "Flumorama cannot start:\nthe file \"" + file + "\"\nin the data folder " + root + "\n" +
                             why + ".\nBuild the game's data (scripts/play) or reinstall it.";
    KIX::show_message_box(text.c_str(), "Flumorama");
}

// Closes the sound device when the main routine returns, on every path: a
// start that stops before the loop included. A device left open is reported
// by OpenAL when the process ends, and its thread would outlive the game.
struct SOUND_DEVICE_CLOSER
{
    SOUND_DEVICE_CLOSER() = default;
    SOUND_DEVICE_CLOSER(const SOUND_DEVICE_CLOSER&) = delete;
    SOUND_DEVICE_CLOSER& operator=(const SOUND_DEVICE_CLOSER&) = delete;
    ~SOUND_DEVICE_CLOSER()
    {
        // The sound library lets go of its sounds first (a start that
        // failed after loading them has not): the device frees what is
        // still listed, and the library must not keep pointers to it.
        KIX_GF::fGetSounds()->release_all();
        KIX::KC_SOUND_DEVICE* device = KIX::g_sound_device;
        KIX::g_sound_device = nullptr;
        delete device;
    }
};

// The splash screen's pictures, while the renderer and the repository
// that made them still stand. The screen itself stays until the next run
// starts: what it showed can be looked at once the game has ended.
void release_loading_screen()
{
    if (g_loading_screen)
        g_loading_screen->release_textures();
}

}  // namespace

const std::string& game_start_problem() { return start_problem(); }

void set_game_frame_probe(GAME_FRAME_PROBE probe) { frame_probe() = probe; }
void set_game_draw_probe(GAME_FRAME_PROBE probe) { draw_probe() = probe; }
void set_game_job_probe(GAME_FRAME_PROBE probe) { job_probe() = probe; }
const GAME_START_FIGURES& game_start_figures() { return start_figures(); }

int game_main(void*, void*)
{
    const SOUND_DEVICE_CLOSER close_sound_at_return;
    KIX::heap_map_large_blocks();
    KIX::g_game = KIX::KC_GAME::fGetGame();
    // The data is read from the data root, the working folder the process's
    // file system took when it was made; a later run in the same process
    // may find the folder and the global moved since.
    KIX::g_file_system = KIX::KC_FILE_SYSTEM::fGetFileSystem();
    KIX::g_file_system->set_current_folder(KIX::g_file_system->get_resources_folder());
    struct Hook
    {
        KIX::KS_CALLBACK** variable;
        KIX::KS_CALLBACK_FUNCTION function;
    };
    const Hook hooks[] = {
        {&KIX::g_on_update, &game_on_update},         {&KIX::g_on_render, &game_on_render},
        {&KIX::g_on_created, &game_on_created},       {&KIX::g_on_key_down, &game_on_key_down},
        {&KIX::g_on_key_up, &game_on_key_up},         {&KIX::g_on_mouse_move, &game_on_mouse_move},
        {&KIX::g_on_focus_lost, &game_on_focus_lost}, {&KIX::g_on_focus_gained, &game_on_focus_gained},
        {&KIX::g_on_run_end, &game_on_run_end},       {&KIX::g_on_close, &game_on_close},
    };
    for (const Hook& hook : hooks) {
        delete *hook.variable;
        *hook.variable = KIX::callback_create(hook.function);
    }

    // Each run starts unready: a start that fails leaves no readiness of an
    // earlier run in this process for the hooks to act on.
    start_problem().clear();
    start_reason().clear();
    start_figures() = GAME_START_FIGURES{};
    g_game_ready = false;
    // The tutorial's pipe count runs from the start of the game, across
    // levels and restarts; a second run in one process starts it afresh.
    g_tutorial_running = false;
    g_tutorial_pipes_placed = 0;
    // Every run opens on its splash pictures: one that followed an earlier
    // run would otherwise skip them, and the title they hand over to. The
    // earlier run's screen gave its pictures back when that run ended.
    delete g_loading_screen;
    g_loading_screen = nullptr;
    g_loading_screen_active = true;
    KIX::g_game->create("Flumorama");
    if (!start_problem().empty()) {
        // Nothing could be shown or played: stop before the loop.
        release_loading_screen();
        report_start_problem();
        return GAME_START_FAILED;
    }
    KIX::g_game->run();

    open_play_url();

    for (const Hook& hook : hooks) {
        delete *hook.variable;
        *hook.variable = nullptr;
    }
    return GAME_EXIT_CODE;
}

int game_on_created(void*, void*)
{
    g_current_level = 1;
    g_current_player_number = 1;
    g_current_world = 1;
    KIX::g_game->update_limit = FRAMES_PER_SECOND;
    KIX::g_game->render_limit = FRAMES_PER_SECOND;
    if (KIX::g_renderer)
        KIX::g_renderer->clear_color = KIX::KS_COLOR(0xFF000000u);
    // Without a window and a working renderer (no display, no OpenGL) no
    // picture can be made, and windows built on missing pictures fail:
    // stop here rather than load anything.
    if (!KIX::g_window || !KIX::g_window->get_handle() || !KIX::g_renderer || !KIX::g_renderer->default_texture) {
        start_problem() = GAME_NO_DISPLAY;
        return RESULT_READ_FAILED;
    }

    KIX::g_repository->add_pack("", nullptr);
    KIX::g_repository->add_pack("xml", nullptr);
    KIX::g_repository->add_pack("xml/Levels", archive_password());
    KIX::g_repository->add_pack("xml/Config", archive_password());

    if (!game_info_load("xml game.xml")) {
        if (!fGetConfig()->problem().empty()) {
            start_problem() = CONFIG_RESOURCE;
            start_reason() = fGetConfig()->problem();
        } else {
            start_problem() = "xml game.xml";
        }
        return RESULT_READ_FAILED;
    }
    // The profiles are the save folder's: none of an earlier run in this
    // process stays.
    fGetPlayers()->clear();
    fGetPlayers()->load(save_folder_path());
    apply_player_settings(fGetPlayers()->current);

    g_loading_screen = new G_LOADER_SCREEN(&loading_worker);
    g_loading_screen->load_textures();
    // The first picture is on screen before the job starts; its time runs
    // with the loop, which starts after the job.
    g_loading_screen->show_first();
    run_loading_job(g_loading_screen);
    if (!start_problem().empty())
        return RESULT_READ_FAILED;

    g_game_ready = true;
    return 1;
}

int game_loading_job(G_LOADER_SCREEN*)
{
    gApplication* application = fGetApplication();
    if (!resource_list_load("xml resource_list.xml"))
        start_problem() = "xml resource_list.xml";
    else if (!application->load_resources()) {
        start_problem() = application->failed_resource;
        start_reason() = application->failed_reason;
    } else if (application->load_title_windows())
        application->windows->refresh_all();
    return RESULT_READ_FAILED;
}

int game_on_update(void*, void*)
{
    if (g_loading_screen_active) {
        if (g_loading_screen)
            g_loading_screen->update();
    } else if (g_game_ready) {
        fGetApplication()->update();
    }
    if (frame_probe())
        frame_probe()();
    return 1;
}

int game_on_render(void*, void*)
{
    if (g_loading_screen_active) {
        if (g_loading_screen)
            g_loading_screen->draw();
    } else if (g_game_ready) {
        fGetApplication()->draw();
    }
    if (draw_probe())
        draw_probe()();
    return 1;
}

int game_on_mouse_move(void*, void*)
{
    if (g_game_ready)
        fGetApplication()->on_mouse_move();
    return 1;
}

int game_on_key_down(void*, void* argument)
{
    if (g_game_ready)
        fGetApplication()->on_key_down(key_of(argument));
    return 1;
}

int game_on_key_up(void*, void* argument)
{
    if (g_game_ready)
        fGetApplication()->on_key_up(key_of(argument));
    return 1;
}

int game_on_focus_lost(void*, void*)
{
    KIX_GF::fGetSounds()->set_muted(true);
    CScene* level = fGetApplication()->level_scene();
    if (level && !level->paused && level_scene_hooks().open_pause_window)
        level_scene_hooks().open_pause_window(level);
    return 0;
}

int game_on_focus_gained(void*, void*)
{
    KIX_GF::fGetSounds()->set_muted(false);
    return 0;
}

int game_on_run_end(void*, void*)
{
    release_loading_screen();
    fGetApplication()->shutdown();
    resource_list_unload();
    KIX::g_repository->remove_pack("xml");
    KIX::g_repository->remove_pack("");
    KIX::g_repository->collect_garbage();
    KIX::g_game->running = false;
    return 1;
}

int game_on_close(void*, void*)
{
    KIX::g_game->running = false;
    return 1;
}

}  // namespace game
