// The game's side of the engine: its main routine and the engine hooks. The
// main routine installs the hooks, names the window, runs the engine and,
// after the loop, opens the web address of "../play.url"; the init hook
// does the whole start-up; the frame and input hooks hand the work to the
// splash screen or the application; the run-end and close hooks stop.
//
// Depends on the engine service and hooks, the start-up files, the splash
// screen, the players registry and the application. Main thread only.
#pragma once

#include <string>

namespace game {

class G_LOADER_SCREEN;

// The routine `main` runs: 100500 after a normal run; 1 when a file the
// start needs is missing or no window can be opened to draw in (the game
// then stops before the loop, after telling the player which file, or that
// it found no display). The sound device is closed on every return.
int game_main(void* sender, void* argument);

int game_on_created(void* sender, void* argument);
int game_on_update(void* sender, void* argument);
int game_on_render(void* sender, void* argument);
int game_on_key_down(void* sender, void* argument);
int game_on_key_up(void* sender, void* argument);
int game_on_mouse_move(void* sender, void* argument);
int game_on_focus_lost(void* sender, void* argument);
int game_on_focus_gained(void* sender, void* argument);
int game_on_run_end(void* sender, void* argument);
int game_on_close(void* sender, void* argument);

// The splash screen's loading job: the pack list, the libraries and the
// title windows, each only when the one before succeeded. Always -112.
int game_loading_job(G_LOADER_SCREEN* screen);

// A function called after every update hook, on the main thread: scripted
// runs of the whole game (the end-to-end tests) watch the screens with it
// and post their input. Null (the default) for none.
using GAME_FRAME_PROBE = void (*)();
void set_game_frame_probe(GAME_FRAME_PROBE probe);
// The same after every picture the render hook drew (the splash screen's or
// the application's), and once right after the loading job: benchmarks time
// the start with them, tests watch what was on screen when. Null for none.
void set_game_draw_probe(GAME_FRAME_PROBE probe);
void set_game_job_probe(GAME_FRAME_PROBE probe);

// What the last start's loading job cost on the main thread, in
// milliseconds of CPU and of wall clock; -1 before it ran.
struct GAME_START_FIGURES
{
    double job_cpu_ms = -1;
    double job_wall_ms = -1;
};
const GAME_START_FIGURES& game_start_figures();

// The resource a failed start lacked ("" when the start went well), or
// GAME_NO_DISPLAY when no window could be made to draw in.
const std::string& game_start_problem();
inline constexpr const char* GAME_NO_DISPLAY = "display";

// The exit status of a start that stopped for want of a file.
inline constexpr int GAME_START_FAILED = 1;
inline constexpr int GAME_EXIT_CODE = 100500;

}  // namespace game
