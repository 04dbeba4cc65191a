// Presses a hand makes while a menu page is on its way out, through the
// game's real input path: level 1 chosen on the levels page, and a press on
// the page's comics band while the page fades out. The level must start
// with only its own windows: no comic over it, no main panel or worlds page
// opened when such a comic closes.
#include <gtest/gtest.h>

#include <string>

#include "e2e/game/game_script.h"
#include "engine/platform/hooks.h"
#include "framework/window.h"
#include "framework/window_manager.h"
#include "game/app/application.h"
#include "game/app/game_hooks.h"
#include "game/model/game_globals.h"
#include "game/model/players.h"
#include "support/temp_folder.h"

namespace {

struct MenuPresses : ::testing::Test
{
    kix_test::TempFolder user;
    void SetUp() override { setenv("XDG_DATA_HOME", user.path.c_str(), 1); }
};

// The names of the global manager's open windows.
std::string menu_windows()
{
    std::string names;
    for (const KIX_GF::G_WINDOW* w : KIX_GF::fGetWindows()->open_windows())
        names += w->get_name() + " ";
    return names;
}

TEST_F(MenuPresses, APressWhileTheLevelsPageFadesOutLeavesOnlyTheLevelsWindowsOpen)
{
    ASSERT_NE(KIX::g_on_main, nullptr) << "the game registers its routine before main";
    std::string left_open = "(not looked at)";
    e2e::GameScript script;
    script.wait_open("Players_EditBox")
        .type("Ann")
        .frames(5)
        .click("Players_EditBox", 3)
        .wait_open("WINDOW_COMICS1")
        .click_at(512, 300)
        .click("WINDOW_COMICS1", 20)
        .wait_open("WINDOW_WORLDS")
        .click("WINDOW_WORLDS", 1)
        .wait_open("WINDOW_LEVELS")
        .frames(4)
        .click("WINDOW_LEVELS", 1)
        .check("the levels page is leaving",
               [] { return !KIX_GF::fGetWindows()->find_open("WINDOW_LEVELS")->is_open(); })
        .click_at(512, 20)  // the comics band, a frame or two into the fade-out
        .check("the page is still on its way out",
               [] {
                   const KIX_GF::G_WINDOW* levels = KIX_GF::fGetWindows()->find_open("WINDOW_LEVELS");
                   return levels && levels->get_state() == KIX_GF::WS_CLOSING;
               })
        .wait_open("HUD_PAUSE")
        .frames(90)  // every close the start began has finished
        .act("note the menu windows", [&] { left_open = menu_windows(); })
        .check("level 1 plays", [] { return game::g_current_level == 1 && game::fGetApplication()->level_scene(); })
        .check("no menu window stands over the level", [] { return KIX_GF::fGetWindows()->open_windows().empty(); })
        .close_game();
    EXPECT_EQ(script.play(), game::GAME_EXIT_CODE);
    EXPECT_FALSE(script.stuck()) << script.stuck_message();
    for (const std::string& failure : script.failures())
        ADD_FAILURE() << failure;
    EXPECT_EQ(left_open, "");
}

// Pictures of the comic pages as the levels page shows them, over the main
// panel: a page and its captions, once mid-way and once whole.
TEST_F(MenuPresses, ComicPagesOverTheMainPanelPictures)
{
    const std::string shots = std::string(KIX_BUILD_DIR) + "/menus_comics";
    e2e::GameScript script(shots);
    script.draw_every = 2;
    script.wait_open("Players_EditBox")
        .type("Ann")
        .frames(5)
        .click("Players_EditBox", 3)
        .wait_open("WINDOW_COMICS1")
        .click_at(512, 300)
        .click("WINDOW_COMICS1", 20)
        .wait_open("WINDOW_WORLDS")
        .click("WINDOW_WORLDS", 1)
        .wait_open("WINDOW_LEVELS")
        .act("open comic 2 over the levels page", [] { KIX_GF::fGetWindows()->open("WINDOW_COMICS2"); })
        .wait_open("WINDOW_COMICS2")
        .frames(100)
        .shot("comic2-midway", "comic 2 on its way")
        .click_at(512, 300)
        .frames(10)
        .shot("comic2-whole", "comic 2 whole")
        .close_game();
    EXPECT_EQ(script.play(), game::GAME_EXIT_CODE);
    EXPECT_FALSE(script.stuck()) << script.stuck_message();
}

}  // namespace
