// Leaving a tutorial level mid-tutorial for another level, through the real
// game: the level scene is kept from one level to the next (the finish
// panel's next level, a start from the levels page after the pause window's
// "Level select"), and the level started must carry nothing of the tutorial
// it left: no hint card, no arrows, an unheld belt with no forced pieces and
// no locks. Levels 1 and 2 entered again still start their tutorial at its
// first step.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "e2e/game/game_script.h"
#include "engine/platform/hooks.h"
#include "engine/platform/sdl_events.h"
#include "framework/window.h"
#include "framework/window_manager.h"
#include "game/app/application.h"
#include "game/app/game_hooks.h"
#include "game/model/game_globals.h"
#include "game/model/level_phases.h"
#include "game/model/player_flumo.h"
#include "game/model/players.h"
#include "game/play/field.h"
#include "game/play/scene_level.h"
#include "game/play/tape.h"
#include "support/temp_folder.h"

namespace {

constexpr int PAUSE_LEAVE = 4;  // the pause window's "Level select"

game::CScene_Level* level_scene() { return dynamic_cast<game::CScene_Level*>(game::fGetApplication()->level_scene()); }

// Level n has scrolled in, and the tape's first piece has come to rest.
bool playing(int n)
{
    game::CScene_Level* scene = level_scene();
    return scene && game::g_current_level == n && scene->phase == game::SCENE_PHASE_PLAYING &&
           scene->get_tape()->piece(1) && scene->get_tape()->get_flying_slot() == 0;
}

// Move, press and release a frame apart, as a hand does; the point is
// read when the move is made, so a cell is found where it is then.
void hand_click(e2e::GameScript& run, const std::string& what, std::function<std::pair<float, float>()> where)
{
    auto at = std::make_shared<std::pair<int, int>>();
    run.act(what + ": move",
            [at, where] {
                const auto [x, y] = where();
                *at = {static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y))};
                KIX::platform_post_mouse_move(at->first, at->second);
            })
        .frames(1)
        .act(what + ": press", [at] { KIX::platform_post_mouse_button(1, true, at->first, at->second); })
        .frames(1)
        .act(what + ": release", [at] { KIX::platform_post_mouse_button(1, false, at->first, at->second); })
        .frames(5);
}

void take_tape_pipe(e2e::GameScript& run)
{
    run.frames(60);  // the piece parks at the belt's left end
    hand_click(run, "take the tape's pipe", [] {
        const KIX::KS_VECTOR2 at = level_scene()->tape_first_pipe_position();
        return std::make_pair(at.x, at.y);
    });
}

void click_cell(e2e::GameScript& run, int x, int y)
{
    hand_click(run, "cell " + std::to_string(x) + "," + std::to_string(y),
               [x, y] { return level_scene()->get_field()->cell_centre(x, y); });
}

// Level 2 at step 5: its pipe laid on step 9's cell; the belt is held and
// the tape locked.
void reach_level_two_step_five(e2e::GameScript& run)
{
    take_tape_pipe(run);
    click_cell(run, 9, 24);
}

using Notes = std::vector<std::pair<std::string, int>>;

// What of the tutorial a level carries, as digits: the hint card open, the
// tutorial running (its arrows drawn), a belt restriction, then the four
// locks (destruction, completion, press, tape).
int tutorial_traces()
{
    game::CScene_Level* s = level_scene();
    const bool card = s->hud().is_open("HUD_TUTORIAL");
    return (card ? 1000000 : 0) + (game::g_tutorial_running ? 100000 : 0) + (s->get_tape()->restricted() ? 10000 : 0) +
           (s->destructionLocked ? 1000 : 0) + (s->completionLocked ? 100 : 0) + (s->pressLocked ? 10 : 0) +
           (s->tapeLocked ? 1 : 0);
}

int tutorial_step() { return level_scene()->get_tutorial().step(); }

void note(e2e::GameScript& run, Notes& notes, const std::string& what, std::function<int()> value)
{
    run.act("note " + what, [&notes, what, value] { notes.emplace_back(what, value()); });
}

