// The difficulty curve of the pacing table as a PNG: per level the band
// from the 10th to the 90th percentile of the competent player's finish
// times, the median, the three-star time and the water start, worlds
// shaded apart; and under it the share of runs that earn three stars
// against the half-way line. A review aid; the game never reads it.
#pragma once

#include "pace_table.h"

#include <string>
#include <vector>

namespace pacing {

// False when the picture cannot be written.
bool write_plot(const std::vector<LEVEL_PACE>& levels, const std::string& png_path);

}  // namespace pacing
