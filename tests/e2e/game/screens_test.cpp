// Every menu screen of the real game, at the narrow (1024) and at the wide
// (1366) layout, each left as a picture in build/screens-<width> with an
// index.html: the title under the first run's name box, the opening
// comic, the main panel's worlds, levels, shop and trophies pages, the
// options, the credits, the players, level 1 with
// its tutorial's steps 1 to 6, the pause menu, the help and the finish panel.
// The wide layout is the one a wide desktop in full screen gets; the run
// makes its desktop wide and its player full-screen before the title shows.
// Headless (SDL's offscreen driver) the drawing surface keeps the window's
// first size, so the wide pictures hold only their left 1024 columns; under
// Xvfb with SDL_VIDEODRIVER=x11 on a 1366x768 screen they are whole:
//   xvfb-run -s "-screen 0 1366x768x24" env SDL_VIDEODRIVER=x11
//     tests/e2e/game/test_e2e_game --gtest_filter='Widths/GameScreens*/1'
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "e2e/game/game_script.h"
#include "e2e/game/screen_width.h"
#include "engine/SERVICE/game.h"
#include "engine/core/callback.h"
#include "engine/gui/gui_object.h"
#include "engine/gui/gui_root.h"
#include "engine/platform/hooks.h"
#include "engine/platform/input.h"
#include "engine/platform/main_window.h"
#include "framework/window_manager.h"
#include "game/app/application.h"
#include "game/app/game_hooks.h"
#include "game/app/startup_files.h"
#include "game/model/game_globals.h"
#include "game/model/player_flumo.h"
#include "game/model/players.h"
#include "game/play/field.h"
#include "game/play/scene_level.h"
#include "game/screens/window_options.h"
#include "game/screens/window_players.h"
#include "support/post_click.h"
#include "support/temp_folder.h"