// A level started through the finish panel's way on: the next level.
void next_level(e2e::GameScript& run, int n)
{
    run.act("on to level " + std::to_string(n), [] { game::fGetApplication()->next_level(); })
        .wait_until("level " + std::to_string(n) + " plays", [n] { return playing(n); })
        .frames(30);  // a closing card has gone
}

// The pause window's "Level select", then level n on the levels page.
void level_select(e2e::GameScript& run, int n)
{
    run.click("HUD_PAUSE", 1)
        .wait_open("WINDOW_PAUSE")
        .click("WINDOW_PAUSE", PAUSE_LEAVE)
        .wait_open("WINDOW_LEVELS")
        .frames(4)
        .click("WINDOW_LEVELS", n)
        .wait_until("level " + std::to_string(n) + " plays", [n] { return playing(n); })
        .frames(30);
}

struct TutorialLeave : ::testing::Test
{
    kix_test::TempFolder user;
    void SetUp() override { setenv("XDG_DATA_HOME", user.path.c_str(), 1); }
};

TEST_F(TutorialLeave, ALevelLeftMidTutorialLeavesNothingOfItToTheNext)
{
    ASSERT_NE(KIX::g_on_main, nullptr);
    Notes notes;
    e2e::GameScript run;
    run.draw_every = 30;  // no pictures: the state does not depend on drawing
    run.wait_open("Players_EditBox")
        .type("Ann")
        .frames(5)
        .click("Players_EditBox", 3)
        .wait_open("WINDOW_COMICS1")
        .click("WINDOW_COMICS1", 20)
        .wait_open("WINDOW_WORLDS")
        .act("levels 1 to 4 won before",
             [] {
                 for (int n = 1; n <= 4; ++n) {
                     game::g_current_level = n;
                     game::fGetPlayers()->current->record_level_result(100, 1, false, false);
                 }
             })
        .click("WINDOW_WORLDS", 1)
        .wait_open("WINDOW_LEVELS")
        .frames(4)
        .click("WINDOW_LEVELS", 1)
        .wait_until("level 1 plays", [] { return playing(1); });
    note(run, notes, "level 1 starts at", tutorial_step);

    // Level 1 at step 1 (a forced straight, three locks), on to level 2.
    next_level(run, 2);
    note(run, notes, "level 2 after level 1 starts at", tutorial_step);
    reach_level_two_step_five(run);
    note(run, notes, "level 2 at", tutorial_step);
    note(run, notes, "level 2's traces at step 5", tutorial_traces);

    // Level 2 at step 5, on to level 3 as its finish panel would.
    next_level(run, 3);
    note(run, notes, "level 3 after level 2 at step 5", tutorial_traces);

    // Level 2 started again in the same scene, then left for level 4 from
    // step 5 by the pause window.
    run.act("level 2 again",
            [] {
                game::g_current_level = 2;
                game::fGetApplication()->start_level();
            })
        .wait_until("level 2 plays", [] { return playing(2); });
    note(run, notes, "level 2 after level 3 starts at", tutorial_step);
    reach_level_two_step_five(run);
    note(run, notes, "level 2 again at", tutorial_step);
    level_select(run, 4);
    note(run, notes, "level 4 after level 2 at step 5", tutorial_traces);

    // Level 1 by the levels page, left at step 1 for level 3.
    level_select(run, 1);
    note(run, notes, "level 1 after level 4 starts at", tutorial_step);
    level_select(run, 3);
    note(run, notes, "level 3 after level 1 at step 1", tutorial_traces);
    run.close_game();

    EXPECT_EQ(run.play(), game::GAME_EXIT_CODE);
    EXPECT_FALSE(run.stuck()) << run.stuck_message();
    for (const std::string& failure : run.failures())
        ADD_FAILURE() << failure;
    const Notes expected = {
        {"level 1 starts at", 1},
        {"level 2 after level 1 starts at", 9},
        {"level 2 at", 5},
        {"level 2's traces at step 5", 1110011},  // card, running, held belt; press and tape locked
        {"level 3 after level 2 at step 5", 0},
        {"level 2 after level 3 starts at", 9},
        {"level 2 again at", 5},
        {"level 4 after level 2 at step 5", 0},
        {"level 1 after level 4 starts at", 1},
        {"level 3 after level 1 at step 1", 0},
    };
    EXPECT_EQ(notes, expected);
}

}  // namespace
