#include "game/app/application.h"

#include "engine/PRIMITIVES/mesh.h"
#include "engine/SERVICE/repository.h"
#include "engine/core/frame_time.h"
#include "engine/platform/renderer.h"
#include "framework/font_manager.h"
#include "framework/sound_manager.h"
#include "framework/strings.h"
#include "framework/window.h"
#include "framework/window_manager.h"
#include "game/app/scene.h"
#include "game/app/scene_hooks.h"
#include "game/model/clamped_sum.h"
#include "game/model/game_globals.h"
#include "game/model/save_folder.h"
#include "game/model/text_functions.h"
#include "game/model/unlock_switch.h"

#include <algorithm>
#include <string>
#include <vector>

namespace game {

namespace {

// A menu's own refresh when its module registered one, else the window's.
void refresh_window(KIX_GF::G_WINDOW* window, void (*refresh)(KIX_GF::G_WINDOW*))
{
    if (refresh)
        refresh(window);
    else
        window->on_refresh();
}

constexpr int KEY_M = 77;
constexpr int KEY_O = 79;
constexpr int DEVELOPER_MONEY = 5000;

// The windows the title screen shows; the rest load when opened.
const char* const kTitleWindows[] = {"Back", "Title", "Logo"};
// Windows a player opens from the title first: loaded while it is up, one a
// frame, so that neither the start nor the first click waits for them.
const char* const kSoonWindows[] = {"Options", "Confirm_Exit", "Players"};
// Windows only a level opens: at the menus they go once closed.
const char* const kLevelWindows[] = {"WINDOW_FINISH", "WINDOW_PAUSE"};
// Every window the game opens or looks up by its name. A description whose
// _name was changed makes its window under the new name, and whatever
// opens the old one would open nothing.
const char* const kNamedWindows[] = {"Back",
                                     "Logo",
                                     "Title",
                                     "Options",
                                     "Credits",
                                     "Players",
                                     "Players_EditBox",
                                     "Players_Confirm_Del",
                                     "Confirm_Exit",
                                     "WINDOW_MAIN_PANEL",
                                     "WINDOW_WORLDS",
                                     "WINDOW_LEVELS",
                                     "WINDOW_SHOP",
                                     "WINDOW_TROPHIES",
                                     "WINDOW_FINISH",
                                     "WINDOW_PAUSE",
                                     "Help",
                                     "WINDOW_COMICS1",
                                     "WINDOW_COMICS2",
                                     "WINDOW_COMICS3",
                                     "WINDOW_COMICS4",
                                     LEVEL_REFUSED_WINDOW,
                                     "Save_Notice"};

}  // namespace

gApplication::gApplication()
    : windows(KIX_GF::fGetWindows()), players(fGetPlayers()), fonts(KIX_GF::fGetFonts()), sounds(KIX_GF::fGetSounds()),
      strings(KIX_GF::fGetStrings()), developer_mode(file_exists("../pipe.txt"))
{}

// The scene is gone already: shutdown deleted it.
gApplication::~gApplication() = default;

int gApplication::update()
{
    // Whole milliseconds only: the fraction of every frame is dropped.
    g_game_time_ms = static_cast<int>(static_cast<float>(g_game_time_ms) + 1000.0f * KIX::g_frame_time);
    if (scene)
        scene->update();
    windows->update();
    unload_faded_menus();
    sounds->update();
    load_next_later();
    return 1;
}

void gApplication::draw()
{
    if (scene)
        scene->draw();
    windows->draw();
    cursor.draw();
    for (auto& [key, strip] : strips)
        strip->draw();
}

int gApplication::on_mouse_move()
{
    if (scene)
        scene->on_mouse_move();
    windows->on_mouse_move();
    return 1;
}

int gApplication::on_key_down(int key)
{
    if (scene)
        scene->on_key_down(key);
    windows->on_key_down(key);
    if (developer_mode) {
        if (key == KEY_M)
            developer_add_money();
        else if (key == KEY_O && !level_scene())
            toggle_unlock_all();
    }
    return 1;
}

int gApplication::on_key_up(int key)
{
    if (scene)
        scene->on_key_up(key);
    windows->on_key_up(key);
    return 1;
}

CScene* gApplication::level_scene() const { return scene && scene->kind == SCENE_KIND_LEVEL ? scene : nullptr; }

void gApplication::pause_level()
{
    if (CScene* level = level_scene(); level && level_scene_hooks().pause)
        level_scene_hooks().pause(level);
}

void gApplication::resume_level()
{
    if (CScene* level = level_scene(); level && level_scene_hooks().resume)
        level_scene_hooks().resume(level);
}

bool gApplication::start_level()
{
    const bool fresh = !scene;
    if (fresh) {
        // Without a level scene module there is nothing to start.
        if (!level_scene_hooks().make)
            return false;
        scene = level_scene_hooks().make();
        if (!scene)
            return false;
    }
    // What is on screen goes before the level builds its own: the menus'
    // pictures (the title's backdrop, the shop, the level select) are not
    // drawn while a level runs, and a window the level opens (pause, finish)
    // or the menu after it loads as it opens. A menu still fading out keeps
    // its pictures until its close has finished.
    windows->close_all();
    if (!fresh)
        scene->release_resources();
    unload_menus();
    if (KIX::g_renderer)
        KIX::g_renderer->let_go_of_released_textures();
    if (fresh)
        scene->init();
    else
        scene->restart();
    if (scene->refused()) {
        refuse_level();
        return false;
    }
    scene->load_resources();
    // The level is built: what its loading read and let go of (window, font
    // and level descriptions) and the decode buffer its last pictures used
    // go now. Left for later they stood beside the level's pictures and the
    // fading menus' in its first frames, the highest of the level.
    if (KIX::g_repository)
        KIX::g_repository->collect_garbage();
    // What the menus and the level's loading left free (the menus' pictures
    // once the driver let go of them) goes back while the level runs.
    if (KIX::g_renderer) {
        KIX::g_renderer->free_decode_buffer();
        KIX::g_renderer->give_back_memory_after();
    }
    return true;
}

void gApplication::unload_menus()
{
    const std::vector<KIX_GF::G_WINDOW*>& open = windows->open_windows();
    for (KIX_GF::G_WINDOW* window : windows->all_windows()) {
        if (!window->is_loaded())
            continue;
        // A window whose close has ended stays in the list only while its
        // own close hook runs (the finish panel's next level, the levels
        // page's choice): it is never drawn again, so its pictures need not
        // wait beside the level's.
        if (std::find(open.begin(), open.end(), window) == open.end() || window->is_closed())
            window->unload_resources();
        else if (std::find(fading_menus.begin(), fading_menus.end(), window) == fading_menus.end())
            fading_menus.push_back(window);
    }
    if (KIX::g_repository)
        KIX::g_repository->collect_garbage();
}

void gApplication::unload_faded_menus()
{
    if (fading_menus.empty())
        return;
    const std::vector<KIX_GF::G_WINDOW*>& open = windows->open_windows();
    bool unloaded = false;
    std::erase_if(fading_menus, [&](KIX_GF::G_WINDOW* window) {
        // Opened again (the shop's backdrop) it is in use: it stays.
        if (window->is_open())
            return true;
        if (std::find(open.begin(), open.end(), window) != open.end())
            return false;  // still fading
        window->unload_resources();
        unloaded = true;
        return true;
    });
    if (!unloaded)
        return;
    if (KIX::g_repository)
        KIX::g_repository->collect_garbage();
    if (KIX::g_renderer)
        KIX::g_renderer->let_go_of_released_textures();
}

void gApplication::refuse_level()
{
    const int refused = g_current_level;
    leave_to_level_select();
    // The message names the level; the profile is left as it was.
    KIX_GF::G_WINDOW* message = windows->open(LEVEL_REFUSED_WINDOW);
    if (message && app_window_hooks().level_refused_set_name)
        app_window_hooks().level_refused_set_name(message, std::to_wstring(refused));
}

void gApplication::next_level()
{
    ++g_current_level;
    start_level();
}

void gApplication::restart_level()
{
    if (level_scene())
        start_level();
}

void gApplication::leave_to_level_select()
{
    if (!end_level())
        return;
    if (KIX_GF::G_WINDOW* panel = windows->open("WINDOW_MAIN_PANEL"); panel && menu_hooks().main_panel_show_page)
        menu_hooks().main_panel_show_page(panel, 2);
}

void gApplication::leave_level(bool show_comics)
{
    if (!end_level())
        return;
    if (show_comics) {
        windows->open("WINDOW_COMICS4");
    } else {
        windows->open("Title");
        windows->open("Logo");
    }
}

bool gApplication::end_level()
{
    if (!scene)
        return false;
    if (level_scene_hooks().close_hud_windows)
        level_scene_hooks().close_hud_windows(scene);
    delete_scene();
    // The level's pictures go before the menus' load (see start_level).
    if (KIX::g_renderer)
        KIX::g_renderer->let_go_of_released_textures();
    windows->open("Back");
    return true;
}

void gApplication::show_title()
{
    windows->open("Back");
    windows->open("Title");
    windows->open("Logo");
    KIX_GF::G_WINDOW* title = windows->find("Title");
    if (title && app_window_hooks().title_request_first_player)
        app_window_hooks().title_request_first_player(title);
}

void gApplication::set_cursor_from_profile(const KIX_GF::gPlayer* profile)
{
    cursor.set_enabled(profile ? profile->get_game_cursor() : true);
}

bool gApplication::load_resources()
{
    failed_resource.clear();
    failed_reason.clear();
    const auto fail = [this](const char* name) {
        failed_resource = name;
        return false;
    };
    // An earlier start in this process gave back its glyph textures and
    // sounds when it ended, but the libraries kept the names: loaded again
    // they would hand out fonts without pictures and play nothing.
    fonts->clear();
    sounds->clear();
    // Fonts and sounds are built when first asked for: the title builds the
    // few it shows and plays, the rest follow once it is up (see update).
    if (!fonts->load("xml fonts.xml", true))
        return fail("xml fonts.xml");
    if (!sounds->load("xml sounds.xml", true))
        return fail("xml sounds.xml");
    if (!KIX_GF::strings_load("xml strings.xml"))
        return fail("xml strings.xml");
    // The windows of an earlier start in this process go first: the list
    // would add up behind them, and find() takes the first loaded, which
    // still stands where that run left it (open, or half closed).
    fading_menus.clear();
    windows->remove_all();
    if (!windows->load_list("xml/Windows all_windows.xml"))
        return fail("xml/Windows all_windows.xml");
    // Every listed window is one a menu, a level or a message opens: one
    // missing would leave a button that opens nothing, or a level that never
    // shows its end.
    if (!windows->unread().empty()) {
        failed_reason = windows->unread().front().why;
        return fail(windows->unread().front().file.c_str());
    }
    for (const char* name : kNamedWindows)
        if (!windows->find(name)) {
            failed_reason = std::string("makes no window named \"") + name + "\", which the game opens";
            return fail("xml/Windows all_windows.xml");
        }
    if (!cursor.load("xml gCursor.xml"))
        return fail("xml gCursor.xml");
    create_strips();
    return true;
}

void gApplication::create_strips()
{
    strips.clear();
    KIX::KS_TEXTURE* texture =
        KIX::g_repository ? KIX::g_repository->get_texture("graphics/gui white_pixel.png") : nullptr;
    const float top[] = {-100.0f, 769.0f};
    for (int key = 1; key <= 2; ++key) {
        auto strip = std::make_unique<KIX::KC_MESH>(texture, nullptr);
        strip->set_size_f(1370.0f, 100.0f);
        strip->set_anchor(KIX::ANCHOR_TOP_LEFT, 0.0f, 0.0f);
        strip->set_color(0xFF000000u);
        strip->set_position(-2.0f, top[key - 1], 0.0f);
        strips[key] = std::move(strip);
    }
}

bool gApplication::load_title_windows()
{
    cursor.load_texture();
    windows->unload_all();
    for (const char* name : kTitleWindows)
        windows->load_window(name);
    return true;
}

void gApplication::load_next_later()
{
    bool unloaded = false;
    for (const char* name : kLevelWindows) {
        KIX_GF::G_WINDOW* window = level_scene() ? nullptr : windows->find(name);
        if (window && window->is_loaded() && window->is_closed()) {
            windows->unload_window(name);
            unloaded = true;
        }
    }
    if (unloaded && KIX::g_repository)
        KIX::g_repository->collect_garbage();
    // One window, font or sound the start left for later a frame, so none
    // waits for its first use (a click, a level) and no frame carries them all.
    // The windows only at the menus: a level unloads them (see start_level).
    const bool at_title = !level_scene() && windows->is_open("Title");
    for (const char* name : kSoonWindows) {
        KIX_GF::G_WINDOW* window = at_title ? windows->find(name) : nullptr;
        if (window && !window->is_loaded()) {
            window->load_resources();
            return;
        }
    }
    if (!fonts->make_next())
        sounds->make_next();
}

void gApplication::unload_title_windows()
{
    for (const char* name : kTitleWindows)
        windows->unload_window(name);
    for (const char* name : kSoonWindows)
        windows->unload_window(name);
}

bool gApplication::save_players() { return players->save(save_folder_path()); }

void gApplication::shutdown()
{
    fading_menus.clear();
    cursor.release_texture();
    windows->unload_all();
    fonts->release_textures();
    sounds->release_all();
    save_players();
    delete_scene();
}

void gApplication::delete_scene()
{
    if (scene)
        scene->destroy();
    scene = nullptr;
}

void gApplication::developer_add_money()
{
    if (windows->is_open("Players_EditBox"))
        return;
    if (players->current)
        add_clamped(players->current->money, DEVELOPER_MONEY);
    if (CScene* level = level_scene(); level && level_scene_hooks().refresh_hud_counters)
        level_scene_hooks().refresh_hud_counters(level);
    if (KIX_GF::G_WINDOW* panel = windows->find_open("WINDOW_MAIN_PANEL"))
        refresh_window(panel, menu_hooks().main_panel_refresh_money);
    if (KIX_GF::G_WINDOW* shop = windows->find_open("WINDOW_SHOP"))
        refresh_window(shop, menu_hooks().shop_refresh);
}

void gApplication::toggle_unlock_all()
{
    set_unlock_all_levels(!unlock_all_levels());
    if (KIX_GF::G_WINDOW* worlds = windows->find_open("WINDOW_WORLDS"))
        refresh_window(worlds, menu_hooks().worlds_refresh);
    else if (KIX_GF::G_WINDOW* levels = windows->find_open("WINDOW_LEVELS"))
        refresh_window(levels, menu_hooks().levels_refresh);
}

gApplication* fGetApplication()
{
    static gApplication application;
    return &application;
}

}  // namespace game
