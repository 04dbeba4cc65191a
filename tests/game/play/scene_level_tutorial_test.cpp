// The tutorial inside the real game, headless: level 1 of the real level
// set started through the application shows step 1 when its intro ends (the
// hint card with its text beside the tape, the scene's locks, the tape's
// one straight pipe), and the steps move on by a hand's input through the
// scene: the tape's pipe taken and laid on the marked cell gives step 2, the
// right button step 3; the card's own button ends the tutorial. Level 2
// starts at step 9, and laying the tape's pipe on its cell shows step 5 with
// the tape held. Both levels are also walked through every step by hand:
// these walks are the tutorial's sequence as the game runs it.
//
// Input comes from a probe the game calls after every update, posted into
// the platform's queue a frame apart, so the script follows the frames.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/SERVICE/string_table.h"
#include "engine/gui/gui_root.h"
#include "engine/gui/panel.h"
#include "engine/gui/wide_label.h"
#include "engine/platform/main_window.h"
#include "engine/platform/sdl_events.h"
#include "framework/strings.h"
#include "framework/window.h"
#include "game/app/application.h"
#include "game/model/game_globals.h"
#include "game/model/level_phases.h"
#include "game/model/pipe_rules.h"
#include "game/model/players.h"
#include "game/play/field.h"
#include "game/play/pipe_piece.h"
#include "game/play/scene_level.h"
#include "game/play/tape.h"
#include "game/play/tutorial.h"
#include "game/screens/hud_button_completion.h"
#include "game/screens/hud_panel_press.h"
#include "tests/game/play/whole_game_fixture.h"

