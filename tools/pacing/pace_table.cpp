#include "pace_table.h"

#include "game/model/pipe_rules.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace pacing {

double percentile(const std::vector<double>& sorted, double share)
{
    if (sorted.empty())
        return 0.0;
    const double at = std::clamp(share, 0.0, 1.0) * static_cast<double>(sorted.size() - 1);
    const size_t low = static_cast<size_t>(std::floor(at));
    const size_t high = std::min(sorted.size() - 1, low + 1);
    return sorted[low] + (sorted[high] - sorted[low]) * (at - static_cast<double>(low));
}

LEVEL_PACE measure_level(int number, const game::gLevel_Data& level, const game::gLevel_Solution& solution, int seeds,
                         int first_seed, const PLAYER_PACE& pace)
{
    LEVEL_PACE out;
    out.level = number;
    out.water_start = level.timeFor3Stars;
    out.three_star = level.timeFor2Stars;
    std::vector<double> finish;
    int three = 0, two = 0;
    // The tutorial of the first two levels holds the player while the water
    // timer runs; the model plays their moves without it.
    const double reading = number == 1 || number == 2 ? pace.tutorial : 0.0;
    for (int seed = first_seed; seed < first_seed + seeds; ++seed) {
        const PACE_RUN run = play_level(level, solution, static_cast<unsigned>(seed) * 2654435761u, pace);
        ++out.runs;
        out.pressed += run.pressed;
        out.placed += run.placed;
        if (!run.solved) {
            ++out.unsolved;
            finish.push_back(pace.give_up);
            continue;
        }
        const double at = run.finish + reading;
        finish.push_back(at);
        three += at < out.three_star ? 1 : 0;
        two += at < 2.0 * out.three_star ? 1 : 0;
    }
    std::sort(finish.begin(), finish.end());
    out.finishes = finish;
    if (out.runs > 0) {
        out.pressed /= out.runs;
        out.placed /= out.runs;
        out.share3 = static_cast<double>(three) / out.runs;
        out.share2 = static_cast<double>(two) / out.runs;
    }
    out.p10 = percentile(finish, 0.10);
    out.p25 = percentile(finish, 0.25);
    out.median = percentile(finish, 0.50);
    out.p75 = percentile(finish, 0.75);
    out.p90 = percentile(finish, 0.90);
    return out;
}

void star_times_for(const LEVEL_PACE& measured, double three_star_share, int& water_start, int& three_star)
{
    auto up5 = [](double s) { return std::max(5, static_cast<int>(std::ceil(s / 5.0)) * 5); };
    water_start = up5(measured.p25);
    // The median measured on a few dozen tapes is itself uncertain: three
    // stars reach a tenth past it whatever the share asks.
    three_star =
        std::max({up5(percentile(measured.finishes, three_star_share)), up5(1.1 * measured.median), water_start + 10});
    // A long tail of slow tapes must not make three stars a formality for
    // the usual run: the median stays past half the three-star time.
    const int cap = static_cast<int>(std::floor(1.6 * measured.median / 5.0)) * 5;
    if (cap >= up5(measured.median))
        three_star = std::min(three_star, cap);
}

int cells_laid(const game::gLevel_Solution& solution)
{
    int cells = 0;
    for (const game::gSolution_Move& m : solution.moves)
        if (m.kind == game::MOVE_PLACE)
            cells += game::pipe_cell_count(m.type);
        else if (m.kind == game::MOVE_COMPLETE)
            ++cells;
    return cells;
}

std::string table_text(const std::vector<LEVEL_REPORT>& levels)
{
    // Columns: the finish times and star times of the solution with the
    // call button; the share of three-star runs and the median against the
    // three-star time with it and without it; the cells of the designed
    // route and of the shortest route found, and the designed route's
    // median against the three-star time.
    std::string out = "level  runs   p10 median    p90  pressed  water  3-star | call: 3-star%  med/3s | no call: "
                      "3-star%  median  med/3s | cells: designed shortest  designed med/3s\n";
    char line[300];
    for (const LEVEL_REPORT& r : levels) {
        const LEVEL_PACE& l = r.route;
        const double three = l.three_star > 0 ? l.three_star : 1.0;
        const LEVEL_PACE& designed = r.designed.runs > 0 ? r.designed : l;
        std::snprintf(line, sizeof line,
                      "%5d %5d %5.0f %6.0f %6.0f %8.1f %6d %7d | %12.0f%% %7.2f | %15.0f%% %7.0f %7.2f | %15d %8d "
                      "%17.2f%s\n",
                      l.level, l.runs, l.p10, l.median, l.p90, l.pressed, l.water_start, l.three_star, 100.0 * l.share3,
                      l.median / three, 100.0 * r.without_call.share3, r.without_call.median,
                      r.without_call.median / three, r.designed_cells, r.route_cells, designed.median / three,
                      l.unsolved || designed.unsolved ? "  (unsolved runs)" : "");
        out += line;
    }
    return out;
}

}  // namespace pacing
