// Windows: the game's window list over its backdrop, and demo windows that
// open and close with every effect in every placement mode; the modal exit
// question; the name entry with a validator; and the switch between the
// 1024- and the 1366-pixel-wide screen. Reads the generated data: run it
// from the build folder, where "Resources" is.
//   1..7   open or close the demo window of that effect (7: an unknown
//          keyword, which stays in place) in the current placement mode
//   M      next placement mode (middle, pixels, fractions)
//   C      the exit question (modal); its yes ends the example
//   N      the name entry (letters, digits and single spaces)
//   W      switch between 1024 and 1366 pixels wide
//   Escape ends it.
//   KIX_EXAMPLE_FRAMES=N   end after N frames
//   KIX_EXAMPLE_SHOW=confirm|entry|wide   open a scene by itself at start
#include <cstdint>
#include <cstdlib>
#include <cwctype>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "engine/PRIMITIVES/FONT/font.h"
#include "engine/SERVICE/repository.h"
#include "engine/core/frame_time.h"
#include "engine/gui/gui_root.h"
#include "engine/platform/clock.h"
#include "engine/platform/file_system.h"
#include "engine/platform/hooks.h"
#include "engine/platform/input.h"
#include "engine/platform/main_window.h"
#include "engine/platform/renderer.h"
#include "engine/platform/timer.h"
#include "example_support.h"
#include "framework/font_manager.h"
#include "framework/label_translation.h"
#include "framework/screen_size.h"
#include "framework/strings.h"
#include "framework/window.h"
#include "framework/window_confirm.h"
#include "framework/window_editbox.h"
#include "framework/window_manager.h"

using namespace KIX;
using namespace KIX_GF;