namespace {

constexpr int FRAME_LIMIT = 4000;  // a stuck script ends the run instead of hanging

using play_test::level_scene;

KIX_GF::G_WINDOW* hint_window()
{
    game::CScene_Level* scene = level_scene();
    return scene ? scene->hud().find_open("HUD_TUTORIAL") : nullptr;
}

template <class CONTROL>
CONTROL* hint_control(int id)
{
    KIX_GF::G_WINDOW* w = hint_window();
    return w ? dynamic_cast<CONTROL*>(w->get_gui()->find_by_id(id)) : nullptr;
}

// What the script saw, read by the test after the run.
struct Seen
{
    bool step1 = false;
    std::wstring text1, text3;
    std::wstring expected1, expected3;
    float panel_x = 0.0f, panel_y = 0.0f;
    bool locks1[4] = {};  // destruction, completion, press, tape
    bool tape_straight_first = false;
    bool held = false;
    int after_placing = 0;
    int after_right = 0;
    bool ended_by_button = false;
    bool hint_closed = false;
    // Level 2: step 9, then step 5 after the tape's pipe is laid.
    int level2_first = 0;
    int level2_after_placing = 0;
    bool level2_tape_locked = false;
    // Level 1 set to step 6 with completion mode on, then to step 8.
    bool completion_mode_on = false;
    int bonus_mode_after_take = -1;
    const game::gPipe_Piece* tape_piece = nullptr;
    bool tape_piece_in_hand = false;
    bool step8_cells_none = false;
    int step_after_laying_in_8 = 0;
    bool still_held_in_8 = false;
    std::string gave_up_at;
};

// A small script: each step runs once a frame until it says it is done.
struct Script
{
    std::vector<std::pair<std::string, std::function<bool()>>> steps;
    size_t next = 0;
    int frames = 0;
    int wait = 0;
    std::vector<std::function<void()>> queued;  // one posting per frame
    Seen seen;
};

Script& script()
{
    static Script s;
    return s;
}

void post(std::function<void()> f) { script().queued.push_back(std::move(f)); }

// Move, press and release a frame apart, as a hand does.
void click(float fx, float fy, int button = 1)
{
    const int x = static_cast<int>(std::lround(fx)), y = static_cast<int>(std::lround(fy));
    post([=] { KIX::platform_post_mouse_move(x - 2, y); });
    post([=] { KIX::platform_post_mouse_move(x, y); });
    post([=] { KIX::platform_post_mouse_button(button, true, x, y); });
    post([=] { KIX::platform_post_mouse_button(button, false, x, y); });
}

void probe()
{
    Script& s = script();
    if (++s.frames > FRAME_LIMIT) {
        if (s.seen.gave_up_at.empty())
            s.seen.gave_up_at = s.next < s.steps.size() ? s.steps[s.next].first : "the end";
        KIX::platform_post_window_message(KIX::WINDOW_MSG_CLOSE);
        return;
    }
    if (!s.queued.empty()) {
        s.queued.front()();
        s.queued.erase(s.queued.begin());
        return;
    }
    if (s.wait > 0) {
        --s.wait;
        return;
    }
    if (game::g_loading_screen_active || !game::g_game_ready || s.next >= s.steps.size())
        return;
    if (s.steps[s.next].second())
        ++s.next;
}

std::wstring text_of(const char* key)
{
    KIX::KC_STRING_TABLE* strings = KIX_GF::fGetStrings();
    return strings ? strings->get_w(key) : L"";
}

void step(const std::string& what, std::function<bool()> f) { script().steps.emplace_back(what, std::move(f)); }

// The current player, named "Tia" when the run has none yet.
game::gPlayer_Flumo* current_player()
{
    game::gPlayers* players = game::fGetPlayers();
    if (!players->current)
        players->current = game::create_player(L"Tia");
    return players->current;
}

// Playing, with the tape's first pipe arrived and no piece in flight.
bool tape_pipe_arrived(game::CScene_Level* scene)
{
    return scene && scene->phase == game::SCENE_PHASE_PLAYING && scene->get_tape()->piece(1) &&
           scene->get_tape()->get_flying_slot() == 0;
}

// A current player, then level n started through the application.
void step_start_level(int n)
{
    step("a player and level " + std::to_string(n), [n] {
        game::g_current_level = n;
        return current_player() && game::fGetApplication()->start_level();
    });
}

void step_take_tape_pipe()
{
    step("take the tape's pipe", [] {
        const KIX::KS_VECTOR2 at = level_scene()->tape_first_pipe_position();
        click(at.x, at.y);
        script().wait = 5;
        return true;
    });
}

void write_steps()
{
    Script& s = script();
    Seen& seen = s.seen;
    step_start_level(1);
    step("step 1 shown once the intro has ended and the tape brought its pipe", [&] {
        game::CScene_Level* scene = level_scene();
        if (!tape_pipe_arrived(scene) || scene->get_tutorial().step() != 1 || !hint_window() ||
            hint_window()->get_state() != KIX_GF::WS_OPENED)
            return false;
        const game::gPipe_Piece* first = scene->get_tape()->piece(1);
        script().wait = 60;  // the pipe parks at the belt's left end
        seen.step1 = true;
        seen.tape_straight_first = first->type() == game::PIPE_STRAIGHT;
        if (auto* label = hint_control<KIX::KC_GUI_WLABEL>(3))
            seen.text1 = label->get_text();
        seen.expected1 = text_of("tutorial_text_task_1");
        if (auto* panel = hint_control<KIX::KC_GUI_PANEL>(2000)) {
            const KIX::KS_TRANSFORM3 world = panel->transform->world();
            seen.panel_x = world.pos.x;
            seen.panel_y = world.pos.y;
        }
        seen.locks1[0] = scene->destructionLocked;
        seen.locks1[1] = scene->completionLocked;
        seen.locks1[2] = scene->pressLocked;
        seen.locks1[3] = scene->tapeLocked;
        return true;
    });
    step_take_tape_pipe();
    step("lay it on the marked cell", [&] {
        game::CScene_Level* scene = level_scene();
        seen.held = scene->held_pipe() != nullptr;
        const auto [cx, cy] = scene->get_field()->cell_centre(7, 18);
        click(cx, cy);
        script().wait = 5;
        return true;
    });
    step("the right button", [&] {
        seen.after_placing = level_scene()->get_tutorial().step();
        click(600, 300, 2);
        script().wait = 5;
        return true;
    });
    step("the card's button", [&] {
        seen.after_right = level_scene()->get_tutorial().step();
        if (auto* label = hint_control<KIX::KC_GUI_WLABEL>(3))
            seen.text3 = label->get_text();
        seen.expected3 = text_of("tutorial_text_task_3");
        auto* button = hint_control<KIX::KC_GUI_OBJECT>(1);
        if (!button)
            return true;
        const KIX::KS_TRANSFORM3 world = button->transform->world();
        click(world.pos.x, world.pos.y);
        script().wait = 40;  // the card fades out
        return true;
    });
    step("the tutorial is over", [&] {
        seen.ended_by_button = !game::g_tutorial_running;
        game::CScene_Level* scene = level_scene();
        seen.hint_closed = scene && !scene->hud().is_open("HUD_TUTORIAL");
        KIX::platform_post_window_message(KIX::WINDOW_MSG_CLOSE);
        return true;
    });
}

void write_level_two_steps()
{
    Script& s = script();
    Seen& seen = s.seen;
    step_start_level(2);
    step("step 9 shown once the intro has ended and the tape brought its pipe", [&] {
        game::CScene_Level* scene = level_scene();
        if (!tape_pipe_arrived(scene))
            return false;
        seen.level2_first = scene->get_tutorial().step();
        script().wait = 60;
        return true;
    });
    step_take_tape_pipe();
    step("lay it on the marked cell", [] {
        const auto [cx, cy] = level_scene()->get_field()->cell_centre(9, 24);
        click(cx, cy);
        script().wait = 5;
        return true;
    });
    step("step 5", [&] {
        game::CScene_Level* scene = level_scene();
        seen.level2_after_placing = scene->get_tutorial().step();
        seen.level2_tape_locked = scene->tapeLocked;
        KIX::platform_post_window_message(KIX::WINDOW_MSG_CLOSE);
        return true;
    });
}

struct SceneLevelTutorial : play_test::WholeGameTest
{
    void SetUp() override
    {
        WholeGameTest::SetUp();
        script() = Script{};
    }
};

TEST_F(SceneLevelTutorial, LevelOneShowsStepOneAndMovesOnByAHandsInput)
{
    write_steps();
    run_game(&probe);
    const Seen& seen = script().seen;
    ASSERT_TRUE(seen.gave_up_at.empty()) << "the script stopped at: " << seen.gave_up_at;

    ASSERT_TRUE(seen.step1);
    EXPECT_FALSE(seen.expected1.empty());
    EXPECT_EQ(seen.text1, seen.expected1) << "the hint label inside the card";
    EXPECT_EQ(seen.panel_x, 582.0f);  // beside the tape at 1024
    EXPECT_EQ(seen.panel_y, 530.0f);
    EXPECT_TRUE(seen.locks1[0] && seen.locks1[1] && seen.locks1[2]) << "destruction, completion and press locked";
    EXPECT_FALSE(seen.locks1[3]) << "the tape is free";
    EXPECT_TRUE(seen.tape_straight_first) << "step 1 brings a straight pipe";

    EXPECT_TRUE(seen.held) << "the tape's pipe was taken";
    EXPECT_EQ(seen.after_placing, 2);
    EXPECT_EQ(seen.after_right, 3);
    EXPECT_EQ(seen.text3, seen.expected3);
    EXPECT_TRUE(seen.ended_by_button);
    EXPECT_TRUE(seen.hint_closed);
}

}  // namespace

