// The pacing model: one level played to its end by a competent player on
// the game's own rules, without a window. The field (gField), the tape
// (gTape: its weights and their step, its delays, the call button, the full
// belt) and the press (gPress: its flight, crushing and cool-down) are the
// game's own objects, driven frame by frame; the water timer runs as the
// level scene runs it, and connecting bonus equipment takes its seconds off.
//
// The player follows the level's solution: whenever a piece on the belt
// fits a cell of the solution that it can lay now, it lays it (any order
// the field accepts); it plays the solution's bonus moves once every move
// before them is played; it drops a piece the route has no use for into
// the press whenever the press is free (on a full belt with nothing to lay,
// the piece it needs least); else it presses the belt's call button for
// the next piece (a player who never calls, PLAYER_PACE::calls false, waits
// out each delay instead). Each action takes the player a fixed time
// (PLAYER_PACE). No shop upgrades.
//
// Needs the game's configuration loaded (fGetConfig) before a run; reads
// no pictures or sounds.
#pragma once

#include "game/model/level_data.h"
#include "game/play/level_solution.h"

namespace pacing {

// Seconds a competent player takes for each kind of action.
struct PLAYER_PACE
{
    double place = 2.0;      // see where a piece fits, take it, carry it there, drop it
    double press = 1.2;      // take a piece and drop it on the press
    double call = 0.5;       // press the tape's call button
    bool calls = true;       // false: a player who never presses it and waits out each delay
    double bonus = 3.0;      // a completion or destruction bonus
    double tutorial = 30.0;  // reading the tutorial's steps on levels 1 and 2 (the timer runs meanwhile)
    double frame = 1.0 / 20.0;
    double give_up = 3600.0;  // a run still unsolved after this many seconds stops
};

struct PACE_RUN
{
    bool solved = false;
    double finish = 0.0;  // the water timer at the end, in seconds
    int placed = 0;
    int pressed = 0;
    int calls = 0;
    int spawned = 0;  // pieces the tape brought
};

// Plays the level (as stored: special cells still hold their pipes) with
// the tape seeded by seed.
PACE_RUN play_level(const game::gLevel_Data& level, const game::gLevel_Solution& solution, unsigned seed,
                    const PLAYER_PACE& pace = PLAYER_PACE{});

}  // namespace pacing
