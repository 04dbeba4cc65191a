// Shop, trophies, options, players and help: the game's own windows over
// the menus' backdrop, with a made-up player who has money, bonuses, some
// shop levels and trophy statistics. Reads the generated data: run it from
// the build folder, where "Resources" is.
//   S  the shop between levels      L  the shop inside a level
//   T  the trophies                 O  the options
//   P  the players (D asks to delete the second one)
//   H  the help                     W  switch between 1024 and 1366 wide
//   Escape ends it. Clicks reach the windows as in the game.
//   KIX_EXAMPLE_FRAMES=N   end after N frames
//   KIX_EXAMPLE_SHOW=shop|level|trophies|options|players|delete|help  open it at start
//   KIX_EXAMPLE_WIDE=1     start 1366 pixels wide
#include <cstdint>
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
#include "game/model/players.h"
#include "game/screens/game_window_factory.h"
#include "game/screens/screen_hooks.h"
#include "game/screens/window_players.h"

using namespace KIX;
using namespace KIX_GF;

namespace {

// Shows the shop, trophies, options, players and help windows one at a time over a backdrop, for a
// made-up player, with screen hooks in place of a running game. screens_example builds the window
// and renderer and records both in g_example, which lets set_width resize them later. It then
// loads the data, installs the hooks, creates the players and opens "Back" once. From then on
// show() closes only the screens in kScreens and opens the one asked for, so the backdrop stays
// open across switches. The key handler calls show() or set_width(), and the loop updates, polls
// and draws, paced to about 16 ms a frame.
struct Example
{
    // Set by screens_example once the window and renderer both exist. set_width dereferences
    // these, so it must not run before that.
    KC_MAIN_WINDOW* window = nullptr;
    KC_RENDERER* renderer = nullptr;
    bool running = true;
    // True only while the "level" scene is shown. The level_running hook returns it, so the shop
    // can tell a shop inside a level from one between levels.
    bool in_level = false;
};

Example g_example;

// Every window show() may open. show() closes them all first, so at most one is open at a time.
// "Back" is not listed and is never closed here.
const char* const kScreens[] = {"WINDOW_SHOP", "WINDOW_TROPHIES", "Options", "Players", "Players_Confirm_Del", "Help"};

// Resizes the window, the renderer and both width records at a fixed height of 768, then passes
// the old width to the window manager and refreshes every window. The old width has to be read
// before screen_set_size overwrites it: going from 1024 to 1366 passes 1024.
void set_width(int width)
{
    const int old_width = screen_width();
    g_example.window->set_mode(width, 768, false, false);
    g_example.renderer->set_mode(width, 768, false, false);
    screen_set_size(width, 768);
    game::g_screen_width = width;
    fGetWindows()->switch_screen_width(old_width);
    fGetWindows()->refresh_all();
}

// An unknown name opens nothing, but it still closes the listed screens and clears in_level.
void show(const std::string& scene)
{
    gWindowManager* windows = fGetWindows();
    for (const char* name : kScreens)
        windows->close(name);
    // Set before the shop opens, so the level_running hook answers for the new scene as soon as
    // the shop exists.
    g_example.in_level = scene == "level";
    if (scene == "shop" || scene == "level")
        windows->open("WINDOW_SHOP");
    else if (scene == "trophies")
        windows->open("WINDOW_TROPHIES");
    else if (scene == "options")
        windows->open("Options");
    else if (scene == "players" || scene == "delete")
        windows->open("Players");
    else if (scene == "help")
        windows->open("Help");
    // The delete scene first opens the players window, then runs on_open_started before
    // ask_delete(1). Index 1 is the second of the three players made by make_player.
    if (scene == "delete")
        if (auto* players = dynamic_cast<game::SG_WINDOW_PLAYERS*>(windows->find("Players"))) {
            players->on_open_started();
            players->ask_delete(1);
        }
}

// Robin is looked up by name once all three players exist and is made current. The other two are
// left with whatever create_player gives them.
void make_player()
{
    const wchar_t* names[] = {L"Robin", L"Alex", L"Sam"};
    for (const wchar_t* name : names)
        game::create_player(name);
    game::gPlayer_Flumo* player = game::fGetPlayers()->find(L"Robin");
    game::fGetPlayers()->current = player;
    player->money = 1750;
    player->destruction_bonuses = 1;
    player->completion_bonuses = 3;
    player->shop_levels[4] = 1;   // rich coins, level 1
    player->shop_levels[6] = 2;   // fast belt, level 2
    player->shop_levels[10] = 1;  // the discount card
    // One value for each of the 18 trophy statistics, copied by index. The table and the loop
    // share the count 18.
    const int stats[18] = {1, 0, 0, 7, 55, 120, 4200, 300, 40, 3, 2, 0, 18, 9, 4, 2, 11, 0};
    for (int t = 0; t < 18; ++t)
        player->trophy_stats[static_cast<size_t>(t)] = stats[t];
}

int on_key_down(void*, void* argument)
{
    const int code = static_cast<int>(reinterpret_cast<std::intptr_t>(argument));
    // The windows see every key first, then the example's letters act on the same press.
    fGetWindows()->on_key_down(code);
    switch (code) {
    case KEY_ESCAPE:
        g_example.running = false;
        break;
    case 'S':
        show("shop");
        break;
    case 'L':
        show("level");
        break;
    case 'T':
        show("trophies");
        break;
    case 'O':
        show("options");
        break;
    case 'P':
        show("players");
        break;
    case 'D':
        show("delete");
        break;
    case 'H':
        show("help");
        break;
    case 'W':
        // A toggle: any width other than 1024 switches back to 1024.
        set_width(screen_width() == 1024 ? 1366 : 1024);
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

int on_close(void*, void*)
{
    g_example.running = false;
    return 1;
}

// Returns 1 if the window can't be created, 2 if the renderer fails, and 0 after the loop ends.
int screens_example(void*, void*)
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
    if (window.create("Shop and friends") != 1)
        return 1;
    KC_RENDERER renderer;
    if (renderer.init(window.get_handle(), 0.1f, 0.0f) != 1)
        return 2;
    renderer.set_mode(window.size.x, window.size.y, false, false);
    renderer.clear_color = KS_COLOR(0xFF000000u);
    // Recorded only after both creation steps have succeeded, so set_width, which can run only
    // later, always finds both.
    g_example.window = &window;
    g_example.renderer = &renderer;
    screen_set_size(1024, 768);
    KC_REPOSITORY repository;
    g_repository = &repository;
    repository.add_pack("xml/Config", game::archive_password());
    example::add_game_packs(repository);
    game::fGetConfig()->load();
    example::load_game_texts();
    game::g_game_info_version = L"Version 1.0";
    game::g_game_info_copyright = L"Made with our own tools";

    // No application here: the hooks stand in for it, and nothing is saved.
    game::gScreen_Hooks& hooks = game::screen_hooks();
    // Reads in_level when it is called, so it follows every later show(). apply_player_settings
    // makes a non-null player current and ignores null.
    hooks.level_running = [] { return g_example.in_level; };
    hooks.save_players = [] {};
    hooks.apply_player_settings = [](game::gPlayer_Flumo* p) {
        if (p)
            game::fGetPlayers()->current = p;
    };
    // The shop's own close request goes straight to the window manager.
    hooks.close_shop = [] { fGetWindows()->close("WINDOW_SHOP"); };
    make_player();

    gWindowManager* windows = fGetWindows();
    // Named here: a static archive would drop the factory's own registration.
    windows->set_factory(&game::create_game_window);
    windows->load_list("xml/Windows all_windows.xml");
    // The backdrop opens once here and stays open, since it is not in kScreens.
    windows->open("Back");
    // The width switch comes after the window list is loaded, so switch_screen_width has windows
    // to move, and before the first scene opens.
    if (const char* wide = std::getenv("KIX_EXAMPLE_WIDE"); wide && wide[0] == '1')
        set_width(1366);
    if (const char* scene = std::getenv("KIX_EXAMPLE_SHOW"))
        show(scene);
    else
        show("shop");

    const char* limit_text = std::getenv("KIX_EXAMPLE_FRAMES");
    const long frame_limit = limit_text ? std::strtol(limit_text, nullptr, 10) : 0;
    KC_TIMER timer;
    timer.output = &g_frame_time;
    for (long frame = 0; g_example.running && (frame_limit <= 0 || frame < frame_limit); ++frame) {
        const unsigned started = time_ms();
        timer.tick();
        // The game clock is the raw millisecond time cast to int.
        game::g_game_time_ms = static_cast<int>(started);
        windows->update();
        input.end_frame();
        pump_messages(&input, &window);
        if (renderer.begin_frame() == 1) {
            windows->draw();
            renderer.end_frame();
        }
        // Pads each frame to about 16 ms. A slow frame is not made up later.
        const int spent = static_cast<int>(time_ms() - started);
        if (spent < 16)
            platform_sleep(16 - spent);
    }

    // The windows are unloaded before the font textures and the config are released.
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
    REGISTER_EXAMPLE() { g_on_main = callback_create(screens_example); }
} g_register_example;

}  // namespace
