// KC_GAME: the engine's application object and main loop.
//
// One service, reached through KC_GAME::fGetGame. It creates the engine's
// services in a fixed order (input, window, renderer, frame timer, random
// generator, sound device, repository), then runs the loop on the main
// thread, pacing an update step (frame timer, g_on_update, input ageing,
// message pump) and a render step (g_on_render between the renderer's begin
// and end of frame). It calls the game only through the engine hooks.
// Depends on every platform service; does not know the game.
#pragma once

#include <memory>
#include <string>

#include "engine/core/callback.h"
#include "engine/core/vector2i.h"
#include "engine/platform/gpu/gpu_device.h"
#include "engine/platform/timer.h"

namespace KIX {

struct KS_THREAD;
class KC_RANDOM;

struct KS_GAME_SETTINGS
{
    KS_GAME_SETTINGS();
    ~KS_GAME_SETTINGS();

    bool full_screen = false;
    // In full screen the back buffer takes the desktop size, and the logical
    // screen is letterboxed into it.
    bool keep_desktop_size = false;
    // Set by run; clearing it ends the loop at the next check.
    bool running = false;
    std::string game_name = "Kestrix Game";
    std::string company_name = "Kestrix";
    KS_VECTOR2I desktop_size{0, 0};
    KS_VECTOR2I resolution{1024, 768};
    int renders_per_second = 0;
    int render_limit = 60;  // 0: no limit
    int updates_per_second = 0;
    int update_limit = 0;  // 0: no limit
};

class KC_GAME : public KS_GAME_SETTINGS
{
public:
    static KC_GAME* fGetGame();

    KC_GAME();
    KC_GAME(const KC_GAME&) = delete;
    KC_GAME& operator=(const KC_GAME&) = delete;

    // Creates the services and returns the result of g_on_created.
    int create(const char* title);
    // Runs the loop; 0 when a service is missing, else g_on_run_end's result.
    int run();
    // One loop pass on the one service: 1 while running, RC_STOP when not.
    // Shaped as a hook function so it can serve as g_on_frame.
    static int frame(void* object = nullptr, void* argument = nullptr);

    void set_display_mode(int width, int height, bool full_screen, bool keep_desktop_size);

    void set_game_name(const char* name);
    void set_company_name(const char* name);
    void set_data_folder(const char* name);
    void save_config();
    void load_config();
    // Deletes every service and the two hooks create made, clearing each
    // pointer; returns 1. It does not stop the sound thread.
    int shutdown();

    // The pacing state; public so that the tests of the loop can read it.
    float render_time = 0.0f;
    float update_time = 0.0f;
    KC_TIMER pace_timer;
    int render_count = 0;
    int update_count = 0;
    KS_THREAD* sound_thread = nullptr;
    bool updated_this_pass = false;
    // Set by an update whose picture is the one on screen (a still splash):
    // the render step then shows what it showed, drawing nothing. Cleared
    // by every render step, so it holds for one frame only.
    bool picture_unchanged = false;
    // The graphics device create hands the renderer (a benchmark runs the
    // whole game on the recording device this way); null makes OpenGL's.
    std::unique_ptr<KC_GPU_DEVICE> device;

    int update_frame();
    void render_frame();
    bool update_due();
    bool render_due();
    void count_render();

private:
    std::string config_path() const;
    bool renderer_keeps_desktop(bool keep_desktop) const;
};

// The game's pointer to the service, taken from KC_GAME::fGetGame.
extern KC_GAME* g_game;
// The engine's random generator, made by create with seed 0.
extern KC_RANDOM* g_random;

// Sets g_on_main to entry and g_on_close to the default close handler;
// returns the close callback. Called from the game's static initialiser.
KS_CALLBACK* register_game_entry(void* ignored, KS_CALLBACK_FUNCTION entry);
// The default close handler: ends the process with exit code -100500.
int service_exit(void* object, void* argument);
// The handler of g_on_release_resource: gives one use of the object back
// to the repository. Always 0.
int release_resource_by_object(void* object, void* argument = nullptr);

}  // namespace KIX
