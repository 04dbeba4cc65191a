// kix_test::gLevel_Player: plays a running level scene to its end through
// the player's own input, following the level's solution script (the
// levels' generator writes one beside each level; gLevel_Solution reads it).
//
// Call step() once a frame, after the scene's update (a game frame probe is
// the place); it looks at the scene and sends the pointer moves and button
// presses of at most one action through the input it was given: take a tape
// piece that some unplayed move needs, turn it with right clicks, click its
// cell; mark an open connection and press the complete marker (completion
// bonus); click a destructible cell twice (destruction bonus, again until
// a strong rock is gone); drop a piece the moves left do not need into the
// press whenever the press is free (and the first piece of a full belt,
// needed or not); else press the tape's
// call button for the next piece. Moves are played in
// whatever order the tape allows (a bonus move after every move before it);
// a move whose cell is off the screen waits
// until the field has scrolled to it.
//
//   kix_test::gLevel_Player player(solution, kix_test::posted_input());
//   // in the frame probe, while the level runs:
//   player.step(*scene);
//   if (player.done() || !player.problem().empty()) ...
//
// posted_input() posts SDL events into the real game (they reach the scene
// in the same frame, after the probe); a test that drives a scene by hand
// gives its own gPlayer_Input. The tutorial of levels 1 and 2 gates cells
// and pieces; a run that keeps the tutorial must steer it itself (the
// before_action hook runs first each frame and may take the frame over).
#pragma once

#include "game/play/level_solution.h"

#include <functional>
#include <string>
#include <vector>

namespace game {
class CScene_Level;
}

namespace kix_test {

struct gPlayer_Input
{
    std::function<void(int x, int y)> move;
    // Virtual-key button codes (1 left, 2 right): a press and its release.
    std::function<void(int button, bool down, int x, int y)> button;
};

// Input posted as SDL events to the game's window.
gPlayer_Input posted_input();

// Reads build/level_solutions/level_<n>.txt (made with the data); empty
// moves and a message in error when it cannot.
game::gLevel_Solution load_solution(const std::string& path, std::string* error = nullptr);

class gLevel_Player
{
public:
    gLevel_Player(game::gLevel_Solution solution, gPlayer_Input input);

    // One frame of play. Nothing while the level is not in play or paused.
    void step(game::CScene_Level& scene);

    bool done() const { return remaining() == 0; }
    // Between two actions: nothing held, nothing awaited.
    bool idle() const { return wait == Wait::NONE; }
    int remaining() const;
    // Set when a move cannot be played (stays set; step does nothing then).
    const std::string& problem() const { return failure; }

    // Runs before anything else in each step; returning true ends the step
    // there (the hook sent input of its own).
    std::function<bool(game::CScene_Level& scene)> before_action;

    // What was done, for the tests' checks.
    int placed = 0;
    int completed = 0;
    int destroyed = 0;         // cells emptied
    int destruction_hits = 0;  // destruction bonuses spent (a strong rock takes several)
    int pressed = 0;
    int calls = 0;  // presses of the tape's call button
    int frames = 0;

private:
    enum class Wait
    {
        NONE,
        HELD,         // a piece was taken: turn and place it
        PLACED,       // the piece was dropped on its cell
        COMPLETION,   // the connection was marked: press the marker
        COMPLETED,    // the marker was pressed
        DESTRUCTION,  // the cell was marked: click it again
        DESTROYED,
        PRESSED,
    };

    void click(int x, int y, int button = 1);
    bool try_bonus_move(game::CScene_Level& scene);
    bool try_take_piece(game::CScene_Level& scene);
    bool try_press(game::CScene_Level& scene);
    int spare_piece(const game::CScene_Level& scene) const;
    void take_spare(game::CScene_Level& scene, int key);
    void call_next_piece(game::CScene_Level& scene);
    void adopt_held(game::CScene_Level& scene);
    void after_wait(game::CScene_Level& scene);
    bool on_screen(float x, float y) const;

    game::gLevel_Solution plan;
    std::vector<bool> played;
    gPlayer_Input in;
    Wait wait = Wait::NONE;
    int target = -1;  // the move being played (-1: the piece goes to the press)
    int refusals = 0;
    int last_call = -1000;  // placements the field refused
    int waited = 0;         // frames in the current wait
    std::string failure;
};

}  // namespace kix_test
