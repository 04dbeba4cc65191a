// game::gTutorial_Driver: which action ends each step and which step comes
// next; the tape restrictions and locks themselves are the tutorial's.
#include "game/play/tutorial_driver.h"

#include "game/model/level_phases.h"
#include "game/play/field.h"
#include "game/play/tutorial.h"

namespace game {

// The tutorial steers input only while the shared running flag is set and the tutorial has not
// finished; otherwise every query below answers as in normal play.
bool gTutorial_Driver::active() const { return g_tutorial_running && !tutorial.is_finished(); }

bool gTutorial_Driver::at(int which, int x, int y) const
{
    // target_cell gives (-1, -1) when the step names no such cell, so no field cell matches then.
    const auto cell = tutorial.target_cell(which);
    return cell.first == x && cell.second == y;
}

void gTutorial_Driver::on_intro_ended(int level)
{
    // Other levels have no tutorial. Level 1 starts at step 1, level 2 at step 9.
    if (level != 1 && level != 2)
        return;
    tutorial.restart();
    tutorial.set_step(level == 1 ? 1 : 9);
}

void gTutorial_Driver::update()
{
    // Step 7 only appears between steps, while nothing is shown. It is due once the final pipe's
    // cell is on screen and more than two pipes were placed (the third placement, for example),
    // unless step 7 is already done.
    if (!active() || tutorial.get_step() != gTutorial::NO_STEP || !field)
        return;
    if (field->final_cell_visible() && g_tutorial_pipes_placed > 2 && !tutorial.is_step_done(7))
        tutorial.set_step(7);
}

bool gTutorial_Driver::placement_allowed(int x, int y) const
{
    if (!active())
        return true;
    // Steps 1 and 9 accept only the second cell, step 3 only the first and step 4 only the second;
    // step 6, step 7 and the hidden state accept any cell.
    switch (tutorial.get_step()) {
    case 1:
    case 9:
        return at(1, x, y);
    case 3:
    case 4:
        return at(tutorial.get_step() == 3 ? 0 : 1, x, y);
    case 2:
    case 5:
    case 8:
    case 10:
        // These steps teach something else; step 8 names no cell at all.
        return false;
    default:
        return true;
    }
}

void gTutorial_Driver::advance(int next)
{
    tutorial.complete_step();
    tutorial.set_step(next);
}

void gTutorial_Driver::on_pipe_placed(int x, int y)
{
    // The count goes up before the activity check, so placements made while the tutorial is idle
    // also count towards step 7.
    ++g_tutorial_pipes_placed;
    if (!active())
        return;
    const int step = tutorial.get_step();
    if (!placement_allowed(x, y))
        return;
    // Level 1 goes 1, 2 (which ends by the right button), 3, 4 and then 6, skipping 5; level 2
    // goes from 9 to 5.
    switch (step) {
    case 1:
        advance(2);
        break;
    case 3:
        advance(4);
        break;
    case 4:
        advance(6);
        break;
    case 6:
        // The hint stays up and the belt is held again until the bonus is used.
        tutorial.set_step(6);
        break;
    case 7:
        tutorial.complete_step();
        break;
    case 9:
        tutorial.complete_step();
        // Step 5 teaches the destruction bonus: no pieces come meanwhile.
        if (tutorial.get_scene().set_hold_belt)
            tutorial.get_scene().set_hold_belt(true);
        tutorial.set_step(5);
        break;
    default:
        break;
    }
}

void gTutorial_Driver::on_pipe_taken()
{
    if (active() && tutorial.get_step() == 1)
        tutorial.hide_arrow(1);
}

bool gTutorial_Driver::left_click_allowed() const { return !active() || tutorial.get_step() != 2; }

void gTutorial_Driver::on_right_click()
{
    if (!active() || tutorial.get_step() != 2)
        return;
    advance(3);
}

bool gTutorial_Driver::destruction_allowed(int x, int y) const
{
    if (!active())
        return true;
    // Step 4 accepts only its second cell and step 5 only its first; steps 7, 10 and the hidden
    // state accept any target, and every other step accepts none.
    switch (tutorial.get_step()) {
    case 4:
        return at(1, x, y);
    case 5:
        return at(0, x, y);
    case 7:
    case 10:
    case gTutorial::NO_STEP:
        return true;
    default:
        return false;
    }
}

void gTutorial_Driver::on_destroyed(int x, int y)
{
    // Only a destruction on step 5's own cell moves level 2 on to step 8; step 4 ends by a
    // placement instead.
    if (!active() || tutorial.get_step() != 5 || !at(0, x, y))
        return;
    advance(8);
}

bool gTutorial_Driver::completion_allowed(int x, int y) const
{
    if (!active())
        return true;
    switch (tutorial.get_step()) {
    case 6:
        return at(1, x, y);
    case 5:
    case 7:
    case 10:
    case gTutorial::NO_STEP:
        return true;
    default:
        return false;
    }
}

void gTutorial_Driver::on_completion_placed(int x, int y)
{
    if (!active() || tutorial.get_step() != 6 || !at(1, x, y))
        return;
    tutorial.complete_step();
}

void gTutorial_Driver::on_press_drop()
{
    if (!active())
        return;
    if (tutorial.get_step() == 7) {
        tutorial.complete_step();
    } else if (tutorial.get_step() == 8) {
        tutorial.complete_step();
        // Zeroing the count means step 7's check in update needs three fresh placements after this
        // point.
        g_tutorial_pipes_placed = 0;
        tutorial.set_step(10);
    }
}

void gTutorial_Driver::on_any_input()
{
    if (active() && tutorial.get_step() == 10)
        tutorial.complete_step();
}

}  // namespace game
