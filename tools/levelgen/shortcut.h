// The shortest route a player can lay on a finished plan, whatever route
// the generator designed: a network of player pipes on the cells the level
// leaves open (free cells and the designed route's own cells) that joins
// the starting pipe to the final pipe and closes every side the level's own
// pipes open toward, each laid pipe a straight, corner, tee or cross the
// tape can bring. The star times must follow the fastest route a player can
// find, so levelgen lays the shorter of this and the designed route.
//
// The search is a randomised greedy one: a shortest way from the start to
// the final pipe (through the level's own pipes where their openings allow
// it), then, one by one, the shortest way to close each side still open (to
// another open side, to a pipe already laid, which becomes a junction, or
// to bonus equipment). It finds the short cuts a player sees; it proves no
// lower bound. Rocks and walls stay where they are (no bonus is spent).
#pragma once

#include "plan.h"

#include <set>

namespace levelgen {

struct SHORTCUT_RULES
{
    std::set<int> types;  // one-cell pipe types the tape can bring
    int tries = 60;       // randomised attempts; the shortest wins
    unsigned seed = 1;
};

// Player cells of a plan (ROLE_PLAYER with sides).
int player_cells(const PLAN& plan);

// The shortest network found: a copy of plan whose player cells are that
// network. False when no attempt closed every side (plan is left alone).
bool shortest_route(const PLAN& plan, const SHORTCUT_RULES& rules, PLAN& out);

}  // namespace levelgen
