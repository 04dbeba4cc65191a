// The main window: opens it, clears it every frame, prints the keys, typed
// characters and clicks that reach the engine, and ends when the window is
// closed or Escape is pressed. Set KIX_EXAMPLE_FRAMES to end after that many
// frames (for screenshots and unattended runs), KIX_EXAMPLE_FULL_SCREEN to
// show the letterboxed full screen.
#include <clocale>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "engine/platform/clock.h"
#include "engine/platform/hooks.h"
#include "engine/platform/input.h"
#include "engine/platform/main_window.h"
#include "engine/platform/renderer.h"
#include "engine/platform/timer.h"

using namespace KIX;

namespace {
bool g_running = true;

int stop_on_close(void*, void*)
{
    g_running = false;
    return 1;
}

int key_code(void* argument) { return static_cast<int>(reinterpret_cast<std::intptr_t>(argument)); }

int print_key_down(void*, void* argument)
{
    const int code = key_code(argument);
    const KC_INPUT& input = *KC_INPUT::current;
    if (code <= KEY_MBUTTON)
        std::printf("button %d down at %d %d\n", code, input.mouse.x, input.mouse.y);
    else if (input.typed[0])
        std::printf("key %d down, typed '%lc'\n", code, static_cast<wint_t>(input.typed[0]));
    else
        std::printf("key %d down\n", code);
    std::fflush(stdout);
    if (code == KEY_ESCAPE)
        g_running = false;
    return 0;
}

int window_example(void*, void*)
{
    KC_INPUT input;
    KC_MAIN_WINDOW window;
    g_input = &input;
    g_window = &window;
    g_on_close = callback_create(stop_on_close);
    g_on_key_down = callback_create(print_key_down);
    std::setlocale(LC_ALL, "");  // typed characters print in the terminal's encoding
    const bool full_screen = std::getenv("KIX_EXAMPLE_FULL_SCREEN") != nullptr;
    window.full_screen = window.keep_desktop_size = full_screen;
    if (window.create("KIX window") != 1)
        return 1;

    KC_RENDERER renderer;
    if (renderer.init(window.get_handle(), 0.1f, 0.0f) != 1)
        return 2;
    renderer.set_mode(window.size.x, window.size.y, full_screen, full_screen);
    renderer.clear_color = KS_COLOR(0xFF2F6FA8u);

    const char* limit_text = std::getenv("KIX_EXAMPLE_FRAMES");
    const long frame_limit = limit_text ? std::strtol(limit_text, nullptr, 10) : 0;
    KC_TIMER timer;
    timer.output = &g_frame_time;
    for (long frame = 0; g_running && (frame_limit <= 0 || frame < frame_limit); ++frame) {
        const unsigned started = time_ms();
        timer.tick();
        input.end_frame();
        pump_messages(&input, &window);
        if (renderer.begin_frame() == 1)
            renderer.end_frame();
        // Presenting may not wait for the display (a virtual one); keep
        // near 60 frames a second anyway.
        const int spent = static_cast<int>(time_ms() - started);
        if (spent < 16)
            platform_sleep(16 - spent);
    }

    delete g_on_close;
    delete g_on_key_down;
    g_on_close = g_on_key_down = nullptr;
    g_input = nullptr;
    return 0;
}

struct REGISTER_EXAMPLE
{
    REGISTER_EXAMPLE() { g_on_main = callback_create(window_example); }
} g_register_example;
}  // namespace
