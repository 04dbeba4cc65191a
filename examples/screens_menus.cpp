// The menu windows: the main panel with its worlds and levels pages, a
// comic page, the pause window, the finish panel and a close-up, over the
// menus' backdrop, for a made-up player part way through the game. Reads
// the generated data: run it from the build folder, where "Resources" is.
//   1-4  the comic pages    W  worlds    L  levels    M  the main panel
//   P  pause    F  the finish panel    C  the close-up of pack 2
//   Escape ends it. Clicks reach the windows as in the game (there is no
//   application here: leaving a window only logs what it would do).
//   KIX_EXAMPLE_FRAMES=N   end after N frames
//   KIX_EXAMPLE_SHOW=comic1..comic4|worlds|levels|pause|finish|closeup  open it at start
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/SERVICE/repository.h"
#include "engine/core/frame_time.h"
#include "engine/platform/clock.h"
#include "engine/platform/file_system.h"
#include "engine/platform/hooks.h"
#include "engine/platform/input.h"
#include "engine/platform/main_window.h"
#include "engine/platform/renderer.h"
#include "engine/platform/timer.h"
#include "example_support.h"
#include "framework/font_manager.h"
#include "framework/screen_size.h"
#include "framework/strings.h"
#include "framework/window_manager.h"
#include "game/build_settings.h"
#include "game/model/config.h"
#include "game/model/game_globals.h"
#include "game/model/level_results.h"
#include "game/model/players.h"
#include "game/screens/close_up_window.h"
#include "game/screens/comics_window.h"
#include "game/screens/finish_panel.h"
#include "game/screens/game_window_factory.h"
#include "game/screens/hud_factory.h"
#include "game/screens/main_panel.h"
#include "game/screens/menu_links.h"

using namespace KIX;
using namespace KIX_GF;

namespace {

// Shows the game's menu windows one scene at a time over a backdrop, for a made-up player, with
// menu links that print or switch scenes instead of starting a level. menus_example sets up the
// window, renderer, repository and texts, fills in the links and the player, loads both window
// lists, opens the first scene and then runs a loop paced to about 16 ms a frame. show() is where
// scenes change: it closes everything in both window managers, reopens the backdrop and opens what
// the scene name asks for. The key handler, two of the links and the start-up all go through
// show(). The close-up manager is drawn every frame but updated only while a close-up is open.
struct Example
{
    // Cleared by Escape or by the window closing; the frame loop tests it before each frame.
    bool running = true;
    // A second window manager, built with the close-up factory; the loop draws it after the main
    // windows, so its windows end up over them.
    gWindowManager close_ups{&game::create_close_up_window};
    // The close-up opened by the "closeup" scene, or null. While it is non-null the loop updates
    // the close-up manager and this window with the game clock. show() clears it before opening
    // anything.
    game::CLOSE_UP_WINDOW* close_up = nullptr;
};

Example g_example;

// Because both managers are emptied first, scenes never stack. A name that matches no branch
// leaves only the backdrop open.
void show(const std::string& scene)
{
    gWindowManager* windows = fGetWindows();
    windows->close_all();
    g_example.close_ups.close_all();
    g_example.close_up = nullptr;
    windows->open("Back");
    // rfind at position 0 is a starts-with test, so "comic3" opens "WINDOW_COMICS3". Whatever
    // follows "comic" is passed on unchanged, so "comic" alone asks for "WINDOW_COMICS".
    if (scene.rfind("comic", 0) == 0) {
        windows->open("WINDOW_COMICS" + scene.substr(5));
    } else if (scene == "worlds" || scene == "levels" || scene == "main") {
        windows->open("WINDOW_MAIN_PANEL");
        // The panel is looked up after it opens. "levels" shows page 2, while "worlds" and "main"
        // both show page 1. If the lookup or the cast fails, no page is set.
        if (auto* panel = dynamic_cast<game::SG_MAIN_PANEL*>(windows->find("WINDOW_MAIN_PANEL")))
            panel->show_page(scene == "levels" ? 2 : 1);
    } else if (scene == "pause") {
        windows->open("WINDOW_PAUSE");
    } else if (scene == "finish") {
        // The results are handed over before the open call. If the window is missing or is not a
        // finish panel, it is opened without them.
        if (auto* finish = dynamic_cast<game::SG_FINISH_PANEL*>(windows->find("WINDOW_FINISH")))
            finish->set_results(game::gFinish_Results{60, 45, 2350, 1980, 3});
        windows->open("WINDOW_FINISH");
    } else if (scene == "closeup") {
        // The close-up is shown without the backdrop that was opened a few lines above.
        windows->close("Back");
        // The cast gives null when the opened window is not a close-up. The loop then skips the
        // close-up's own update.
        g_example.close_up = dynamic_cast<game::CLOSE_UP_WINDOW*>(g_example.close_ups.open("CLOSE_UP_PACK_2"));
        if (g_example.close_up)
            g_example.close_up->pack = 2;
    }
}

// Levels 1 to 18 take their stars from the table, so level 5 gets stars[4] = 1. Level 19 is
// unlocked with 0 stars, and levels 20 to 45 are locked with 0 stars. A level whose record comes
// back null is skipped.
void make_player()
{
    game::gPlayer_Flumo* player = game::create_player(L"Robin");
    game::fGetPlayers()->current = player;
    player->money = 1750;
    player->last_comics_showed = 2;
    const int stars[] = {3, 3, 2, 3, 1, 3, 2, 2, 3, 3, 3, 2, 3, 3, 2, 3, 2, 1};
    for (int n = 1; n <= 45; ++n)
        if (game::gLevel_Progress* record = player->level_record(n)) {
            record->lock = n > 19;
            record->stars = n <= 18 ? stars[n - 1] : 0;
        }
    player->flag_new_trophy(2);
}

// Every key reaches the window manager first, then the example's own keys act on the same press.
// Letters are matched as uppercase character codes.
int on_key_down(void*, void* argument)
{
    const int code = static_cast<int>(reinterpret_cast<std::intptr_t>(argument));
    fGetWindows()->on_key_down(code);
    switch (code) {
    case KEY_ESCAPE:
        g_example.running = false;
        break;
    case '1':
    case '2':
    case '3':
    case '4':
        // The key code is the digit's character, so '3' becomes "comic3".
        show("comic" + std::string(1, static_cast<char>(code)));
        break;
    case 'W':
        show("worlds");
        break;
    case 'L':
        show("levels");
        break;
    case 'M':
        show("main");
        break;
    case 'P':
        show("pause");
        break;
    case 'F':
        show("finish");
        break;
    case 'C':
        show("closeup");
        break;
    default:
        break;
    }
    return 0;
}

int on_key_up(void*, void* argument)
{
    fGetWindows()->on_key_up(static_cast<int>(reinterpret_cast<std::intptr_t>(argument)));
    return 0;
}

int on_mouse_move(void*, void*)
{
    fGetWindows()->on_mouse_move();
    return 0;
}

// Only ends the loop; the current frame still finishes.
int on_close(void*, void*)
{
    g_example.running = false;
    return 1;
}

// Returns 1 if the window can't be created, 2 if the renderer fails, and 0 after the loop ends.
int menus_example(void*, void*)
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
    if (window.create("Menus") != 1)
        return 1;
    KC_RENDERER renderer;
    if (renderer.init(window.get_handle(), 0.1f, 0.0f) != 1)
        return 2;
    renderer.set_mode(window.size.x, window.size.y, false, false);
    renderer.clear_color = KS_COLOR(0xFF000000u);
    // The framework's screen size and the game's width and height globals, set a few lines below,
    // are both 1024 by 768.
    screen_set_size(1024, 768);
    KC_REPOSITORY repository;
    g_repository = &repository;
    // The config archive is opened with the game's password, and it is added before
    // fGetConfig()->load reads the config.
    repository.add_pack("xml/Config", game::archive_password());
    example::add_game_packs(repository);
    game::fGetConfig()->load();
    example::load_game_texts();
    game::g_game_info_version = L"Version 1.0";
    game::g_game_info_copyright = L"Made with our own tools";

