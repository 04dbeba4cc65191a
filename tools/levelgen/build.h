// From a plan to a level: the plan's cells become pieces (one-cell pipes,
// two-cell pipes where the recipe allows them, the pump, bonus equipment),
// obstacles, walls and decorations fill the free cells, the game's own field
// finds an order in which the player can lay the pieces, and the star times
// follow from that solution and the tape's figures.
#pragma once

#include "hud_cells.h"
#include "plan.h"
#include "recipe.h"

#include "game/model/level_data.h"
#include "game/play/level_solution.h"

#include <functional>
#include <map>
#include <string>

namespace levelgen {

// What the tape brings: the weight of each pipe type and the delay between
// pieces, read from the game's configuration source.
struct TAPE_FIGURES
{
    std::map<int, double> weights;
    double min_delay_ms = 1500.0;
    double max_delay_ms = 3500.0;
};

std::string read_tape_figures(const std::string& config_path, TAPE_FIGURES& tape);

struct MADE_LEVEL
{
    game::gLevel_Data data;
    game::gLevel_Solution solution;  // the shortest route found
    game::gLevel_Solution designed;  // the route the plan was drawn for
    int route_cells = 0;             // cells the solution lays by hand
    int designed_cells = 0;          // cells the designed route lays by hand
    std::string summary;             // one line for the solution's header and the log
};

// Makes level recipe.number: from the hand-drawn plan when one is given,
// else from a random route; tries further random numbers until every check
// passes. A generated level's solution is the shortest route found on the
// finished field (shortcut.h) when it lays fewer cells than the designed
// one; the designed route is kept beside it. Empty on success, else why no
// attempt succeeded. A generated attempt passes only when accept (when
// given) finds nothing against it (an empty answer). Nothing a player needs
// goes where the HUD can lie over it; a drawn plan that puts something there
// is refused.
using ACCEPT = std::function<std::string(const MADE_LEVEL&)>;
std::string make_level(const RECIPE& recipe, const PLAN* drawn, unsigned seed, const TAPE_FIGURES& tape,
                       const HUD_LAYOUT& hud, MADE_LEVEL& made, const ACCEPT& accept = {});

}  // namespace levelgen
