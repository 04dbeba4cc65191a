// Presses a hand makes through the game's real input path. Level 1 chosen
// on the levels page, and a press on the page's comics band while the page
// fades out: the level must start with only its own windows, no comic over
// it, no main panel or worlds page opened when such a comic closes. And
// clicks at a pointer that does not move: each acts on what lies under it,
// and only on that.
#include <gtest/gtest.h>

#include <string>

#include "e2e/game/game_script.h"
#include "engine/platform/hooks.h"
#include "engine/platform/input.h"
#include "engine/platform/sdl_events.h"
#include "framework/window.h"
#include "framework/window_manager.h"
#include "game/app/application.h"
#include "game/app/game_hooks.h"
#include "game/model/game_globals.h"
#include "game/model/players.h"
#include "game/screens/window_options.h"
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

// A press and release where the pointer rests, with no move between: what a
// hand does clicking again at one spot.
void click_in_place(e2e::GameScript& script, const std::string& what)
{
    script
        .act(what + ": press",
             [] { KIX::platform_post_mouse_button(KIX::KEY_LBUTTON, true, KIX::g_mouse_pos->x, KIX::g_mouse_pos->y); })
        .frames(3)
        .act(what + ": release",
             [] { KIX::platform_post_mouse_button(KIX::KEY_LBUTTON, false, KIX::g_mouse_pos->x, KIX::g_mouse_pos->y); })
        .frames(20);
}

bool game_cursor() { return game::fGetPlayers()->current && game::fGetPlayers()->current->get_game_cursor(); }

// Clicks at a resting pointer. The title, back from the levels page after
// its Play was used, takes a click on the grass where the main panel's Back
// was for nothing (its Play button kept the hover of that click while the
// title was away). The options' "Game cursor" box turns at each of four
// clicks at one spot.
TEST_F(MenuPresses, ClicksAtARestingPointerActOnlyOnWhatIsUnderIt)
{
    ASSERT_NE(KIX::g_on_main, nullptr) << "the game registers its routine before main";
    constexpr int title_play = 1, title_options = 2, panel_back = 8;
    e2e::GameScript script;
    script.wait_open("Players_EditBox")
        .type("Ann")
        .frames(5)
        .click("Players_EditBox", 3)
        .wait_open("WINDOW_COMICS1")
        .click_at(512, 300)
        .click("WINDOW_COMICS1", 20)
        .wait_open("WINDOW_WORLDS")
        .click("WINDOW_MAIN_PANEL", panel_back)
        .wait_open("Title")
        .click("Title", title_play)
        .wait_open("WINDOW_WORLDS")
        .click("WINDOW_WORLDS", 1)
        .wait_open("WINDOW_LEVELS")
        .click("WINDOW_MAIN_PANEL", panel_back)
        .wait_open("Title")
        .frames(30);
    click_in_place(script, "the grass where Back was");
    script.frames(60)
        .check("the title stays", [] { return e2e::window_settled("Title"); })
        .check("no main panel opened", [] { return !KIX_GF::fGetWindows()->is_open("WINDOW_MAIN_PANEL"); })
        .click("Title", title_options)
        .wait_open("Options")
        .check("the game cursor is on", [] { return game_cursor(); })
        .click("Options", game::OPTIONS_GAME_CURSOR)
        .frames(20)
        .check("the first click turns the game cursor off", [] { return !game_cursor(); });
    for (int n = 2; n <= 4; ++n) {
        const bool on = n % 2 == 0;
        click_in_place(script, "click " + std::to_string(n) + " on the box");
        script.check("click " + std::to_string(n) + " turns the game cursor " + (on ? "on" : "off"),
                     [on] { return game_cursor() == on; });
    }
    script.close_game();
    EXPECT_EQ(script.play(), game::GAME_EXIT_CODE);
    EXPECT_FALSE(script.stuck()) << script.stuck_message();
    for (const std::string& failure : script.failures())
        ADD_FAILURE() << failure;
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