namespace {

TEST_F(SceneLevelTutorial, LevelTwoStartsAtStepNineAndLayingItsPipeShowsStepFive)
{
    write_level_two_steps();
    run_game(&probe);
    const Seen& seen = script().seen;
    ASSERT_TRUE(seen.gave_up_at.empty()) << "the script stopped at: " << seen.gave_up_at;
    EXPECT_EQ(seen.level2_first, 9);
    EXPECT_EQ(seen.level2_after_placing, 5);
    EXPECT_TRUE(seen.level2_tape_locked) << "step 5 keeps the tape's pieces where they are";
}

}  // namespace

namespace {

void write_step_six_and_eight_steps()
{
    Script& s = script();
    Seen& seen = s.seen;
    step("a player with completion bonuses and level 1", [] {
        game::gPlayer_Flumo* player = current_player();
        if (!player)
            return false;
        player->completion_bonuses = 3;
        game::g_current_level = 1;
        return game::fGetApplication()->start_level();
    });
    step("the tape's pipe parked", [] {
        game::CScene_Level* scene = level_scene();
        if (!tape_pipe_arrived(scene) || scene->get_tutorial().step() != 1)
            return false;
        script().wait = 60;
        return true;
    });
    step("step 6 in completion mode, then the tape's pipe", [&] {
        game::CScene_Level* scene = level_scene();
        scene->get_tutorial().set_step(6);
        scene->use_bonus(game::BONUS_COMPLETION);
        seen.completion_mode_on = scene->bonusMode == game::BONUS_COMPLETION && scene->held_pipe();
        seen.tape_piece = scene->get_tape()->piece(1);
        const KIX::KS_VECTOR2 at = scene->tape_first_pipe_position();
        click(at.x, at.y);
        script().wait = 5;
        return true;
    });
    step("step 8 with the pipe in hand, laid on a free cell", [&] {
        game::CScene_Level* scene = level_scene();
        seen.bonus_mode_after_take = scene->bonusMode;
        seen.tape_piece_in_hand = scene->dragging && seen.tape_piece && scene->held_pipe() == seen.tape_piece;
        game::gTutorial_Link& tutorial = scene->get_tutorial();
        tutorial.set_step(8);
        seen.step8_cells_none = tutorial.is_target(0, -1, -1) && tutorial.is_target(1, -1, -1);
        const auto [cx, cy] = scene->get_field()->cell_centre(7, 18);
        click(cx, cy);
        script().wait = 5;
        return true;
    });
    step("step 8 still shown", [&] {
        game::CScene_Level* scene = level_scene();
        seen.step_after_laying_in_8 = scene->get_tutorial().step();
        seen.still_held_in_8 = scene->held_pipe() != nullptr;
        KIX::platform_post_window_message(KIX::WINDOW_MSG_CLOSE);
        return true;
    });
}

// Taking a tape piece in completion mode leaves the mode first, so the hand
// holds the tape's piece and not the completion pipe; step 8 names no cell
// and so takes no pipe by hand (it teaches the press).
TEST_F(SceneLevelTutorial, StepSixLeavesCompletionModeForATapePieceAndStepEightTakesNoPipe)
{
    write_step_six_and_eight_steps();
    run_game(&probe);
    const Seen& seen = script().seen;
    ASSERT_TRUE(seen.gave_up_at.empty()) << "the script stopped at: " << seen.gave_up_at;
    ASSERT_TRUE(seen.completion_mode_on);
    EXPECT_EQ(seen.bonus_mode_after_take, 0) << "completion mode ended";
    EXPECT_TRUE(seen.tape_piece_in_hand);
    EXPECT_TRUE(seen.step8_cells_none) << "step 8's cells are (-1, -1) from its start";
    EXPECT_EQ(seen.step_after_laying_in_8, 8);
    EXPECT_TRUE(seen.still_held_in_8) << "the placement was refused";
}

}  // namespace

