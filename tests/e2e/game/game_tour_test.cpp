// A tour of the whole game played through its real input path from an
// empty per-user folder: the loading pictures, the title, a first player,
// the opening comic, the worlds and levels pages, level 1 with its tutorial,
// the pause menu with a restart and a leave, the shop between levels, the
// trophies, the options changed and cancelled, and a second player added
// and deleted. Each step checks what it should have changed and leaves a
// picture in build/tour with an index.html to look through.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "e2e/game/game_script.h"
#include "engine/core/callback.h"
#include "engine/gui/gui_root.h"
#include "engine/platform/hooks.h"
#include "framework/window.h"
#include "framework/window_manager.h"
#include "game/app/application.h"
#include "game/app/game_globals.h"
#include "game/app/game_hooks.h"
#include "game/app/player_flumo.h"
#include "game/app/players.h"
#include "game/play/scene_level.h"
#include "game/screens/shop_rules.h"
#include "game/screens/window_options.h"
#include "game/screens/window_players.h"
#include "game/screens/window_shop.h"
#include "support/temp_folder.h"

namespace {

game::gPlayer_Flumo* profile() { return game::fGetPlayers()->current; }

game::CScene_Level* level_scene() { return dynamic_cast<game::CScene_Level*>(game::fGetApplication()->level_scene()); }

bool playing() { return level_scene() && level_scene()->phase != game::SCENE_PHASE_INTRO; }

// The main panel's page buttons.
constexpr int PANEL_WORLDS = 5;
constexpr int PANEL_TROPHIES = 6;
constexpr int PANEL_SHOP = 7;
constexpr int PANEL_BACK = 8;
// The title's buttons.
constexpr int TITLE_OPTIONS = 2;
constexpr int TITLE_PLAYERS = 3;
// The pause menu's buttons.
constexpr int PAUSE_RESTART = 1;
constexpr int PAUSE_LEAVE = 4;
// The options window's controls.
constexpr int OPTIONS_FULL_SCREEN = 7;
constexpr int OPTIONS_SOUND = 9;

struct Kept
{
    int money = 0;
    int clock_ms = 0;
    float sound = 0.0f;
    bool full_screen = false;
    int buy_item = 0;
};

struct GameTour : ::testing::Test
{
    kix_test::TempFolder user;
    void SetUp() override { setenv("XDG_DATA_HOME", user.path.c_str(), 1); }
};

TEST_F(GameTour, PlaysTheGameFromAnEmptyFolder)
{
    ASSERT_NE(KIX::g_on_main, nullptr) << "the game registers its routine before main";
    const std::string shots = std::string(KIX_BUILD_DIR) + "/tour";
    e2e::GameScript tour(shots);
    tour.draw_every = 4;
    Kept kept;

    tour.loading_shot("01-loading", "the loading pictures")
        .wait_open("Players_EditBox")
        .check("the title lies under the name box of a first run",
               [] { return e2e::window_settled("Title") && game::fGetPlayers()->profiles.empty(); })
        .type("Ann")
        .frames(4)
        .shot("02-first-player", "the title asks for the first player's name; \"Ann\" typed")
        .click("Players_EditBox", 3)
        .wait_open("WINDOW_COMICS1")
        .check("Ann is the current player", [] { return profile() && profile()->get_name() == L"Ann"; })
        .click_at(512, 300)
        .frames(4)
        .shot("03-comic-1", "the opening comic, shown whole by a click")
        .click("WINDOW_COMICS1", 20)
        .wait_open("WINDOW_WORLDS")
        .frames(4)
        .shot("04-worlds", "the worlds page of the main panel")
        .click("WINDOW_WORLDS", 1)
        .wait_open("WINDOW_LEVELS")
        .check("world 1 is chosen", [] { return game::g_current_world == 1; })
        .check("level 1 is open and level 2 locked",
               [] { return !profile()->is_level_locked(1) && profile()->is_level_locked(2); })
        .frames(4)
        .shot("05-levels", "the levels page of world 1")

        // Level 1 and its tutorial.
        .click("WINDOW_LEVELS", 1)
        .wait_open("HUD_TUTORIAL")
        .check("level 1 runs", [] { return level_scene() && game::g_current_level == 1; })
        .frames(30)
        .shot("06-level-1-tutorial", "level 1 with the tutorial's first hint")

        // Pause, restart, pause again and leave.
        .wait_until("the level plays", &playing)
        .frames(60)
        .act("note the level clock", [&] { kept.clock_ms = level_scene()->clockMs; })
        .check("the level clock runs", [&] { return kept.clock_ms > 0; })
        .click("HUD_PAUSE", 1)
        .wait_open("WINDOW_PAUSE")
        .check("the level is paused", [] { return level_scene()->paused; })
        .shot("07-pause", "the pause menu over level 1")
        .click("WINDOW_PAUSE", PAUSE_RESTART)
        .wait_closed("WINDOW_PAUSE")
        .frames(2)
        .check("the restart sets the level clock back",
               [&] { return level_scene() && level_scene()->clockMs < kept.clock_ms; })
        .wait_until("the level plays again", &playing)
        .frames(10)
        .shot("08-restarted", "level 1 started again")
        .click("HUD_PAUSE", 1)
        .wait_open("WINDOW_PAUSE")
        .shot("09-pause-again", "the pause menu once more, to leave")
        .click("WINDOW_PAUSE", PAUSE_LEAVE)
        .wait_open("WINDOW_LEVELS")
        .check("leaving ends the level", [] { return level_scene() == nullptr; })
        .frames(4)
        .shot("10-left", "back on the levels page after leaving the level")

        // The shop and the trophies between levels.
        .click("WINDOW_MAIN_PANEL", PANEL_SHOP)
        .wait_open("WINDOW_SHOP")
        .act("note the money and the first item shown on the page",
             [&] {
                 kept.money = profile()->money;
                 KIX_GF::G_WINDOW* shop = e2e::open_window("WINDOW_SHOP");
                 for (int item = 1; item <= game::SHOP_ITEMS && kept.buy_item == 0; ++item) {
                     int x = 0, y = 0;
                     if (e2e::control_centre(shop->get_gui()->find_by_id(100 * item + 4), x, y))
                         kept.buy_item = item;
                 }
             })
        .check("a player with no money can buy nothing",
               [&] { return kept.money == 0 && kept.buy_item != 0 && !game::shop_can_buy(*profile(), kept.buy_item); })
        .frames(4)
        .shot("11-shop", "the shop between levels")
        .click("WINDOW_SHOP", [&] { return 100 * kept.buy_item + 4; })
        .frames(6)
        .check("a refused purchase takes no money and buys no level",
               [&] { return profile()->money == 0 && game::shop_item_level(*profile(), kept.buy_item) == 0; })
        .click("WINDOW_MAIN_PANEL", PANEL_TROPHIES)
        .wait_open("WINDOW_TROPHIES")
        .check("the shop page has closed", [] { return e2e::open_window("WINDOW_SHOP") == nullptr; })
        .frames(4)
        .shot("12-trophies", "the trophies page")
        .click("WINDOW_MAIN_PANEL", PANEL_WORLDS)
        .wait_open("WINDOW_WORLDS")

        // The options, changed and cancelled.
        .click("WINDOW_MAIN_PANEL", PANEL_BACK)
        .wait_open("Title")
        .click("Title", TITLE_OPTIONS)
        .wait_open("Options")
        .act("note the settings",
             [&] {
                 kept.sound = profile()->get_sound_volume();
                 kept.full_screen = profile()->full_screen;
             })
        .click("Options", OPTIONS_FULL_SCREEN)
        .click("Options", OPTIONS_SOUND, e2e::SLIDER_PLUS)
        .click("Options", OPTIONS_SOUND, e2e::SLIDER_PLUS)
        .frames(4)
        .check("full screen is switched at once", [&] { return profile()->full_screen != kept.full_screen; })
        .check("the sound volume follows the slider", [&] { return profile()->get_sound_volume() != kept.sound; })
        .shot("13-options-changed", "the options with full screen and the sound volume changed")
        .click("Options", game::OPTIONS_CANCEL)
        .wait_closed("Options")
        .check(
            "cancel puts the settings back",
            [&] { return profile()->full_screen == kept.full_screen && profile()->get_sound_volume() == kept.sound; })
        .frames(4)
        .shot("14-options-cancelled", "the title after the options were cancelled")

        // A second player added and deleted.
        .click("Title", TITLE_PLAYERS)
        .wait_open("Players")
        .click("Players", game::PLAYERS_NEW)
        .wait_open("Players_EditBox")
        .type("Bob")
        .click("Players_EditBox", 3)
        .wait_closed("Players_EditBox")
        .check("Bob is added", [] { return game::fGetPlayers()->find(L"Bob") != nullptr; })
        .frames(4)
        .shot("15-players-two", "the players with a second player, Bob")
        .click("Players", game::PLAYERS_DELETE_FIRST + 1)
        .wait_open("Players_Confirm_Del")
        .shot("16-delete-question", "the question before Bob is deleted")
        .click("Players_Confirm_Del", 3)
        .wait_closed("Players_Confirm_Del")
        .check("Bob is gone and Ann stays",
               [] { return game::fGetPlayers()->find(L"Bob") == nullptr && game::fGetPlayers()->find(L"Ann"); })
        .frames(4)
        .shot("17-players-one", "the players after the delete")
        .click("Players", game::PLAYERS_CHOOSE)
        .wait_closed("Players")
        .close_game();

    EXPECT_EQ(tour.play(), game::GAME_EXIT_CODE);
    EXPECT_FALSE(tour.stuck()) << tour.stuck_message();
    for (const std::string& failure : tour.failures())
        ADD_FAILURE() << failure;
    EXPECT_TRUE(tour.saw_loading_screen());
    std::printf("tour: %d pictures, %d frames, index %s\n", tour.shots_taken(), tour.frames_run(),
                tour.index_path().c_str());
    const std::string saved = kix_test::read_text_file(user / "Kestrix/Flumorama/players.xml");
    EXPECT_EQ(saved.find("Bob"), std::string::npos) << saved;
}

}  // namespace
