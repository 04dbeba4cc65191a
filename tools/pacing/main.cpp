// pacing LEVEL_FOLDER SOLUTION_FOLDER CONFIG [-seeds N] [-first-seed S]
//        [-levels A-B] [-table OUT.txt] [-plot OUT.png]
// plays every level "level_<N>.xml" of the folder with the competent
// player of the pacing model (pace_player.h) once per seed (20 by default,
// from 1001: other tapes than the 1-48 levelgen sets the star times on)
// on the tape and press figures of the configuration file, and prints per
// level the finish times (10th, 50th, 90th percentile of the water timer,
// in seconds), the pieces pressed, the level's star times, the share of
// runs under its three-star time and the median against it, for the
// player as modelled (who calls each next piece whenever idle) and for one
// who never presses the call button; and the cells of the designed route
// and of the solution (the shortest route levelgen found), with the
// designed route's median against the three-star time when levelgen kept
// it beside the solution ("level_<N>.designed.txt"). With
// -table the table is also written to a file, with -plot the difficulty
// curve is drawn as a PNG. Exit status 0 when every run solved its level
// and every level gives three stars in at least half of the runs, 1
// otherwise, 2 on a usage or reading fault.
//
// Uses the game's level reader, field, tape and press, and cairo.
#include "pace_plot.h"
#include "pace_table.h"

#include "game/model/config.h"
#include "game/model/game_globals.h"
#include "game/model/level_description.h"
#include "tools/common/text_file.h"

#include <pugixml.hpp>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

bool whole(const char* text, int lo, int hi, int& out)
{
    char* end = nullptr;
    const long v = std::strtol(text, &end, 10);
    if (!end || end == text || v < lo || v > hi)
        return false;
    out = static_cast<int>(v);
    return *end == '\0' || *end == '-';
}

int usage()
{
    std::fprintf(stderr, "usage: pacing LEVEL_FOLDER SOLUTION_FOLDER CONFIG [-seeds N] [-first-seed S] [-levels A-B] "
                         "[-table OUT.txt] [-plot OUT.png]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 4)
        return usage();
    int seeds = 20, first_seed = 1001, first = 1, last = 45;
    std::string table_path, plot_path;
    for (int i = 4; i < argc; ++i) {
        const std::string flag = argv[i];
        if (i + 1 >= argc)
            return usage();
        const char* value = argv[++i];
        if (flag == "-seeds") {
            if (!whole(value, 1, 10000, seeds))
                return usage();
        } else if (flag == "-first-seed") {
            if (!whole(value, 1, 1000000, first_seed))
                return usage();
        } else if (flag == "-levels") {
            const char* dash = std::strchr(value, '-');
            if (!whole(value, 1, 100000, first) || !dash || !whole(dash + 1, first, 100000, last))
                return usage();
        } else if (flag == "-table")
            table_path = value;
        else if (flag == "-plot")
            plot_path = value;
        else
            return usage();
    }
    if (!game::fGetConfig()->load_file(argv[3])) {
        std::fprintf(stderr, "pacing: cannot read the configuration %s\n", argv[3]);
        return 2;
    }
    std::vector<pacing::LEVEL_REPORT> reports;
    std::vector<pacing::LEVEL_PACE> measured;
    bool good = true;
    for (int n = first; n <= last; ++n) {
        const std::string name = "level_" + std::to_string(n);
        std::string level_text, solution_text, designed_text;
        if (!tools::read_text_file(std::filesystem::path(argv[1]) / (name + ".xml"), level_text))
            continue;
        pugi::xml_document doc;
        game::gLevel_Description level;
        game::gLevel_Solution solution, designed;
        std::string why;
        if (!doc.load_buffer(level_text.data(), level_text.size()) || !level.read(n, doc.child("level")) ||
            !tools::read_text_file(std::filesystem::path(argv[2]) / (name + ".txt"), solution_text) ||
            !solution.parse(solution_text, &why)) {
            std::fprintf(stderr, "pacing: level %d cannot be read %s\n", n, why.c_str());
            return 2;
        }
        // The designed route, kept beside the solution when a shorter one
        // became the solution.
        const bool has_designed =
            tools::read_text_file(std::filesystem::path(argv[2]) / (name + ".designed.txt"), designed_text);
        if (has_designed && !designed.parse(designed_text, &why)) {
            std::fprintf(stderr, "pacing: level %d: the designed route cannot be read %s\n", n, why.c_str());
            return 2;
        }
        game::g_current_level = n;
        pacing::LEVEL_REPORT report;
        report.route = pacing::measure_level(n, level.data(), solution, seeds, first_seed);
        pacing::PLAYER_PACE waiting;
        waiting.calls = false;
        report.without_call = pacing::measure_level(n, level.data(), solution, seeds, first_seed, waiting);
        report.route_cells = report.designed_cells = pacing::cells_laid(solution);
        if (has_designed) {
            report.designed = pacing::measure_level(n, level.data(), designed, seeds, first_seed);
            report.designed_cells = pacing::cells_laid(designed);
        }
        measured.push_back(report.route);
        reports.push_back(report);
        const pacing::LEVEL_PACE& l = report.route;
        good = good && l.unsolved == 0 && l.share3 >= 0.5;
    }
    if (measured.empty()) {
        std::fprintf(stderr, "pacing: no level found in %s\n", argv[1]);
        return 2;
    }
    const std::string table = pacing::table_text(reports);
    std::fputs(table.c_str(), stdout);
    if (!table_path.empty()) {
        std::ofstream out(table_path, std::ios::binary);
        out << table;
        if (!out) {
            std::fprintf(stderr, "pacing: cannot write %s\n", table_path.c_str());
            return 2;
        }
    }
    if (!plot_path.empty() && !pacing::write_plot(measured, plot_path)) {
        std::fprintf(stderr, "pacing: cannot write %s\n", plot_path.c_str());
        return 2;
    }
    game::fGetConfig()->load(nullptr);
    return good ? 0 : 1;
}
