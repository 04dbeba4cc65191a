// The random plan of a generated level: the pump and the starting pipe at
// the end where the field scrolls in, a winding main route to the final pipe
// at the far end, and branches off it (loops that rejoin the route, possibly
// crossing it; spurs to bonus equipment; dead ends), shaped by the numbers
// of the level's recipe. Obstacles, walls and decorations come later, in the
// cells the plan leaves free.
#pragma once

#include "hud_cells.h"
#include "plan.h"
#include "recipe.h"

#include <random>
#include <string>

namespace levelgen {

// A whole number from lo to hi (both included). The standard fixes the
// engine's output but not its distributions, so levels come out the same on
// every library.
int roll(std::mt19937& rng, int lo, int hi);

// Builds the route of the recipe into plan. Empty on success, else why this
// attempt failed (the caller tries again with the next random numbers).
// The route keeps what a player needs off the cells the HUD can lie over.
std::string build_route(const RECIPE& recipe, std::mt19937& rng, PLAN& plan, const HUD_LAYOUT& hud);

// Marks the plan's cells the HUD can lie over (under_hud), so that nothing
// else is put there either.
void mark_hud_cells(PLAN& plan, const HUD_LAYOUT& hud);

// Why a cell a player must see or lay (a pipe, the pump, equipment, a money
// cell's pipe) lies under the HUD; empty when none does.
std::string nothing_under_the_hud(const PLAN& plan);

}  // namespace levelgen
