// The pacing model over many tapes: a level played by the competent player
// (pace_player.h) once per seed, summed up as the distribution of its finish
// times, the pieces pressed, and the share of runs that earn three and two
// stars under the level's star times; and the star times the distribution
// asks for. levelgen sets every level's star times with it; the pacing tool
// prints the table and draws the curve for review.
#pragma once

#include "pace_player.h"

#include <string>
#include <vector>

namespace pacing {

struct LEVEL_PACE
{
    int level = 0;
    int runs = 0;
    int unsolved = 0;
    double p10 = 0.0, p25 = 0.0, median = 0.0, p75 = 0.0, p90 = 0.0;  // finish, seconds
    double pressed = 0.0;                                             // mean pieces pressed
    double placed = 0.0;                                              // mean pieces laid
    int water_start = 0;           // the level's timeFor3Stars (the water starts on its own)
    int three_star = 0;            // the level's timeFor2Stars (three stars below it)
    double share3 = 0.0;           // runs finished below three_star
    double share2 = 0.0;           // runs finished below twice three_star
    std::vector<double> finishes;  // every run's finish, sorted
};

// The finish time below which share (0..1) of the sorted times lie,
// interpolated between neighbours.
double percentile(const std::vector<double>& sorted, double share);

// Plays the level once per tape first_seed .. first_seed + seeds - 1 and
// sums the runs up against the level's own star times.
LEVEL_PACE measure_level(int number, const game::gLevel_Data& level, const game::gLevel_Solution& solution, int seeds,
                         int first_seed = 1, const PLAYER_PACE& pace = PLAYER_PACE{});

// Star times from a measured level: the water starts near the competent
// player's quarter mark, three stars end at the given share of the runs
// (both rounded up to whole five seconds; the three-star time at least a
// tenth past the median and ten seconds after the water start, and at most
// 1.6 times the median).
void star_times_for(const LEVEL_PACE& measured, double three_star_share, int& water_start, int& three_star);

// Cells a solution lays by hand (pieces placed and gaps completed).
int cells_laid(const game::gLevel_Solution& solution);

// What the table says of one level: its solution (the shortest route
// levelgen found) played with the call button and without it, and the
// route the generator designed, when levelgen kept it beside the solution.
struct LEVEL_REPORT
{
    LEVEL_PACE route;
    LEVEL_PACE without_call;
    LEVEL_PACE designed;  // runs 0 when the solution is the designed route
    int route_cells = 0;
    int designed_cells = 0;
};

// The table, one level a line, with a header.
std::string table_text(const std::vector<LEVEL_REPORT>& levels);

}  // namespace pacing