namespace {

// Yields null when the application has no level scene or its scene is not a CScene_Level, so
// callers can test for a running level before touching it.
game::CScene_Level* level_scene() { return dynamic_cast<game::CScene_Level*>(game::fGetApplication()->level_scene()); }

// Gives -1 when there is no level scene or its tutorial tests false; the waits below look only for
// steps 1 to 6, so -1 keeps them waiting rather than matching.
int tutorial_step()
{
    game::CScene_Level* scene = level_scene();
    return scene && scene->get_tutorial() ? scene->get_tutorial().step() : -1;
}

// The main panel's page buttons and the title's buttons.
constexpr int PANEL_WORLDS = 5;
// Ids are per window, so a number shared across windows (TITLE_PLAYERS and PAUSE_HELP are both 3)
// names different buttons.
constexpr int PANEL_TROPHIES = 6;
constexpr int PANEL_SHOP = 7;
constexpr int PANEL_BACK = 8;
constexpr int TITLE_PLAY = 1;
constexpr int TITLE_OPTIONS = 2;
constexpr int TITLE_PLAYERS = 3;
constexpr int PAUSE_HELP = 3;
constexpr int PAUSE_LEAVE = 4;
constexpr int PAUSE_RESUME = 5;

using e2e::use_width;

// Runs inside an act, so the pipe's place is read on the frame the click is posted, not when the
// script is built; a level scene must exist by then.
void click_tape_pipe()
{
    // The position is truncated to whole pixels before posting, e.g. 412.8 becomes 412.
    const KIX::KS_VECTOR2 p = level_scene()->tape_first_pipe_position();
    kix_test::post_click(static_cast<int>(p.x), static_cast<int>(p.y), KIX::KEY_LBUTTON);
}

void click_cell(int x, int y)
{
    // cell_centre gives an (x, y) pair in screen pixels; like the tape's pipe, it is read when the
    // action runs and truncated to int.
    const auto c = level_scene()->get_field()->cell_centre(x, y);
    kix_test::post_click(static_cast<int>(c.first), static_cast<int>(c.second), KIX::KEY_LBUTTON);
}

// Walks a control tree depth first and appends one entry for each visible control whose drawn box
// leaves the screen; a hidden control hides its whole subtree from the check.
void list_off_screen(const std::string& window, KIX::KC_GUI_OBJECT* control, std::string& out)
{
    if (!control || !control->visible)
        return;
    // The root has no parent and is not measured itself, but its children are.
    if (control->transform && control->parent) {
        // World scale matters: a control 100 wide drawn at scale 0.5 has half_w 25, so at x 1020
        // on a 1024-wide screen its right edge is 1045, past 1026, and it is listed.
        const KIX::KS_TRANSFORM3 w = control->transform->world();
        // As drawn: a description may scale a picture.
        const float half_w = std::max(0.0f, control->get_width()) * std::fabs(w.scale.x) / 2.0f;
        const float half_h = std::max(0.0f, control->get_height()) * std::fabs(w.scale.y) / 2.0f;
        // The bounds are the game's resolution, the same value at_width compares, so at 1366 a
        // control up to x 1366 still fits.
        const float width = static_cast<float>(KIX::g_game->resolution.x);
        const float height = static_cast<float>(KIX::g_game->resolution.y);
        // Two pixels either way let rounding of centred boxes pass; a box overhanging by more is
        // reported.
        constexpr float SLACK = 2.0f;
        if (w.pos.x - half_w < -SLACK || w.pos.x + half_w > width + SLACK || w.pos.y - half_h < -SLACK ||
            w.pos.y + half_h > height + SLACK) {
            // snprintf cuts an entry longer than 159 characters; each entry ends in "; " so
            // several read apart in one failure message.
            char line[160];
            std::snprintf(line, sizeof line, "%s control %d at %.0f,%.0f size %.0fx%.0f; ", window.c_str(),
                          control->get_id(), w.pos.x, w.pos.y, 2 * half_w, 2 * half_h);
            out += line;
        }
    }
    // Children are checked even when their parent passed, since a child may hang outside its
    // parent's box.
    for (KIX::KC_GUI_OBJECT* child : control->children)
        list_off_screen(window, child, out);
}

// The shown controls of the open, settled windows of a manager that do
// not lie on the screen as boxes centred on their places ("" when all do).
// Left out: the backdrop (one picture as wide as the wide screen serves
// both widths) and the water gauge, whose dial hangs from the top edge.
std::string controls_off_screen(const KIX_GF::gWindowManager& windows)
{
    std::string out;
    // Only windows in WS_OPENED are checked, so a window still sliding in or out is not caught
    // mid-move.
    for (const KIX_GF::G_WINDOW* window : windows.open_windows())
        if (KIX::KC_GUI_ROOT* gui = window->get_gui(); gui && window->get_state() == KIX_GF::WS_OPENED &&
                                                       window->get_name() != "Back" &&
                                                       window->get_name() != "HUD_WATER_INDICATOR")
            list_off_screen(window->get_name(), gui->object, out);
    return out;
}

// Checks the global window manager's menus.
std::string menus_off_screen() { return controls_off_screen(*KIX_GF::fGetWindows()); }
// The HUD lives in the level scene's own window manager; without a level the string "no level"
// makes the test's comparison with "" fail instead of dereferencing null.
std::string hud_off_screen() { return level_scene() ? controls_off_screen(level_scene()->hud()) : "no level"; }

// The parameter is the screen width: 1024 for the narrow layout, 1366 for the wide.
struct GameScreens : ::testing::TestWithParam<int>
{
    kix_test::TempFolder user;
    void SetUp() override { setenv("XDG_DATA_HOME", user.path.c_str(), 1); }
    // The desktop goes back to 1024x768 so the next width, or any later test, does not start from
    // a wide desktop.
    void TearDown() override { KIX::window_set_desktop_size(1024, 768); }
};

TEST_P(GameScreens, EveryMenuScreen)
{
    // The test runs the game through the routine the game registers, so without it nothing could
    // play.
    ASSERT_NE(KIX::g_on_main, nullptr) << "the game registers its routine before main";
    const int width = GetParam();
    // Each width writes its pictures to its own folder, so the two runs do not overwrite each
    // other.
    const std::string shots = std::string(KIX_BUILD_DIR) + "/screens-" + std::to_string(width);
    e2e::GameScript run(shots);
    run.draw_every = 4;
    // True only once the game exists and its resolution matches the run's width; used before and
    // after screens that could change the display.
    auto at_width = [width] { return KIX::g_game && KIX::g_game->resolution.x == width; };

    // use_width runs before any player exists, setting the global full-screen setting, then again
    // at the comic once the name box has made a player, setting that player's own full_screen; it
    // is reapplied after the options, credits and players windows and the checks confirm the width
    // held. Each screen waits four frames before its off-screen check and picture. In the level,
    // step 5 is passed through without a stop: the chain waits for step 6 after the far cell.
    run.act("the layout at " + std::to_string(width), [width] { use_width(width); })
        .wait_open("Players_EditBox")
        .check("the screen is " + std::to_string(width) + " wide", at_width)
        .type("Ann")
        .frames(4)
        .act("every control on the screen", [] { EXPECT_EQ(menus_off_screen(), "") << "01-title-name"; })
        .shot("01-title-name", "the title under the first run's name box")
        .click("Players_EditBox", 3)
        .wait_open("WINDOW_COMICS1")
        .act("the player's full-screen wish", [width] { use_width(width); })
        .check("the player's screen is " + std::to_string(width) + " wide", at_width)
        .click_at(width / 2, 300)
        .frames(4)
        .act("every control on the screen", [] { EXPECT_EQ(menus_off_screen(), "") << "02-comic-1"; })
        .shot("02-comic-1", "the opening comic, whole")
        .click("WINDOW_COMICS1", 20)
        .wait_open("WINDOW_WORLDS")
        .frames(4)
        .act("every control on the screen", [] { EXPECT_EQ(menus_off_screen(), "") << "03-worlds"; })
        .shot("03-worlds", "the main panel: worlds")
        .click("WINDOW_WORLDS", 1)
        .wait_open("WINDOW_LEVELS")
        .frames(4)
        .act("every control on the screen", [] { EXPECT_EQ(menus_off_screen(), "") << "04-levels"; })
        .shot("04-levels", "the main panel: levels of world 1")
        .click("WINDOW_MAIN_PANEL", PANEL_SHOP)
        .wait_open("WINDOW_SHOP")
        .frames(4)
        .act("every control on the screen", [] { EXPECT_EQ(menus_off_screen(), "") << "05-shop"; })
        .shot("05-shop", "the main panel: shop")
        .click("WINDOW_MAIN_PANEL", PANEL_TROPHIES)
        .wait_open("WINDOW_TROPHIES")
        .frames(4)
        .act("every control on the screen", [] { EXPECT_EQ(menus_off_screen(), "") << "06-trophies"; })
        .shot("06-trophies", "the main panel: trophies")
        .click("WINDOW_MAIN_PANEL", PANEL_WORLDS)
        .wait_open("WINDOW_WORLDS")
        .click("WINDOW_MAIN_PANEL", PANEL_BACK)
        .wait_open("Title")
        .click("Title", TITLE_OPTIONS)
        .wait_open("Options")
        .frames(4)
        .act("every control on the screen", [] { EXPECT_EQ(menus_off_screen(), "") << "08-options"; })
        .shot("08-options", "the options")
        .click("Options", game::OPTIONS_CREDITS)
        .wait_open("Credits")
        .act("the layout again under the options", [width] { use_width(width); })
        .frames(4)
        .act("every control on the screen", [] { EXPECT_EQ(menus_off_screen(), "") << "09-credits"; })
        .shot("09-credits", "the credits")
        .click("Credits", 1)
        .wait_closed("Credits")
        .click("Options", game::OPTIONS_CANCEL)
        .wait_closed("Options")
        .act("the layout again after the options", [width] { use_width(width); })
        .check("cancelled options keep the width", at_width)
        .click("Title", TITLE_PLAYERS)
        .wait_open("Players")
        .frames(4)
        .act("every control on the screen", [] { EXPECT_EQ(menus_off_screen(), "") << "10-players"; })
        .shot("10-players", "the players")
        .click("Players", game::PLAYERS_CHOOSE)
        .wait_closed("Players")
        .act("the layout again after the players", [width] { use_width(width); })

        // Level 1: its tutorial's first steps, the pause menu, the help and
        // the finish panel.
        .click("Title", TITLE_PLAY)
        .wait_open("WINDOW_WORLDS")
        .click("WINDOW_WORLDS", 1)
        .wait_open("WINDOW_LEVELS")
        .click("WINDOW_LEVELS", 1)
        .wait_until("tutorial step 1", [] { return tutorial_step() == 1; })
        .frames(8)
        .act("every HUD control on the screen", [] { EXPECT_EQ(hud_off_screen(), "") << "11-tutorial-1"; })
        .shot("11-tutorial-1", "level 1, tutorial step 1: the tape's pipe onto the marked cell")
        .act("take the tape's pipe", &click_tape_pipe)
        .frames(8)
        .act("lay it on the marked cell", [] { click_cell(7, 18); })
        .wait_until("tutorial step 2", [] { return tutorial_step() == 2; })
        .frames(40)
        .act("every HUD control on the screen", [] { EXPECT_EQ(hud_off_screen(), "") << "12-tutorial-2"; })
        .shot("12-tutorial-2", "tutorial step 2: turn the pipe")
        .act("take the tape's pipe", &click_tape_pipe)
        .frames(8)
        .act("turn it", [] { kix_test::post_click(600, 300, KIX::KEY_RBUTTON); })
        .wait_until("tutorial step 3", [] { return tutorial_step() == 3; })
        .frames(8)
        .act("every HUD control on the screen", [] { EXPECT_EQ(hud_off_screen(), "") << "13-tutorial-3"; })
        .shot("13-tutorial-3", "tutorial step 3: lay the turned pipe")
        .act("lay it on the marked cell", [] { click_cell(7, 17); })
        .wait_until("tutorial step 4", [] { return tutorial_step() == 4; })
        .frames(40)
        .act("every HUD control on the screen", [] { EXPECT_EQ(hud_off_screen(), "") << "14-tutorial-4"; })
        .shot("14-tutorial-4", "tutorial step 4: a pipe on the far cell")
        .act("take the tape's pipe", &click_tape_pipe)
        .frames(8)
        .act("lay it on the far cell", [] { click_cell(14, 14); })
        .wait_until("tutorial step 6", [] { return tutorial_step() == 6; })
        .frames(40)
        .act("every HUD control on the screen", [] { EXPECT_EQ(hud_off_screen(), "") << "15-tutorial-6"; })
        .shot("15-tutorial-6", "tutorial step 6: the completion bonus")
        .click("HUD_PAUSE", 1)
        .wait_open("WINDOW_PAUSE")
        .frames(4)
        .act("every control on the screen", [] { EXPECT_EQ(menus_off_screen(), "") << "16-pause"; })
        .shot("16-pause", "the pause menu over level 1")
        .click("WINDOW_PAUSE", PAUSE_HELP)
        .wait_open("Help")
        .frames(4)
        .act("every control on the screen", [] { EXPECT_EQ(menus_off_screen(), "") << "17-help"; })
        .shot("17-help", "the help")
        .click("Help", 1)
        .wait_closed("Help")
        .click("WINDOW_PAUSE", PAUSE_RESUME)
        .wait_closed("WINDOW_PAUSE")
        .act("end the level", [] { level_scene()->show_finish_window(); })
        .wait_open("WINDOW_FINISH")
        .frames(30)
        .act("every control on the screen", [] { EXPECT_EQ(menus_off_screen(), "") << "18-finish"; })
        .shot("18-finish", "the finish panel")
        .check("the screen is still " + std::to_string(width) + " wide", at_width)
        .close_game();

    // close_game at the end of the chain makes the game quit with its normal exit code; any other
    // code means the run ended some other way.
    EXPECT_EQ(run.play(), game::GAME_EXIT_CODE);
    // A run that stopped waiting on a condition that never came true is reported with its message.
    EXPECT_FALSE(run.stuck()) << run.stuck_message();
    // Failed checks gathered during play are turned into gtest failures here, one per check.
    for (const std::string& failure : run.failures())
        ADD_FAILURE() << failure;
    // The summary shows where the index page for this width's pictures was written.
    std::printf("screens at %d: %d pictures, %d frames, index %s\n", width, run.shots_taken(), run.frames_run(),
                run.index_path().c_str());
}

// Two instances, /0 at 1024 and /1 at 1366; use_width treats only 1366 as wide.
INSTANTIATE_TEST_SUITE_P(Widths, GameScreens, ::testing::Values(1024, 1366));

}  // namespace
