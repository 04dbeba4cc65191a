// The last touches of the generated levels, made once every level exists:
// the tape of each world brings only pipe types some level of that world
// lays (on its shortest or its designed route), and each level's star
// times come from the pacing model (a competent player on the game's own
// field, tape and press, played on a fixed set of tapes) on the faster of
// the shortest route found and the designed one, which becomes the level's
// solution: the water starts near the player's quarter mark and three
// stars end where the recipe's share of the runs ("star_share") is done.
// Needs the game's configuration loaded (fGetConfig).
#pragma once

#include "build.h"

#include <string>
#include <vector>

namespace levelgen {

struct FINISHED_LEVEL
{
    const RECIPE* recipe = nullptr;
    MADE_LEVEL made;
};

// Levels 1-15, 16-30, 31-45 are the worlds.
inline int world_of(int level) { return (level - 1) / 15; }

// Takes off the tape of every level the types no route of its world lays.
void limit_tapes_to_worlds(std::vector<FINISHED_LEVEL>& levels);

// Seeds of the tapes the star times are measured on.
inline constexpr int STAR_SEEDS = 32;

// Sets made.data's star times and adds them to the summary. Empty on
// success, else why (a run the competent player could not finish).
std::string set_star_times(const RECIPE& recipe, MADE_LEVEL& made);

// The competent player's finish times on the faster of the level's two
// routes straggle: a few tapes keep him waiting long for the rare pieces
// the route lays (tees, two-cell pipes), so that his 90th percentile lies
// more than STRAGGLE past his median. Star times set on such a level are
// either lenient for the usual run or out of reach on the slow tapes; the
// generator makes another field instead. Empty when the times keep
// together, else why not.
inline constexpr double STRAGGLE = 0.3;
std::string finishes_straggle(const RECIPE& recipe, const MADE_LEVEL& made);

}  // namespace levelgen
