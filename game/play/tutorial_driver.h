// game::gTutorial_Driver: the tutorial's sequence as the level scene sees it.
// The scene reports what the player does (a pipe taken from the tape or
// placed, the right button, a bonus target, a drop into the press, any key)
// and asks whether an action is allowed now; the driver refuses what the
// current step does not teach and moves the tutorial on when the step's
// action is done: level 1 runs 1, 2, 3, 4, 6 and later 7; level 2 runs 9, 5,
// 8 and 10.
//
// Depends on gTutorial, the field (is the final pipe's cell on screen) and
// the shared tutorial flags. Owns nothing; does no input handling itself.
#pragma once

namespace game {

class gField;
class gTutorial;

class gTutorial_Driver
{
public:
    gTutorial_Driver(gTutorial& tutorial, gField* field) : tutorial(tutorial), field(field) {}

    // The intro scroll of level 1 or 2 has ended: the tutorial starts.
    void on_intro_ended(int level);
    // Once per frame of the playing phase: shows step 7 when it is due.
    void update();

    // Whether the step lets the player put a pipe on cell (x, y), and a
    // placement by hand there (counted for step 7).
    bool placement_allowed(int x, int y) const;
    void on_pipe_placed(int x, int y);
    // A pipe taken from the tape: step 1 parks the arrow on the tape.
    void on_pipe_taken();
    // Step 2 teaches the right button; the left one is ignored meanwhile.
    bool left_click_allowed() const;
    void on_right_click();
    // Bonus targets: destruction (steps 4 and 5) and completion (step 6).
    bool destruction_allowed(int x, int y) const;
    void on_destroyed(int x, int y);
    bool completion_allowed(int x, int y) const;
    void on_completion_placed(int x, int y);
    // A pipe dropped into the press (steps 7 and 8).
    void on_press_drop();
    // Any key or mouse button (step 10).
    void on_any_input();

private:
    bool active() const;
    bool at(int which, int x, int y) const;
    // The current step is done and `next` shows.
    void advance(int next);

    gTutorial& tutorial;
    gField* field = nullptr;
};

}  // namespace game
