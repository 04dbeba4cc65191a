// The tutorial inside the real game, headless: level 1 of the real level
// set started through the application shows step 1 when its intro ends (the
// hint card with its text beside the tape, the scene's locks, the tape's
// one straight pipe), and the steps move on by a hand's input through the
// scene: the tape's pipe taken and laid on the marked cell gives step 2, the
// right button step 3; the card's own button ends the tutorial. Level 2
// starts at step 9, and laying the tape's pipe on its cell shows step 5 with
// the tape held.
//
// Input comes from a probe the game calls after every update, posted into
// the platform's queue a frame apart, so the script follows the frames.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/SERVICE/string_table.h"
#include "engine/core/callback.h"
#include "engine/gui/gui_root.h"
#include "engine/gui/panel.h"
#include "engine/gui/wide_label.h"
#include "engine/platform/hooks.h"
#include "engine/platform/main_window.h"
#include "engine/platform/sdl_events.h"
#include "framework/strings.h"
#include "framework/window.h"
#include "game/app/application.h"
#include "game/app/game_hooks.h"
#include "game/model/game_globals.h"
#include "game/model/level_phases.h"
#include "game/model/pipe_rules.h"
#include "game/model/players.h"
#include "game/play/field.h"
#include "game/play/pipe_piece.h"
#include "game/play/scene_level.h"
#include "game/play/tape.h"
#include "support/temp_folder.h"

namespace {

constexpr int FRAME_LIMIT = 4000;  // a stuck script ends the run instead of hanging

game::CScene_Level* level_scene() { return dynamic_cast<game::CScene_Level*>(game::fGetApplication()->level_scene()); }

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

struct SceneLevelTutorial : ::testing::Test
{
    kix_test::TempFolder user;
    void SetUp() override
    {
        setenv("XDG_DATA_HOME", user.path.c_str(), 1);
        script() = Script{};
    }
};

TEST_F(SceneLevelTutorial, LevelOneShowsStepOneAndMovesOnByAHandsInput)
{
    ASSERT_NE(KIX::g_on_main, nullptr);
    ASSERT_EQ(chdir(KIX_BUILD_DIR), 0);  // Resources lies in the build folder
    write_steps();
    game::set_game_frame_probe(&probe);
    EXPECT_EQ(KIX::callback_invoke(KIX::g_on_main, nullptr), game::GAME_EXIT_CODE);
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
    ASSERT_EQ(chdir(KIX_BUILD_DIR), 0);
    write_level_two_steps();
    game::set_game_frame_probe(&probe);
    EXPECT_EQ(KIX::callback_invoke(KIX::g_on_main, nullptr), game::GAME_EXIT_CODE);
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
    ASSERT_EQ(chdir(KIX_BUILD_DIR), 0);
    write_step_six_and_eight_steps();
    game::set_game_frame_probe(&probe);
    EXPECT_EQ(KIX::callback_invoke(KIX::g_on_main, nullptr), game::GAME_EXIT_CODE);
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