namespace {

const char* const kEffects[] = {"SH_MOMENTAL",  "SH_FADE",       "SH_MOVE_UP", "SH_MOVE_DOWN",
                                "SH_MOVE_LEFT", "SH_MOVE_RIGHT", "SH_SPIN"};
const char* const kModes[] = {"POS_MIDDLE_SCREEN", "POS_IN_PIX", "POS_FRACTION"};
const char* const kPositions[] = {"", "_position=\"190 330\"", "_position=\"0.78 0.36\""};

struct Example
{
    KC_MAIN_WINDOW* window = nullptr;
    KC_RENDERER* renderer = nullptr;
    gWindowManager* windows = nullptr;
    bool running = true;
    int mode = 0;
    std::wstring greeting = L"Press N to enter a name.";
};

Example g_example;

std::string demo_name(int mode, int effect) { return std::string("Demo ") + kModes[mode] + " " + kEffects[effect]; }

// A small panel telling its effect and mode, built from a description like
// any window of the list.
G_WINDOW* make_demo_window(int mode, int effect)
{
    const std::string label = std::string(kEffects[effect]) + "&#10;" + kModes[mode];
    const std::string xml =
        "<window _name=\"" + demo_name(mode, effect) + "\" _typeOpen=\"" + kEffects[effect] + "\" _typeClose=\"" +
        kEffects[effect] + "\" _typePos=\"" + kModes[mode] + "\" " + kPositions[mode] +
        " _timeShow=\"0.6\" layer=\"5\"><GUI>"
        "<IMAGE ID=\"1\" TEXTURE=\"graphics/gui small_panel.png\"/>"
        "<WLABEL ID=\"2\" FONT=\"fonts font_cg_18_brown.xml\" FONT_TEXTURE=\"fonts font_cg_18_brown.png\" "
        "HOT_SPOT=\"0\" LINE_SPACE=\"4\" TEXT=\"" +
        label + "\"/></GUI></window>";
    pugi::xml_document d;
    d.load_string(xml.c_str());
    return new G_WINDOW_SIMPLE(d.document_element());
}

void toggle(const std::string& name)
{
    if (g_example.windows->is_open(name) && g_example.windows->find(name)->is_open())
        g_example.windows->close(name);
    else
        g_example.windows->open(name);
}

void switch_width()
{
    const int old_width = screen_width();
    const int width = old_width == 1024 ? 1366 : 1024;
    g_example.window->set_mode(width, 768, false, false);
    g_example.renderer->set_mode(width, 768, false, false);
    screen_set_size(width, 768);
    g_example.windows->switch_screen_width(old_width);
    g_example.windows->refresh_all();
}

// A name is letters and digits with single spaces between words.
bool name_is_valid(void*, const std::wstring& text)
{
    if (text.empty() || text.front() == L' ' || text.back() == L' ')
        return false;
    for (size_t i = 0; i < text.size(); ++i) {
        const wchar_t c = text[i];
        if (c == L' ' ? text[i - 1] == L' ' : !std::iswalnum(static_cast<wint_t>(c)))
            return false;
    }
    return true;
}

void on_name(void*, int ok, const std::wstring& text)
{
    g_example.greeting = ok ? L"Hello, " + text + L"!" : L"No name given.";
}

void on_exit_answer(void*, int yes)
{
    if (yes)
        g_example.running = false;
}

int on_key_down(void*, void* argument)
{
    const int code = static_cast<int>(reinterpret_cast<std::intptr_t>(argument));
    g_example.windows->on_key_down(code);
    // While a modal dialog is up, the example's own keys rest: typed letters
    // belong to the name entry.
    const bool dialog = g_example.windows->is_open("Confirm_Exit") || g_example.windows->is_open("Players_EditBox");
    if (code == KEY_ESCAPE)
        g_example.running = false;
    else if (dialog)
        return 0;
    else if (code >= '1' && code <= '7')
        toggle(demo_name(g_example.mode, code - '1'));
    else if (code == 'M')
        g_example.mode = (g_example.mode + 1) % 3;
    else if (code == 'C')
        g_example.windows->open("Confirm_Exit");
    else if (code == 'N')
        g_example.windows->open("Players_EditBox");
    else if (code == 'W')
        switch_width();
    return 0;
}

int on_key_up(void*, void* argument)
{
    g_example.windows->on_key_up(static_cast<int>(reinterpret_cast<std::intptr_t>(argument)));
    return 0;
}

int on_mouse_move(void*, void*)
{
    g_example.windows->on_mouse_move();
    return 0;
}

int on_close(void*, void*)
{
    g_example.running = false;
    return 1;
}

void print_help(KC_FONT* font)
{
    if (!font)
        return;
    const std::string help = "1-7 effects   M mode: " + std::string(kModes[g_example.mode]) +
                             "   C exit question   N name   W width: " + std::to_string(screen_width()) + "   Esc quit";
    font->draw_text(16, 736, help.c_str());
    font->draw_text_w(16, 712, g_example.greeting.c_str());
}

int windows_example(void*, void*)
{
    KC_INPUT input;
    KC_MAIN_WINDOW window;
    g_input = &input;
    g_window = &window;
    g_on_close = callback_create(on_close);
    g_on_key_down = callback_create(on_key_down);
    g_on_key_up = callback_create(on_key_up);
    g_on_mouse_move = callback_create(on_mouse_move);
    KC_FILE_SYSTEM files(std::filesystem::current_path().string());
    g_file_system = &files;
    if (window.create("Windows") != 1)
        return 1;
    KC_RENDERER renderer;
    if (renderer.init(window.get_handle(), 0.1f, 0.0f) != 1)
        return 2;
    renderer.set_mode(window.size.x, window.size.y, false, false);
    renderer.clear_color = KS_COLOR(0xFF000000u);
    screen_set_size(1024, 768);
    KC_REPOSITORY repository;
    g_repository = &repository;
    example::add_game_packs(repository);
    example::load_game_texts();
    KC_FONT* small = fGetFonts()->find("font_cg_14_white");

    gWindowManager windows(&create_framework_window);
    g_example = Example{&window, &renderer, &windows};
    windows.load_list("xml/Windows all_windows.xml");
    for (G_WINDOW* w : windows.all_windows())
        translate_labels(w->get_gui()->object, *fGetStrings());
    for (int mode = 0; mode < 3; ++mode)
        for (int effect = 0; effect < 7; ++effect)
            windows.add(make_demo_window(mode, effect));
    if (auto* confirm = dynamic_cast<G_WINDOW_CONFIRM*>(windows.find("Confirm_Exit")))
        confirm->set_callback(&on_exit_answer, nullptr);
    if (auto* entry = dynamic_cast<G_WINDOW_EDITBOX*>(windows.find("Players_EditBox"))) {
        entry->set_validator(&name_is_valid, nullptr);
        entry->set_result_callback(&on_name, nullptr);
    }
    windows.open("Back");
    windows.open("Logo");

    const char* show = std::getenv("KIX_EXAMPLE_SHOW");
    const std::string scene = show ? show : "";
    if (scene == "confirm" || scene == "entry") {
        windows.open(demo_name(1, 5));  // a window under the dialog
        windows.open(scene == "confirm" ? "Confirm_Exit" : "Players_EditBox");
    } else if (scene == "wide") {
        switch_width();
        windows.open(demo_name(2, 3));
    }

    const char* limit_text = std::getenv("KIX_EXAMPLE_FRAMES");
    const long frame_limit = limit_text ? std::strtol(limit_text, nullptr, 10) : 0;
    KC_TIMER timer;
    timer.output = &g_frame_time;
    for (long frame = 0; g_example.running && (frame_limit <= 0 || frame < frame_limit); ++frame) {
        const unsigned started = time_ms();
        timer.tick();
        windows.update();
        input.end_frame();
        pump_messages(&input, &window);
        if (renderer.begin_frame() == 1) {
            windows.draw();
            print_help(small);
            renderer.end_frame();
        }
        const int spent = static_cast<int>(time_ms() - started);
        if (spent < 16)
            platform_sleep(16 - spent);
    }

    windows.unload_all();
    fGetFonts()->release_textures();
    g_repository = nullptr;
    g_file_system = nullptr;
    example::release_input_hooks();
    g_input = nullptr;
    g_window = nullptr;
    return 0;
}

struct REGISTER_EXAMPLE
{
    REGISTER_EXAMPLE() { g_on_main = callback_create(windows_example); }
} g_register_example;

}  // namespace
