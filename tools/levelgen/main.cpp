// levelgen RECIPES CONFIG DATA_ROOT LEVEL_FOLDER SOLUTION_FOLDER: makes the
// game's levels from the recipe file (data/levels/levels.txt and the
// hand-drawn plans beside it), the tape's figures in the game's
// configuration source and the level screen's HUD windows as described in
// the built data root (hud_cells.h); writes "level_<N>.xml" into LEVEL_FOLDER and the moves that solve
// it, "level_<N>.txt", into SOLUTION_FOLDER. The same recipe always gives
// the same files. The solution is the shortest route found on the level's
// field; the route its plan was drawn for goes beside it, into
// "level_<N>.designed.txt". Exit status 0 when every level was made, 1
// otherwise.
//
// Uses the game's level writer, pipe rules and field (every solution is
// played on the game's own rules before it is written), and the pacing
// model on the game's tape and press for the star times.
#include "build.h"
#include "plan.h"
#include "recipe.h"
#include "stars.h"

#include "game/model/config.h"
#include "game/model/level_description.h"
#include "tools/common/text_file.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

int main(int argc, char** argv)
{
    if (argc != 6) {
        std::fprintf(stderr, "usage: levelgen RECIPES CONFIG DATA_ROOT LEVEL_FOLDER SOLUTION_FOLDER\n");
        return 2;
    }
    const std::filesystem::path recipes = argv[1];
    std::string text;
    if (!tools::read_text_file(recipes, text)) {
        std::fprintf(stderr, "levelgen: cannot read %s\n", argv[1]);
        return 1;
    }
    levelgen::RECIPE_BOOK book;
    if (std::string why = levelgen::read_recipes(text, book); !why.empty()) {
        std::fprintf(stderr, "levelgen: %s: %s\n", argv[1], why.c_str());
        return 1;
    }
    levelgen::TAPE_FIGURES tape;
    if (std::string why = levelgen::read_tape_figures(argv[2], tape); !why.empty()) {
        std::fprintf(stderr, "levelgen: %s\n", why.c_str());
        return 1;
    }
    levelgen::HUD_LAYOUT hud;
    if (std::string why = levelgen::read_hud_layout(argv[3], hud); !why.empty()) {
        std::fprintf(stderr, "levelgen: the HUD: %s\n", why.c_str());
        return 1;
    }
    const std::filesystem::path levels = argv[4], solutions = argv[5];
    std::error_code ec;
    std::filesystem::create_directories(levels, ec);
    std::filesystem::create_directories(solutions, ec);
    if (!game::fGetConfig()->load_file(argv[2])) {
        std::fprintf(stderr, "levelgen: cannot read %s\n", argv[2]);
        return 1;
    }
    int failed = 0;
    std::vector<levelgen::FINISHED_LEVEL> finished;
    for (const levelgen::RECIPE& recipe : book.levels) {
        levelgen::PLAN drawn;
        if (!recipe.map.empty()) {
            std::string map;
            const std::filesystem::path path = recipes.parent_path() / recipe.map;
            if (!tools::read_text_file(path, map)) {
                std::fprintf(stderr, "levelgen: cannot read %s\n", path.c_str());
                ++failed;
                continue;
            }
            if (std::string why = levelgen::read_plan_map(map, drawn); !why.empty()) {
                std::fprintf(stderr, "levelgen: %s: %s\n", path.c_str(), why.c_str());
                ++failed;
                continue;
            }
        }
        levelgen::FINISHED_LEVEL level;
        level.recipe = &recipe;
        if (std::string why = levelgen::make_level(
                recipe, recipe.map.empty() ? nullptr : &drawn, book.seed, tape, hud, level.made,
                [&recipe](const levelgen::MADE_LEVEL& made) { return levelgen::finishes_straggle(recipe, made); });
            !why.empty()) {
            std::fprintf(stderr, "levelgen: %s\n", why.c_str());
            ++failed;
            continue;
        }
        finished.push_back(std::move(level));
    }
    levelgen::limit_tapes_to_worlds(finished);
    for (levelgen::FINISHED_LEVEL& level : finished) {
        levelgen::MADE_LEVEL& made = level.made;
        if (std::string why = levelgen::set_star_times(*level.recipe, made); !why.empty()) {
            std::fprintf(stderr, "levelgen: %s\n", why.c_str());
            ++failed;
            continue;
        }
        const std::string name = "level_" + std::to_string(level.recipe->number);
        game::gLevel_Description description;
        description.data() = made.data;
        std::ofstream moves(solutions / (name + ".txt"), std::ios::binary);
        moves << "# " << made.summary << "\n" << made.solution.text();
        std::ofstream designed(solutions / (name + ".designed.txt"), std::ios::binary);
        designed << "# level " << level.recipe->number << ": the designed route\n" << made.designed.text();
        if (!description.save((levels / (name + ".xml")).string()) || !moves || !designed) {
            std::fprintf(stderr, "levelgen: cannot write %s\n", name.c_str());
            ++failed;
            continue;
        }
        std::printf("%s\n", made.summary.c_str());
    }
    game::fGetConfig()->load(nullptr);
    return failed == 0 ? 0 : 1;
}