    game::g_screen_width = 1024;
    game::g_screen_height = 768;
    // Level 19 is also the first level that make_player leaves unlocked without stars.
    game::g_current_world = 2;
    game::g_current_level = 19;
    // No application here: leaving a window only says what would follow.
    game::gMenu_Links& links = game::fGetMenuLinks();
    links.start_level = [] { std::puts("start the level"); };
    links.next_level = [] { std::puts("next level"); };
    links.restart_level = [] { std::puts("restart"); };
    links.resume_level = [] { std::puts("resume"); };
    // Leaving to level select shows the levels page, leaving a level shows the fourth comic, and a
    // finished close-up shows the finish panel. The other links only print.
    links.leave_to_level_select = [] { show("levels"); };
    links.leave_level = [](bool) { show("comic4"); };
    links.show_title = [] { std::puts("the title"); };
    links.close_up_finished = [] { show("finish"); };
    make_player();

    gWindowManager* windows = fGetWindows();
    // Named here: a static archive would drop the factory's own registration.
    windows->set_factory(&game::create_game_window);
    // The list is loaded before the first show(), which opens windows by the names it defines.
    windows->load_list("xml/Windows all_windows.xml");
    g_example.close_ups.load_list("xml/Game CloseUpWindows.xml");
    const char* scene = std::getenv("KIX_EXAMPLE_SHOW");
    // With no KIX_EXAMPLE_SHOW, the worlds page opens.
    show(scene ? scene : "worlds");

    const char* limit_text = std::getenv("KIX_EXAMPLE_FRAMES");
    // strtol gives 0 for text that isn't a number, and 0 or less means the loop has no frame
    // limit.
    const long frame_limit = limit_text ? std::strtol(limit_text, nullptr, 10) : 0;
    KC_TIMER timer;
    timer.output = &g_frame_time;
    for (long frame = 0; g_example.running && (frame_limit <= 0 || frame < frame_limit); ++frame) {
        const unsigned started = time_ms();
        timer.tick();
        // The game clock is the raw millisecond time cast to int. The close-up update below reads
        // it.
        game::g_game_time_ms = static_cast<int>(started);
        windows->update();
        if (g_example.close_up) {
            g_example.close_ups.update();
            g_example.close_up->update(game::g_game_time_ms);
        }
        input.end_frame();
        pump_messages(&input, &window);
        if (renderer.begin_frame() == 1) {
            windows->draw();
            g_example.close_ups.draw();
            renderer.end_frame();
        }
        // Pads each frame to about 16 ms. A frame that ran longer is not made up later.
        const int spent = static_cast<int>(time_ms() - started);
        if (spent < 16)
            platform_sleep(16 - spent);
    }

    // Close-ups are unloaded before the main windows.
    g_example.close_ups.unload_all();
    windows->unload_all();
    fGetFonts()->release_textures();
    game::fGetConfig()->load(nullptr);
    g_repository = nullptr;
    g_file_system = nullptr;
    example::release_input_hooks();
    g_input = nullptr;
    g_window = nullptr;
    return 0;
}

struct REGISTER_EXAMPLE
{
    REGISTER_EXAMPLE() { g_on_main = callback_create(menus_example); }
} g_register_example;

}  // namespace
