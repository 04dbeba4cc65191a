/*
 * Finishes the generated levels once all exist. limit_tapes_to_worlds gathers, per world, every
 * pipe type some level places on its solution or designed route, then takes the other types off
 * each level's tape. finishes_straggle and set_star_times both measure through pace_faster_route,
 * which picks the faster of the two routes. set_star_times also makes a faster designed route the
 * solution before writing the times.
 */
#include "stars.h"

#include "pace_table.h"

#include "game/model/game_globals.h"

#include <cmath>
#include <map>
#include <set>
#include <sstream>

namespace levelgen {

void limit_tapes_to_worlds(std::vector<FINISHED_LEVEL>& levels)
{
    // The first pass must finish before any tape is cut, since one level's route keeps a type on
    // the tape of every level of its world.
    std::map<int, std::set<int>> laid;
    for (const FINISHED_LEVEL& l : levels)
        for (const game::gLevel_Solution* route : {&l.made.solution, &l.made.designed})
            for (const game::gSolution_Move& m : route->moves)
                if (m.kind == game::MOVE_PLACE)
                    laid[world_of(l.recipe->number)].insert(m.type);
    for (FINISHED_LEVEL& l : levels) {
        const std::set<int>& used = laid[world_of(l.recipe->number)];
        // This only switches types off: a type the level did not offer stays off even when some
        // route of the world lays it.
        for (auto& [type, offered] : l.made.data.availablePipes)
            offered = offered && used.count(type) > 0;
    }
}

namespace {

// The pace of the faster of the level's routes; true when that is the
// designed one.
bool pace_faster_route(const RECIPE& recipe, const MADE_LEVEL& made, pacing::LEVEL_PACE& pace)
{
    game::g_current_level = recipe.number;
    pace = pacing::measure_level(recipe.number, made.data, made.solution, STAR_SEEDS);
    // The fewest cells are not always the fastest: a route of junctions
    // waits longer for its pieces.
    if (made.designed_cells > made.route_cells) {
        const pacing::LEVEL_PACE designed = pacing::measure_level(recipe.number, made.data, made.designed, STAR_SEEDS);
        // The designed route wins only if it finished every run and its median is strictly lower;
        // a tie keeps the solution.
        if (designed.unsolved == 0 && designed.median < pace.median) {
            pace = designed;
            return true;
        }
    }
    return false;
}

}  // namespace

std::string finishes_straggle(const RECIPE& recipe, const MADE_LEVEL& made)
{
    pacing::LEVEL_PACE pace;
    pace_faster_route(recipe, made, pace);
    std::ostringstream s;
    if (pace.unsolved > 0)
        s << "the competent player did not finish " << pace.unsolved << " of " << pace.runs << " runs";
    // An unsolved run returns just that message. With median 100 s, a p90 of 130 s passes (130 ≤
    // 1.3 × 100), while 131 s straggles.
    if (pace.unsolved > 0 || pace.p90 <= (1.0 + STRAGGLE) * pace.median)
        return s.str();
    s << "the competent finish straggles (median " << std::lround(pace.median) << " s, 90th percentile "
      << std::lround(pace.p90) << " s)";
    return s.str();
}

std::string set_star_times(const RECIPE& recipe, MADE_LEVEL& made)
{
    pacing::LEVEL_PACE pace;
    // The faster route is the solution.
    if (pace_faster_route(recipe, made, pace)) {
        made.solution = made.designed;
        made.route_cells = made.designed_cells;
        made.summary += " (the designed route is the faster)";
    }
    // The route swap above has already happened when this returns early.
    if (pace.unsolved > 0)
        return "level " + std::to_string(recipe.number) + ": the competent player did not finish " +
               std::to_string(pace.unsolved) + " of " + std::to_string(pace.runs) + " runs";
    int water = 0, three = 0;
    // A recipe without "star_share" uses 0.75. The water start goes to timeFor3Stars and the
    // three-star bound to timeFor2Stars.
    pacing::star_times_for(pace, recipe.number_of("star_share", 0.75), water, three);
    made.data.timeFor3Stars = water;
    made.data.timeFor2Stars = three;
    std::ostringstream s;
    s << ", competent finish " << std::lround(pace.p10) << "-" << std::lround(pace.median) << "-"
      << std::lround(pace.p90) << " s, " << std::lround(pace.pressed) << " pressed, water starts at " << water
      << " s, three stars below " << three << " s, two below " << 2 * three << " s";
    made.summary += s.str();
    return "";
}

}  // namespace levelgen