// The whole tutorial walked through the real scene by a hand's input: the
// one sequence of steps the game runs (the scene's gates and switches).
namespace {

using Notes = std::vector<std::pair<std::string, int>>;

struct Walk
{
    Notes notes;  // what each stage saw, in order
    void note(const std::string& what, int value) { notes.emplace_back(what, value); }
};

Walk& walk()
{
    static Walk w;
    return w;
}

int tutorial_step() { return level_scene()->get_tutorial().step(); }

// A tape piece that has come to rest, then taken into the hand.
void step_take_next_tape_pipe(const std::string& what)
{
    step("a tape piece for " + what, [] {
        game::CScene_Level* scene = level_scene();
        if (!tape_pipe_arrived(scene) || scene->dragging)
            return false;
        script().wait = 60;  // it parks at the belt's left end
        return true;
    });
    step("take it for " + what, [] {
        const KIX::KS_VECTOR2 at = level_scene()->tape_first_pipe_position();
        click(at.x, at.y);
        script().wait = 5;
        return true;
    });
}

void step_click_cell(const std::string& what, int x, int y, int button = 1)
{
    step(what, [x, y, button] {
        const auto [cx, cy] = level_scene()->get_field()->cell_centre(x, y);
        click(cx, cy, button);
        script().wait = 5;
        return true;
    });
}

void step_note(const std::string& what, std::function<int()> value)
{
    step("note " + what, [what, value] {
        walk().note(what, value());
        return true;
    });
}

// Arrow 1 parked off the screen, as taking step 1's pipe leaves it.
int arrow_one_parked()
{
    return level_scene()->get_tutorial().arrow_position(1).first == game::gTutorial::HIDDEN ? 1 : 0;
}

int held_type()
{
    const game::gPipe_Piece* held = level_scene()->held_pipe();
    return held ? held->type() : 0;
}

// The scene's locks as digits: destruction, completion, press, tape.
int locks()
{
    const game::CScene_Level* s = level_scene();
    return (s->destructionLocked ? 1000 : 0) + (s->completionLocked ? 100 : 0) + (s->pressLocked ? 10 : 0) +
           (s->tapeLocked ? 1 : 0);
}

// A click on a screen point of the scene's windows; none without the window.
void step_click_point(const std::string& what, std::function<std::optional<KIX::KS_VECTOR2>()> where)
{
    step(what, [where] {
        if (const std::optional<KIX::KS_VECTOR2> at = where()) {
            click(at->x, at->y);
            script().wait = 5;
        }
        return true;
    });
}

void step_drop_into_press()
{
    step_click_point("into the press", []() -> std::optional<KIX::KS_VECTOR2> {
        auto* press = dynamic_cast<game::HUD_PANEL_PRESS*>(level_scene()->bottom().find("HUD_PRESS"));
        return press ? std::optional(press->get_press_centre()) : std::nullopt;
    });
}

// Level n started, its first step shown and the tape's first pipe come.
void step_start_walk(int n, int first_step)
{
    step_start_level(n);
    step("step " + std::to_string(first_step) + " shown",
         [first_step] { return tape_pipe_arrived(level_scene()) && tutorial_step() == first_step; });
}

void step_end()
{
    step("the end", [] {
        KIX::platform_post_window_message(KIX::WINDOW_MSG_CLOSE);
        return true;
    });
}

void write_level_one_walk()
{
    step_start_walk(1, 1);
    step_note("arrow 1 parked before the take", arrow_one_parked);
    step_take_next_tape_pipe("step 1");
    step_note("arrow 1 parked once step 1's pipe is taken", arrow_one_parked);
    step_click_cell("the wrong cell in step 1", 8, 18);
    step_note("step after the wrong cell", tutorial_step);
    step_note("held after the wrong cell", held_type);
    step_click_cell("the marked cell of step 1", 7, 18);
    step_note("step after step 1", tutorial_step);

    step_take_next_tape_pipe("step 2");
    step_note("piece of step 2", held_type);
    step_click_cell("a left click in step 2", 7, 17);
    step_note("step after a left click in step 2", tutorial_step);
    step_note("held after a left click in step 2", held_type);
    step_click_cell("the right button", 7, 17, 2);
    step_note("step after the right button", tutorial_step);
    step_click_cell("the marked cell of step 3", 7, 17);
    step_note("step after step 3", tutorial_step);

    step_take_next_tape_pipe("step 4");
    step_note("piece of step 4", held_type);
    step("the completion bonuses spent", [] {
        current_player()->completion_bonuses = 0;
        return true;
    });
    step_click_cell("the marked cell of step 4", 14, 14);
    step_note("step after step 4", tutorial_step);
    step_note("completion bonuses in step 6", [] { return current_player()->completion_bonuses; });

    step_click_point("the completion button", []() -> std::optional<KIX::KS_VECTOR2> {
        auto* button = dynamic_cast<game::HUD_BUTTON_COMPLETION*>(level_scene()->hud().find("HUD_COMPLETION"));
        return button ? std::optional(button->get_button_position()) : std::nullopt;
    });
    step_note("completion mode in step 6", [] { return level_scene()->bonusMode; });
    step_click_cell("the marked connection of step 6", 6, 14);
    step_note("step 6 done", [] { return level_scene()->get_tutorial().is_step_done(6) ? 1 : 0; });
    step_note("step after step 6", tutorial_step);
    step_note("locks after step 6", locks);
    step_note("final cell visible", [] { return level_scene()->get_field()->final_cell_visible() ? 1 : 0; });
    step_note("pipes placed", [] { return game::g_tutorial_pipes_placed; });
    step("some frames of play", [] {
        script().wait = 200;
        return true;
    });
    step_note("step after the wait", tutorial_step);
    // The final pipe of level 1 lies far from where the tutorial's pipes
    // go: step 7 is put up by hand to see the press drop end it.
    step("step 7 put up", [] {
        level_scene()->get_tutorial().set_step(7);
        return true;
    });
    step_take_next_tape_pipe("step 7");
    step_drop_into_press();
    step_note("step 7 done", [] { return level_scene()->get_tutorial().is_step_done(7) ? 1 : 0; });
    step_note("step after step 7", tutorial_step);
    step_note("tutorial running", [] { return game::g_tutorial_running ? 1 : 0; });
    step_end();
}

void write_level_two_walk()
{
    step_start_walk(2, 9);
    step_take_next_tape_pipe("step 9");
    step_note("arrow 1 parked once step 9's pipe is taken", arrow_one_parked);
    step_click_cell("the wrong cell in step 9", 9, 23);
    step_note("step after the wrong cell", tutorial_step);
    step("the destruction bonuses spent", [] {
        current_player()->destruction_bonuses = 0;
        return true;
    });
    step_click_cell("the marked cell of step 9", 9, 24);
    step_note("step after step 9", tutorial_step);
    step_note("destruction bonuses in step 5", [] { return current_player()->destruction_bonuses; });
    step_note("locks in step 5", locks);
    step_click_cell("a destruction on the wrong cell", 9, 24);
    step_click_cell("again", 9, 24);
    step_note("step after the wrong destruction", tutorial_step);
    step_click_cell("the marked obstacle of step 5", 9, 21);
    step_click_cell("again, to destroy it", 9, 21);
    step_note("step after step 5", tutorial_step);
    step_note("locks in step 8", locks);
    step_take_next_tape_pipe("step 8");
    step_click_cell("a free cell in step 8", 7, 18);
    step_note("held after a cell in step 8", held_type);
    step_note("step after a cell in step 8", tutorial_step);
    step("some pipes laid by hand", [] {
        game::g_tutorial_pipes_placed = 5;
        return true;
    });
    step_drop_into_press();
    step_note("step after step 8", tutorial_step);
    step_note("pipes placed after step 8", [] { return game::g_tutorial_pipes_placed; });
    step_click_cell("any button in step 10", 3, 20, 2);
    step_note("tutorial running", [] { return game::g_tutorial_running ? 1 : 0; });
    step_note("tutorial completed for the player", [] { return current_player()->tutorial_completed ? 1 : 0; });
    step_note("step at the end", tutorial_step);
    step_end();
}

}  // namespace

