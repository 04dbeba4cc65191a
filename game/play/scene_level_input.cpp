// The level scene's input: the pointer, the keys and buttons, the hand, the
// bonuses with their markers, and the tutorial's gates.
#include "game/play/scene_level.h"

#include "engine/core/random_source.h"
#include "engine/platform/input.h"
#include "framework/sound_manager.h"
#include "game/app/application.h"
#include "game/model/clamped_sum.h"
#include "game/model/config.h"
#include "game/model/game_globals.h"
#include "game/model/level_description.h"
#include "game/model/pipe_rules.h"
#include "game/model/players.h"
#include "game/play/field.h"
#include "game/play/pipe_piece.h"
#include "game/play/press.h"
#include "game/play/tape.h"
#include "game/screens/hud_windows.h"
#include "game/view/effect.h"
#include "game/view/effects_manager.h"
#include "game/view/fade_effect.h"
#include "game/view/fade_effects_manager.h"

#include <cmath>
#include <cstdlib>
#include <string>

namespace game {

namespace {

// Developer keys; developer_key acts on them only when the application is in developer mode and a
// field exists.
constexpr int KEY_B = 66, KEY_F = 70, KEY_N = 78, KEY_S = 83, KEY_W = 87;
// Clicks with y up to FIELD_BOTTOM count on the field, as in move_held_pipe's dimming. A dropped
// piece goes back onto the tape only inside TAPE_TOP..TAPE_BOTTOM (inclusive) and
// belt_x..belt_x+760, so a y of 651 to 653 is neither field nor tape.
constexpr int FIELD_BOTTOM = 650;
constexpr int TAPE_TOP = 654;
constexpr int TAPE_BOTTOM = 768;

void play(const char* name) { KIX_GF::fGetSounds()->play(name); }

// Every tuning number below (scores, chances, caps, equipment seconds) is read from the
// configuration at the moment it is used.
int config_int(const std::string& key) { return fGetConfig()->get_int(key); }

// Without a mouse position the pointer reads as (0, 0).
std::pair<int, int> pointer()
{
    if (!KIX::g_mouse_pos)
        return {0, 0};
    return {KIX::g_mouse_pos->x, KIX::g_mouse_pos->y};
}

// Truncates toward zero, so (3.7, 2.2) gives cell (3, 2), and -0.5 gives 0 just as 0.5 does.
std::pair<int, int> to_cell(std::pair<float, float> c)
{
    return {static_cast<int>(c.first), static_cast<int>(c.second)};
}

}  // namespace

// Which cells the tutorial lets an action use in its current step.
bool CScene_Level::tutorial_allows(int action, int x, int y) const
{
    // Outside a running tutorial, or without a tutorial link, every action is allowed everywhere.
    if (!g_tutorial_running || !tutorial)
        return true;
    const int step = tutorial.step();
    // Each tutorial step can mark two cells, target 0 and target 1; the gates below test the
    // clicked cell against one of them.
    auto first = [&] { return tutorial.is_target(0, x, y); };
    auto second = [&] { return tutorial.is_target(1, x, y); };
    switch (action) {
    // Placing: steps 1, 4 and 9 take a pipe only on target 1, steps 3 and 8 only on target 0, step
    // 6 anywhere except target 1, any other step anywhere.
    case GATE_PLACE:
        if (step == 1 || step == 4 || step == 9)
            return second();
        // Step 8 names no cell, so it takes no pipe by hand: it teaches the
        // press, and a pipe laid there would end it and jump to step 6.
        if (step == 3 || step == 8)
            return first();
        // Step 6 keeps its gap for the completion bonus: filled by hand, it
        // would leave the step nothing to complete.
        if (step == 6)
            return !second();
        return true;
    case GATE_COMPLETION:
        // Completing: steps 4 and 6 allow only target 1; every other step allows any cell.
        return (step == 4 || step == 6) ? second() : true;
    case GATE_DESTRUCTION:
        // Destroying: step 4 allows only target 1 and step 5 only target 0.
        if (step == 4)
            return second();
        if (step == 5)
            return first();
        return true;
    }
    // An action outside the three gates is never blocked.
    return true;
}

void CScene_Level::on_mouse_move()
{
    // While paused the held piece stays where it is and the windows see no movement.
    if (paused)
        return;
    // The held piece follows the pointer before the windows get the move, and is dimmed again
    // where it cannot be laid.
    if (dragging)
        move_held_pipe();
    hudWindows->on_mouse_move();
    bottomWindows->on_mouse_move();
}

void CScene_Level::on_key_up(int key)
{
    if (paused)
        return;
    hudWindows->on_key_up(key);
    bottomWindows->on_key_up(key);
}

// Returns true when it has used the key, so on_key_down stops there; outside developer mode or
// without a field every key goes on to normal handling.
bool CScene_Level::developer_key(int key)
{
    if (!fGetApplication()->developer_mode || !field)
        return false;
    gPlayer_Flumo* p = profile();
    switch (key) {
    case KEY_W:
    case KEY_F:
        // W and F both end the level at once through level_solved, after setting a fixed score and
        // water time (W: 500 and 1000 ms, F: 111 and 10000000 ms) and scrolling the field to its
        // furthest connection.
        results.score = key == KEY_W ? 500 : 111;
        waterMs = key == KEY_W ? 1000 : 10000000;
        field->scroll_to_furthest_connection();
        level_solved();
        return true;
    case KEY_S:
        if (p)
            add_clamped(p->score, 5000);
        add_clamped(results.score, 5000);
        refresh_hud_counters();
        return true;
    case KEY_B:
        if (p) {
            // B adds ten completion bonuses; when that passes completion_cap the count is set to
            // the configured maximumNumberOfCompletionBonus. Without a profile only the counters
            // are redrawn.
            add_clamped(p->completion_bonuses, 10);
            if (p->completion_bonuses > completion_cap())
                p->completion_bonuses = config_int("maximumNumberOfCompletionBonus");
        }
        refresh_hud_counters();
        return true;
    case KEY_N:
        if (p) {
            // N does the same for destruction bonuses against destruction_cap.
            add_clamped(p->destruction_bonuses, 10);
            if (p->destruction_bonuses > destruction_cap())
                p->destruction_bonuses = config_int("maximumNumberOfDestructionBonus");
        }
        refresh_hud_counters();
        return true;
    }
    return false;
}

void CScene_Level::on_key_down(int key)
{
    // Without a field nothing can be clicked, so the whole key is dropped; left_click and its
    // helpers rely on this.
    if (paused || !field)
        return;
    // Step 10 ends on any key or button, and the key is still handled as usual afterwards.
    if (tutorial_active() && tutorial.step() == 10)
        tutorial.complete_step();  // any key or button ends step 10
    // In step 2 a left click cannot drop the held piece: the step waits for the right button,
    // which completes it below.
    if (key == KIX::KEY_LBUTTON && dragging && tutorial_active() && tutorial.step() == 2)
        return;
    // The HUD gets the key first, then the bottom panel, then the developer keys, and only then
    // the field.
    hudWindows->on_key_down(key);
    // A HUD click may have paused the level (the pause button, a marker's shop).
    if (paused)
        return;
    bottomWindows->on_key_down(key);
    if (developer_key(key))
        return;

    if (key == KIX::KEY_RBUTTON) {
        // Right button in step 2 completes it and moves the tutorial to step 3.
        if (tutorial_active() && tutorial.step() == 2) {
            tutorial.complete_step();
            tutorial.set_step(3);
        }
        // Right button turns a held tape piece a quarter and re-checks where it can be laid.
        if (dragging && heldPipe) {
            heldPipe->rotate();
            move_held_pipe();
        }
        // It also leaves completion mode, which discards the completion pipe, and clears both
        // markers, so the right button cancels any bonus in progress.
        if (bonusMode == BONUS_COMPLETION)
            set_bonus_mode(0);
        disarm_destruction();
        disarm_completion();
        return;
    }
    if (key == KIX::KEY_LBUTTON) {
        const auto [x, y] = pointer();
        left_click(x, y);
    }
}

// A click on the pause button or, while a bonus is armed, on the marker window was already handled
// by the HUD, so the field ignores it. A second click on the cell already marked for destruction
// destroys it. Otherwise an empty hand clicks the field and a held piece is dropped, and the
// counters are redrawn either way.
void CScene_Level::left_click(int x, int y)
{
    const float fx = static_cast<float>(x), fy = static_cast<float>(y);
    if (auto* pause_button = hud_window<HUD_BUTTON_PAUSE>("HUD_PAUSE"); pause_button && pause_button->hit_test(fx, fy))
        return;
    if (destructionArmed || completionArmed)
        if (auto* markers = hud_window<HUD_BUTTON_DESTRUCTION>("HUD_DESTRUCTION"); markers && markers->hit_test(fx, fy))
            return;
    if (destructionArmed && destructionTargetX != -1 &&
        to_cell(field->cell_at(x, y)) == std::make_pair(destructionTargetX, destructionTargetY)) {
        use_bonus(BONUS_DESTRUCTION);
        return;
    }
    if (!dragging)
        click_field(x, y);
    else
        drop_held(x, y);
    refresh_hud_counters();
}

// The hand is empty (or holds the completion pipe): the tape, marking
// targets, and a completion by a click on an open connection.
void CScene_Level::click_field(int x, int y)
{
    // The tape's call button is tested on every field click, with the level clock.
    tape->click_call_button(clockMs);
    const int slot = tape->slot_under_cursor();
    // slot_under_cursor gives -1 when no tape slot is under the pointer.
    if (slot != -1) {
        // The hand holds one pipe: leaving completion mode first keeps the
        // completion pipe from being swapped for the tape's piece (also in
        // the tutorial's completion step).
        if (bonusMode == BONUS_COMPLETION)
            set_bonus_mode(0);
        // A piece is taken only from an unlocked tape and only with no bonus mode, so an armed
        // destruction mode also blocks taking. take can return nothing for an empty slot, and then
        // the hand stays empty.
        if (!tapeLocked && bonusMode == 0) {
            heldPipe = tape->take(slot);
            if (heldPipe) {
                dragging = true;
                play("sound_button_click");
                disarm_destruction();
                disarm_completion();
                // Tutorial step 1 hides its tape arrow once a piece is in the hand.
                if (g_tutorial_running && tutorial && tutorial.step() == 1)
                    tutorial.hide_arrow(1);
                // Puts the piece under the pointer at once rather than waiting for the next move.
                move_held_pipe();
            }
        }
    }
    // Clicks below the field mark no cell; this is also where a click that took a piece from the
    // tape ends.
    if (y > FIELD_BOTTOM)
        return;
    const auto [cx, cy] = to_cell(field->cell_at(x, y));
    if (field->is_inside(cx, cy)) {
        const bool destructible = field->is_destructible_at(cx, cy);
        // A cell that cannot be destroyed is tried for a completion: the open connections are
        // refreshed first so connection_key_at reflects the current field, and only a cell with a
        // nonzero key is armed.
        if (!destructible && !completionLocked && tutorial_allows(GATE_COMPLETION, cx, cy)) {
            disarm_destruction();
            if (bonusMode != BONUS_COMPLETION) {
                field->update_open_connections();
                if (field->connection_key_at(cx, cy) != 0)
                    arm_completion(cx, cy);
            }
        } else if (destructible && !destructionLocked && tutorial_allows(GATE_DESTRUCTION, cx, cy)) {
            disarm_completion();
            if (bonusMode == BONUS_COMPLETION)
                set_bonus_mode(0);
            arm_destruction(cx, cy);
        }
    }
    // The rest runs only in completion mode with the completion pipe in hand and a field that is
    // not scrolling. Arming a completion above enters completion mode, so the same click can go on
    // to place the pipe here.
    if (field->scroll_mode() != SCROLL_NONE || bonusMode != BONUS_COMPLETION || !heldPipe)
        return;
    if (field->connection_key_at(cx, cy) == 0)
        return;
    // The preview fits the completion pipe to the cell; the pipe is laid only if the preview
    // leaves it visible and the tutorial gate allows the cell.
    field->preview_completion_pipe(cx, cy, heldPipe.get());
    if (!tutorial_allows(GATE_COMPLETION, cx, cy) || !heldPipe->is_visible())
        return;
    if (field->place(shape_of(heldPipe.get()), static_cast<float>(x), static_cast<float>(y))) {
        const auto [px, py] = field->cell_centre(cx, cy);
        // A click completion passes every_connection false, so equipment cuts the water time only
        // on its first connection.
        finish_completion(px, py, false);
    }
}

// A tape piece in the hand: back onto the tape, into the press, or onto the field.
void CScene_Level::drop_held(int x, int y)
{
    const int belt = tape->belt_x();
    // The tape band is tested first. When the tape is locked, a drop there falls through and,
    // being below the field, does nothing.
    if (belt <= x && x <= belt + 760 && TAPE_TOP <= y && y <= TAPE_BOTTOM && !tapeLocked) {
        // A refused put-back plays the wrong sound and leaves the piece in the hand with dragging
        // still set.
        if (tape->put_back(heldPipe)) {
            heldPipe.reset();
            dragging = false;
            play("sound_tube_place");
        } else {
            play("sound_tube_wrong");
        }
        return;
    }
    if (press->contains(static_cast<float>(x), static_cast<float>(y)) && !pressLocked) {
        // A busy press leaves the piece in the hand, without a sound.
        if (press->state() != PRESS_IDLE)
            return;  // a busy press ignores the click
        press->take_pipe(heldPipe);
        heldPipe.reset();
        dragging = false;
        // The crush trophy counts when the press has crushed the pipe (the
        // scene's update), not here as well.
        ++results.pressDrops;
        if (tutorial_active()) {
            const int step = tutorial.step();
            // Press drops move the tutorial on: step 3 goes to 4; step 8 clears the placed-pipe
            // count, lifts the tape's restrictions and goes to 10; step 7 is only completed.
            if (step == 3) {
                tutorial.complete_step();
                tutorial.set_step(4);
            } else if (step == 8) {
                tutorial.complete_step();
                g_tutorial_pipes_placed = 0;
                tape->reset_restrictions(false);
                tutorial.set_step(10);
            } else if (step == 7) {
                tutorial.complete_step();
            }
        }
        return;
    }
    // A drop below the field that hit neither tape nor press does nothing, without a sound.
    if (y > FIELD_BOTTOM)
        return;
    const float fx = static_cast<float>(x), fy = static_cast<float>(y);
    // A piece that does not fit as turned is tried in up to four more quarter turns, stopping at
    // the first that fits; for example 270 becomes 0. If none fits, four turns bring it back to
    // the angle it had.
    if (heldPipe && !field->can_place(shape_of(heldPipe.get()), fx, fy)) {
        for (int turn = 0; turn < 4; ++turn) {
            heldPipe->set_angle(static_cast<float>((heldPipe->angle() + 90) % 360));
            if (field->can_place(shape_of(heldPipe.get()), fx, fy))
                break;
        }
    }
    const auto [cx, cy] = to_cell(field->cell_at(x, y));
    // The piece is laid only where it fits and the tutorial gate allows the cell; otherwise the
    // wrong sound plays and the piece stays in the hand.
    if (heldPipe && field->can_place(shape_of(heldPipe.get()), fx, fy) && tutorial_allows(GATE_PLACE, cx, cy)) {
        if (field->place(shape_of(heldPipe.get()), fx, fy))
            hand_placement(x, y, cx, cy);
        else
            play("sound_tube_wrong");
        return;
    }
    play("sound_tube_wrong");
}

void CScene_Level::connect_equipment(bool every_connection)
{
    // check_equipment gives the type of equipment just connected, 0 for none.
    const int e = field->check_equipment();
    if (e == 0)
        return;
    play("sound_equip_connect");
    // The reward in seconds comes from the key equipment_type followed by the number, so type 2
    // reads equipment_type2.
    const int seconds = config_int("equipment_type" + std::to_string(e));
    if (auto* inscription = hud_window<HUD_PANEL_WATER_INSCRIPTION>("HUD_WATER_INSCRIPTION"))
        inscription->show_equipment_bonus(seconds * 1000);
    // The water time drops by the reward, never below zero: 3000 ms less 5 seconds gives 0. A hand
    // placement cuts it only on the equipment's first connection, apply_completion on every
    // connection.
    if (every_connection || field->equipment_first_connection())
        waterMs = std::max(0, waterMs - seconds * 1000);
}

void CScene_Level::reward_bonus_pipe(float cx, float cy)
{
    gPlayer_Flumo* p = profile();
    // One roll against the configured chances: with score 30 and completion 50, rolls 0..29 give
    // score, 30..79 a completion bonus, the rest a destruction bonus.
    const int r = KIX::KC_RANDOM_SOURCE::game().next() % 100;
    const int score_chance = config_int("specialPipe_getScoreProbability");
    const int completion_chance = config_int("specialPipe_getCompletionBonusProbability");
    if (r < score_chance) {
        const int v = config_int("specialPipe_getScoreProbability_scoreValue");
        if (p)
            add_clamped(p->score, v);
        add_clamped(results.score, v);
        fades->spawn(FADE_NUMBER, cx, cy, v);
    } else if (r < score_chance + completion_chance) {
        // A bonus stops at its cap, but the icon, the statistic and the sound come all the same.
        if (p && p->completion_bonuses < completion_cap())
            ++p->completion_bonuses;
        fades->spawn(FADE_COMPLETION_ICON, cx, cy, 0);
    } else {
        if (p && p->destruction_bonuses < destruction_cap())
            ++p->destruction_bonuses;
        fades->spawn(FADE_DESTRUCTION_ICON, cx, cy, 0);
    }
    add_statistic(TROPHY_SPECIAL_REWARDS, 1);
    play("sound_receive_bonus_reward");
}

void CScene_Level::hand_placement(int x, int y, int cx, int cy)
{
    // The placed-pipe count grows on every hand placement, in the tutorial or not.
    ++g_tutorial_pipes_placed;
    if (tutorial_active()) {
        switch (tutorial.step()) {
        case 1:
            // Steps 1 and 9 advance only when the pipe lands on target 1; step 1 then makes the
            // tape give tees, step 9 holds the belt and goes to step 5.
            if (tutorial.is_target(1, cx, cy)) {
                tutorial.complete_step();
                tape->set_force_straight_once(false);
                tape->set_force_tee_twice(true);
                tutorial.set_step(2);
            }
            break;
        case 9:
            if (tutorial.is_target(1, cx, cy)) {
                tutorial.complete_step();
                tape->set_force_straight_once(false);
                tape->set_hold_belt(true);
                tutorial.set_step(5);
            }
            break;
        case 3:
            tutorial.complete_step();
            tutorial.set_step(4);
            break;
        case 4:
            tutorial.complete_step();
            tutorial.set_step(6);
            break;
        // Step 6 is set again without being completed, with the belt held: it finishes only
        // through a completion bonus.
        case 6:
            tutorial.set_step(6);
            tape->set_hold_belt(true);
            break;
        case 7:
            tutorial.complete_step();
            break;
        // Step 8 lifts the tape's forced pieces and restrictions and returns to step 6.
        case 8:
            tutorial.complete_step();
            tape->set_force_tee_twice(false);
            tape->reset_restrictions(true);
            tutorial.set_step(6);
            break;
        }
    }
    connect_equipment(false);
    const auto [px, py] = field->cell_centre(cx, cy);
    gPlayer_Flumo* p = profile();
    // A bonus pipe rolls a reward instead of scoring; any other pipe scores the value of pipe
    // followed by its type from the configuration, for both the profile and the level.
    if (heldPipe->is_bonus()) {
        reward_bonus_pipe(px, py);
    } else {
        const int v = config_int("pipe_" + std::to_string(heldPipe->type()));
        if (p)
            add_clamped(p->score, v);
        add_clamped(results.score, v);
        fades->spawn(FADE_NUMBER, px, py, v);
    }
    // The held piece is still needed for scoring and paying the target pipe, so the hand is
    // emptied only after them.
    field->pay_target_pipe(shape_of(heldPipe.get()), static_cast<float>(x), static_cast<float>(y));
    play("sound_tube_place");
    heldPipe.reset();
    dragging = false;
    add_statistic(TROPHY_PIPES_PLACED, 1);
    // Laying the last needed pipe ends the level.
    if (field->is_complete())
        level_solved();
}

void CScene_Level::finish_completion(float cx, float cy, bool every_connection)
{
    if (tutorial_active() && tutorial.step() == 6) {
        tutorial.complete_step();
        tape->set_hold_belt(false);
    }
    // The field now holds the shape, so the completion pipe is hidden but kept in the hand until
    // the mode is left.
    heldPipe->hide();
    connect_equipment(every_connection);
    play("sound_bonus_fill");
    const int v = config_int("pipe_" + std::to_string(heldPipe->type()));
    if (gPlayer_Flumo* p = profile())
        add_clamped(p->score, v);
    add_clamped(results.score, v);
    fades->spawn(FADE_NUMBER, cx, cy, v);
    // spend_bonus debits by the current bonusMode, so it must run while completion mode is still
    // set; the mode is left only at the end. When the last bonus is spent, spend_bonus already
    // leaves the mode and drops the pipe.
    spend_bonus();
    add_statistic(TROPHY_PIPES_PLACED, 1);
    ++results.bonusesUsed;
    ++completionsUsed;
    // A click completion clears its marker here; apply_completion clears it after this returns.
    if (!every_connection && completionArmed)
        disarm_completion();
    if (field->is_complete())
        level_solved();
    set_bonus_mode(0);
}

// Completes at the cell recorded by arm_completion, placing at the cell centre. In tutorial step 6
// a refused cell returns early and leaves the marker shown; in any other case the marker is
// cleared, whether or not the pipe fit.
void CScene_Level::apply_completion()
{
    if (!heldPipe || !field)
        return;
    field->preview_completion_pipe(completionTargetX, completionTargetY, heldPipe.get());
    const auto [cx, cy] = field->cell_centre(completionTargetX, completionTargetY);
    if (heldPipe->is_visible()) {
        if (g_tutorial_running && tutorial && tutorial.step() == 6 &&
            !tutorial_allows(GATE_COMPLETION, completionTargetX, completionTargetY))
            return;  // the target stays marked
        if (field->place(shape_of(heldPipe.get()), cx, cy))
            finish_completion(cx, cy, true);
    }
    if (completionArmed)
        disarm_completion();
}

void CScene_Level::set_bonus_mode(int mode)
{
    // Modes cannot change while a tape piece is in the hand, which also keeps the completion pipe
    // from replacing it.
    if (dragging)
        return;
    gPlayer_Flumo* p = profile();
    // Completion mode needs a profile with at least one completion bonus; otherwise the call
    // changes nothing.
    if (mode == BONUS_COMPLETION && (!p || p->completion_bonuses <= 0))
        return;
    // Leaving completion mode, or entering it again, discards the completion pipe.
    if (bonusMode == BONUS_COMPLETION)
        heldPipe.reset();
    bonusMode = mode;
    if (mode == BONUS_COMPLETION) {
        // The completion pipe is a fresh piece built from kind 1, and the open connections are
        // refreshed for its previews.
        heldPipe = std::make_unique<gPipe_Piece>();
        heldPipe->build(1);
        if (field)
            field->update_open_connections();
    }
}

// A completion toggles completion mode; a destruction needs a recorded target. Either way the
// field scrolls to its furthest connection.
void CScene_Level::use_bonus(int type)
{
    if (!field)
        return;
    if (type == BONUS_COMPLETION) {
        set_bonus_mode(bonusMode != BONUS_COMPLETION ? BONUS_COMPLETION : 0);
        disarm_destruction();
    } else if (type == BONUS_DESTRUCTION && destructionTargetX != -1) {
        destroy_target();
    }
    field->scroll_to_furthest_connection();
}

void CScene_Level::destroy_target()
{
    const int tx = destructionTargetX, ty = destructionTargetY;
    play("sound_bonus_destroy");
    ++results.bonusesUsed;
    // The mode is set to destruction so spend_bonus debits a destruction bonus.
    bonusMode = BONUS_DESTRUCTION;
    gLevel_Data& data = level->data();
    gLevel_Cell* cell = data.cell(tx, ty);
    if (cell && field->content_at(tx, ty) == CONTENT_OBSTACLE) {
        const int o = cell->obstacleType;
        // Obstacles of strength below 2 are removed and counted as destroyed cells; in tutorial
        // step 5, destroying target 0 moves on to step 8.
        if (obstacle_strength(o) < 2) {
            field->destroy_cell(tx, ty, true);
            add_statistic(TROPHY_CELLS_DESTROYED, 1);
            if (tutorial_active() && tutorial.step() == 5 && tutorial.is_target(0, tx, ty)) {
                tutorial.complete_step();
                tutorial.set_step(8);
            }
        } else if (obstacle_cell_count(o) == 1) {
            cell->obstacleType = o + 1;
            const auto [cx, cy] = field->cell_centre(tx, ty);
            effects->spawn(EFFECT_EXPLOSION, cx, cy);
        } else if (obstacle_cell_count(o) == 4) {
            const int part = cell->obstaclePartNumber;
            const int angle = cell->obstacleAngle;
            for (int wanted = 0; wanted < 4; ++wanted) {
                if (wanted == part)
                    continue;
                const CELL_POSITION at = obstacle_block_part_position(o, angle, part, static_cast<float>(tx),
                                                                      static_cast<float>(ty), wanted);
                if (std::isnan(at.first) || std::isnan(at.second))
                    continue;
                const int px = static_cast<int>(at.first), py = static_cast<int>(at.second);
                if (gLevel_Cell* other = data.cell(px, py)) {
                    other->obstacleType = 2;
                    other->obstaclePartNumber = 0;
                    other->obstacleAngle = KIX::KC_RANDOM_SOURCE::game().next() % 4 * 90;
                    const auto [cx, cy] = field->cell_centre(px, py);
                    effects->spawn(EFFECT_EXPLOSION, cx, cy);
                }
            }
            cell->obstacleType = 2;
            cell->obstaclePartNumber = 0;
            cell->obstacleAngle = KIX::KC_RANDOM_SOURCE::game().next() % 4 * 90;
            const auto [cx, cy] = field->cell_centre(tx, ty);
            effects->spawn(EFFECT_EXPLOSION, cx, cy);
        }
    } else {
        // Anything but an obstacle is simply destroyed.
        field->destroy_cell(tx, ty, true);
    }
    // The bonus is spent, counted and the mode cleared whatever kind of cell was hit.
    ++destructionsUsed;
    spend_bonus();
    refresh_hud_counters();
    bonusMode = 0;
    set_bonus_mode(0);
    disarm_destruction();
}

void CScene_Level::arm_completion(int x, int y)
{
    disarm_destruction();
    play("sound_button_click");
    completionArmed = true;
    // Arming enters completion mode through use_bonus's toggle; click_field calls this only
    // outside completion mode, so the toggle turns it on.
    use_bonus(BONUS_COMPLETION);
    auto* markers = hud_window<HUD_BUTTON_DESTRUCTION>("HUD_DESTRUCTION");
    if (!markers)
        return;
    const auto [cx, cy] = field->cell_centre(x, y);
    gPlayer_Flumo* p = profile();
    // Without a completion bonus only the shop marker is shown and no target is recorded.
    if (!p || p->completion_bonuses <= 0) {
        const KIX::KS_VECTOR2 s = markers->get_shop_marker_size();
        markers->set_shop_marker_position(cx + 0.5f * s.x, cy + 0.5f * s.y - 30.0f);
        markers->show_shop_marker(true);
        return;
    }
    const KIX::KS_VECTOR2 s = markers->get_complete_marker_size();
    // The marker sits above the cell, or below it when the cell centre is within 100 of the top: a
    // centre at 80 with a 40-high marker puts it at 130.
    markers->set_complete_marker_position(cx, cy > 100.0f ? cy - 0.5f * s.y - 30.0f : cy + 0.5f * s.y + 30.0f);
    markers->show_complete_marker(true);
    // No target is recorded when the marker window is missing, since the function has already
    // returned.
    completionTargetX = x;
    completionTargetY = y;
}

void CScene_Level::arm_destruction(int x, int y)
{
    // No destruction can be armed while locked or during the intro.
    if (destructionLocked || phase == SCENE_PHASE_INTRO)
        return;
    disarm_completion();
    play("sound_button_click");
    destructionArmed = true;
    auto* markers = hud_window<HUD_BUTTON_DESTRUCTION>("HUD_DESTRUCTION");
    const auto [cx, cy] = field->cell_centre(x, y);
    gPlayer_Flumo* p = profile();
    // Without a destruction bonus only the shop marker is shown and no target is recorded, so
    // use_bonus cannot destroy.
    if (!p || p->destruction_bonuses <= 0) {
        if (markers) {
            const KIX::KS_VECTOR2 s = markers->get_shop_marker_size();
            markers->set_shop_marker_position(cx + 0.5f * s.x + 15.0f, cy + 0.5f * s.y - 30.0f);
            markers->show_shop_marker(true);
        }
        return;
    }
    if (markers) {
        const KIX::KS_VECTOR2 s = markers->get_destroy_marker_size();
        markers->set_destroy_marker_position(cx + 15.0f,
                                             cy > 100.0f ? cy - 0.5f * s.y - 30.0f : cy + 0.5f * s.y + 30.0f);
        markers->show_destroy_marker(true);
    }
    // The target is recorded even when the marker window is missing.
    destructionTargetX = x;
    destructionTargetY = y;
}

void CScene_Level::disarm_destruction()
{
    destructionArmed = false;
    // Target -1 means nothing marked; left_click and use_bonus test for it.
    destructionTargetX = destructionTargetY = -1;
    if (auto* markers = hud_window<HUD_BUTTON_DESTRUCTION>("HUD_DESTRUCTION")) {
        // Markers are moved off screen as well as hidden; the complete marker is left as it is.
        markers->set_destroy_marker_position(-200.0f, -200.0f);
        markers->set_shop_marker_position(-200.0f, -200.0f);
        markers->show_destroy_marker(false);
        markers->show_shop_marker(false);
    }
}

void CScene_Level::disarm_completion()
{
    // Hides all three markers, the destroy marker too, but leaves destructionArmed, both targets
    // and the bonus mode unchanged.
    completionArmed = false;
    if (auto* markers = hud_window<HUD_BUTTON_DESTRUCTION>("HUD_DESTRUCTION")) {
        markers->set_destroy_marker_position(-200.0f, -200.0f);
        markers->set_shop_marker_position(-200.0f, -200.0f);
        markers->set_complete_marker_position(-200.0f, -200.0f);
        markers->show_destroy_marker(false);
        markers->show_shop_marker(false);
        markers->show_complete_marker(false);
    }
}

void CScene_Level::spend_bonus()
{
    gPlayer_Flumo* p = profile();
    // Debits the kind named by bonusMode, never below zero; without a profile nothing is debited
    // or counted.
    if (p && bonusMode == BONUS_COMPLETION) {
        if (--p->completion_bonuses <= 0) {
            p->completion_bonuses = 0;
            // The last completion bonus also leaves completion mode and drops its pipe; the last
            // destruction bonus just clears the mode.
            set_bonus_mode(0);
        }
        add_statistic(TROPHY_COMPLETIONS_USED, 1);
    } else if (p && bonusMode == BONUS_DESTRUCTION) {
        if (--p->destruction_bonuses <= 0) {
            p->destruction_bonuses = 0;
            bonusMode = 0;
        }
        add_statistic(TROPHY_DESTRUCTIONS_USED, 1);
    }
    refresh_hud_counters();
}

int CScene_Level::completion_cap() const
{
    // The configured maximum plus the profile's shop upgrade 8: a maximum of 5 with an upgrade of
    // 2 allows 7.
    return config_int("maximumNumberOfCompletionBonus") + shop_upgrade_value(profile(), 8);
}

int CScene_Level::destruction_cap() const
{
    // Destruction uses the same upgrade as completion on top of its own maximum.
    return config_int("maximumNumberOfDestructionBonus") + shop_upgrade_value(profile(), 8);
}

void CScene_Level::collect_money(int amount)
{
    play("sound_money_received");
    // Money goes into this level's results only, not into the profile.
    results.moneyCollected += amount;
}

}  // namespace game
