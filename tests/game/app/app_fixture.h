// What the application and title tests share: plain windows of the names
// the game opens, added to the global window manager for one test (each
// counts its refreshes), a scene that logs the application's calls, and a fresh
// per-user folder so that saved players land in a temporary place.
#pragma once

#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/frame_time.h"
#include "framework/screen_size.h"
#include "framework/sound_manager.h"
#include "framework/window.h"
#include "framework/window_manager.h"
#include "game/app/scene.h"
#include "game/app/scene_hooks.h"
#include "game/model/game_globals.h"
#include "game/model/players.h"
#include "support/engine_globals.h"
#include "support/scoped_global_windows.h"
#include "support/temp_folder.h"

namespace app_test {

using Log = std::vector<std::string>;

class CountingWindow : public G_WINDOW_SIMPLE
{
public:
    explicit CountingWindow(pugi::xml_node d) : G_WINDOW_SIMPLE(d) {}
    void on_refresh() override { ++refreshes; }
    int refreshes = 0;
};

// A window of that name in the global manager (made on the first call).
inline KIX_GF::G_WINDOW* fixture_window(const std::string& name, const std::string& extra = "")
{
    KIX_GF::gWindowManager* windows = KIX_GF::fGetWindows();
    if (KIX_GF::G_WINDOW* found = windows->find(name))
        return found;
    pugi::xml_document d;
    const std::string xml = "<window _name=\"" + name + "\" _timeShow=\"0\" _typeOpen=\"SH_MOMENTAL\" " +
                            "_typeClose=\"SH_MOMENTAL\" " + extra + "/>";
    EXPECT_TRUE(d.load_string(xml.c_str()));
    auto* window = new CountingWindow(d.document_element());
    windows->add(window);
    return window;
}

inline int refreshes_of(const std::string& name)
{
    auto* window = dynamic_cast<CountingWindow*>(KIX_GF::fGetWindows()->find(name));
    return window ? window->refreshes : -1;
}

inline std::vector<std::string> open_names()
{
    std::vector<std::string> names;
    for (const KIX_GF::G_WINDOW* window : KIX_GF::fGetWindows()->open_windows())
        names.push_back(window->get_name());
    return names;
}

inline bool is_open(const std::string& name) { return KIX_GF::fGetWindows()->is_open(name); }

// Runs the window manager until transitions have ended: at least `frames`
// frames, more while a window still opens or closes (a window of the same
// name made earlier in the process, from the shipped data, may take longer
// than the fixture's own).
inline void settle(int frames = 5)
{
    auto moving = [] {
        for (const KIX_GF::G_WINDOW* window : KIX_GF::fGetWindows()->all_windows())
            if (window->get_state() == KIX_GF::WS_OPENING || window->get_state() == KIX_GF::WS_CLOSING)
                return true;
        return false;
    };
    for (int i = 0; i < frames || (i < 200 && moving()); ++i)
        KIX_GF::fGetWindows()->update();
}

// Whether the logging scene refuses what it is asked to start.
inline bool& fake_scene_refuses()
{
    static bool refuses = false;
    return refuses;
}

class LoggingScene : public CScene
{
public:
    explicit LoggingScene(Log* log_) : log(log_) { kind = SCENE_KIND_LEVEL; }
    ~LoggingScene() override { note("deleted"); }
    void init() override { note("init"); }
    void restart() override { note("restart"); }
    void update() override { note("update"); }
    void draw() override { note("draw"); }
    void on_mouse_move() override { note("move"); }
    void on_key_down(int key) override { note("down" + std::to_string(key)); }
    void on_key_up(int key) override { note("up" + std::to_string(key)); }
    void load_resources() override { note("load"); }
    void release_resources() override { note("release"); }
    bool refused() const override { return fake_scene_refuses(); }
    void note(const std::string& what) { log->push_back(what); }
    Log* log;
};

// The one log the registered scene hooks write to.
inline Log& scene_log()
{
    static Log log;
    return log;
}

// Registers a logging level scene and logging menu functions in place of
// whatever the game's own modules registered.
inline void register_fake_scene()
{
    game::level_scene_hooks() = {};
    game::menu_hooks() = {};
    game::gLevel_Scene_Hooks& scene = game::level_scene_hooks();
    scene.make = []() -> CScene* { return new LoggingScene(&scene_log()); };
    scene.pause = [](CScene*) { scene_log().push_back("pause"); };
    scene.resume = [](CScene*) { scene_log().push_back("resume"); };
    scene.close_hud_windows = [](CScene*) { scene_log().push_back("close_hud"); };
    scene.refresh_hud_counters = [](CScene*) { scene_log().push_back("hud_counters"); };
    scene.open_pause_window = [](CScene*) { scene_log().push_back("pause_window"); };
    game::gMenu_Hooks& menus = game::menu_hooks();
    menus.main_panel_show_page = [](KIX_GF::G_WINDOW*, int page) {
        scene_log().push_back("page" + std::to_string(page));
    };
    menus.comics_opened_from_title = [](KIX_GF::G_WINDOW*) { scene_log().push_back("comic_from_title"); };
}

// Every test starts with no open window, no profile, a 0.1 s frame step and
// a per-user folder of its own (with the game's company and product names).
struct AppFixture : ::testing::Test
{
    kix_test::SCOPED_ENGINE_GLOBALS globals;  // the working folder and frame step too
    // Made before SetUp, so that the windows a test's own SetUp adds are
    // the test's: the game's real windows (another test's data) stand aside.
    kix_test::SCOPED_GLOBAL_WINDOWS windows{kix_test::SCOPED_GLOBAL_WINDOWS::SET_ASIDE};
    kix_test::TempFolder user;

    void SetUp() override
    {
        setenv("XDG_DATA_HOME", user.path.c_str(), 1);
        game::g_game_info_company = L"Kestrix";
        game::g_game_info_product = L"Flumorama";
        KIX_GF::screen_set_size(1024, 768);
        KIX::g_frame_time = 0.1f;
        for (const char* name :
             {"Back", "Title", "Logo", "Options", "Confirm_Exit", "Players", "Players_EditBox", "WINDOW_MAIN_PANEL",
              "WINDOW_COMICS1", "WINDOW_COMICS4", "WINDOW_WORLDS", "WINDOW_LEVELS", "WINDOW_SHOP"})
            fixture_window(name);
        // A window may open another as it closes (the players list brings
        // the title back): close until none is left.
        for (int round = 0; round < 4 && !KIX_GF::fGetWindows()->open_windows().empty(); ++round) {
            KIX_GF::fGetWindows()->close_all();
            settle();
        }
        game::gPlayers* players = game::fGetPlayers();
        players->current = nullptr;
        for (const std::wstring& name : players->names())
            players->remove(name);
        scene_log().clear();
        fake_scene_refuses() = false;
        register_fake_scene();
    }
    void TearDown() override
    {
        // The focus hooks mute the process's one sound library, which then
        // keeps every volume change away: a test that ends with the focus
        // lost must not leave it so for the next one.
        KIX_GF::fGetSounds()->set_muted(false);
        windows.restore();
        globals.restore();
        game::level_scene_hooks() = {};
        game::menu_hooks() = {};
    }
};

}  // namespace app_test