namespace {

// Run the walk written into the script and return what it noted.
Notes run_walk()
{
    walk() = Walk{};
    play_test::WholeGameTest::run_game(&probe);
    EXPECT_TRUE(script().seen.gave_up_at.empty()) << "the script stopped at: " << script().seen.gave_up_at;
    return walk().notes;
}

// Level 2: step 9 takes its pipe only on the marked cell, step 5 holds the
// belt and makes sure a destruction is at hand and takes only the marked
// obstacle, step 8 takes no pipe on a cell and ends with a drop into the
// press, and any button then ends the tutorial for good.
TEST_F(SceneLevelTutorial, LevelTwoWalkedThroughByHand)
{
    write_level_two_walk();
    const Notes expected = {
        {"arrow 1 parked once step 9's pipe is taken", 0},  // only step 1 parks it
        {"step after the wrong cell", 9},
        {"step after step 9", 5},
        {"destruction bonuses in step 5", 1},
        {"locks in step 5", 11},  // press and tape
        {"step after the wrong destruction", 5},
        {"step after step 5", 8},
        {"locks in step 8", 1100},  // destruction and completion; the press is free
        {"held after a cell in step 8", game::PIPE_TWO_CELL_7},
        {"step after a cell in step 8", 8},
        {"step after step 8", 10},
        {"pipes placed after step 8", 0},
        {"tutorial running", 0},
        {"tutorial completed for the player", 1},
        {"step at the end", game::gTutorial::NO_STEP},
    };
    EXPECT_EQ(run_walk(), expected);
}

// Level 1: taking step 1's straight parks the arrow that pointed at it,
// step 1 takes the straight only on the marked cell, step 2 takes
// no left click and moves on by the right button, step 3 and step 4 take
// their marked cells, step 6 makes sure a completion is at hand and ends by
// the completion on its cell, leaving every lock open; step 7 waits for the
// final pipe to be in view and a drop into the press ends it.
TEST_F(SceneLevelTutorial, LevelOneWalkedThroughByHand)
{
    write_level_one_walk();
    const Notes expected = {
        {"arrow 1 parked before the take", 0},
        {"arrow 1 parked once step 1's pipe is taken", 1},
        {"step after the wrong cell", 1},
        {"held after the wrong cell", game::PIPE_STRAIGHT},
        {"step after step 1", 2},
        {"piece of step 2", game::PIPE_TEE},
        {"step after a left click in step 2", 2},
        {"held after a left click in step 2", game::PIPE_TEE},
        {"step after the right button", 3},
        {"step after step 3", 4},
        {"piece of step 4", game::PIPE_STRAIGHT},
        {"step after step 4", 6},
        {"completion bonuses in step 6", 1},
        {"completion mode in step 6", game::BONUS_COMPLETION},
        {"step 6 done", 1},
        {"step after step 6", game::gTutorial::NO_STEP},
        {"locks after step 6", 0},
        {"final cell visible", 0},
        {"pipes placed", 3},
        {"step after the wait", game::gTutorial::NO_STEP},  // not while the final pipe is out of view
        {"step 7 done", 1},
        {"step after step 7", game::gTutorial::NO_STEP},
        {"tutorial running", 1},  // level 2 still has its part
    };
    EXPECT_EQ(run_walk(), expected);
}

}  // namespace
