// The least network a player must lay to finish a planned level: a plan
// may hold branches that nothing forces (a loop whose junctions the player
// lays himself can be skipped by laying a straight or a corner where the
// plan has a tee). Trimming takes such branches off, so that the solution,
// and the star times measured on it, follow the shortest way the level
// allows; what stays is forced by the level: the starting and final pipes,
// the pipes the level lays itself (every side they open toward must be
// joined, and no level that trims has end pipes to cap them) and the
// bonus equipment the spurs lead to (connecting it takes seconds off the
// water timer, worth the few pieces of a short spur).
#pragma once

#include "plan.h"

namespace levelgen {

// Player cells the plan can do without become free and their neighbours
// stop opening toward them; the rest of the plan is left as it is. Returns
// the number of player cells taken off.
int trim_plan(PLAN& plan);

}  // namespace levelgen
