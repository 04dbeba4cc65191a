// What the programs that run the whole game share: a headless start (SDL's
// offscreen video, no sound device) on the generated data of the build
// folder, with a fresh per-user folder so that no real profile is read or
// written; the levels' solutions the level generator wrote. Depends on the
// test support's temporary folder and the solution replay.
#pragma once

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "game/play/level_solution.h"
#include "support/temp_folder.h"

namespace bench_game {

// Sets the environment and the working folder; the per-user folder lives
// until the program ends.
inline void prepare_headless_run(const char* name)
{
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("ALSOFT_DRIVERS", "null", 0);
    static kix_test::TempFolder user;
    setenv("XDG_DATA_HOME", user.path.c_str(), 1);
    if (chdir(KIX_BUILD_DIR) != 0)  // Resources lies in the build folder
        std::fprintf(stderr, "%s: no build folder %s\n", name, KIX_BUILD_DIR);
}

// Lays the generator's solution of level n on the field; empty when every
// move went down and the level is complete, else what went wrong.
inline std::string lay_solution(game::gField& field, int n)
{
    std::ifstream file(std::string(KIX_BUILD_DIR) + "/level_solutions/level_" + std::to_string(n) + ".txt");
    std::stringstream text;
    text << file.rdbuf();
    game::gLevel_Solution solution;
    std::string error;
    if (!file || !solution.parse(text.str(), &error))
        return "no solution of level " + std::to_string(n) + " " + error;
    return solution.replay(field);
}

}  // namespace bench_game
