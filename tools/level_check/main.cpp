// level-check [RESOURCES]: loads every "Levels/level_<N>.xml" of the
// protected pack "xml/Levels" under the Resources folder (by default the
// folder "Resources" here) through the gate the level scene uses, and prints
// each breach, a refusal (the game would not play the level), and each warning (it
// plays as read, though its author probably meant otherwise). Exit status 0
// when no level was refused and at least one was found, 1 otherwise, 2 when
// the pack cannot be opened; warnings alone do not change it.
//
// Uses the game's level description and checks, the engine's file system
// and repository, and the build's archive password (never printed).
#include "engine/SERVICE/repository.h"
#include "engine/platform/file_system.h"
#include "game/build_settings.h"
#include "game/model/level_check.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// The level numbers of the pack's entries named "Levels/level_<N>.xml".
std::vector<int> level_numbers(const KIX::KS_PACK& pack)
{
    std::vector<int> numbers;
    const std::string front = "Levels/level_", back = ".xml";
    for (const auto& [key, record] : pack.entries) {
        if (key.size() <= front.size() + back.size() || key.compare(0, front.size(), front) != 0 ||
            key.compare(key.size() - back.size(), back.size(), back) != 0)
            continue;
        std::string digits = key.substr(front.size(), key.size() - front.size() - back.size());
        if (digits.empty() || digits.size() > 6 || digits[0] == '0' ||
            !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
            continue;
        numbers.push_back(std::stoi(digits));
    }
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc > 2) {
        std::fprintf(stderr, "usage: level-check [RESOURCES_FOLDER]\n");
        return 2;
    }
    std::error_code ec;
    std::filesystem::path resources = std::filesystem::absolute(argc == 2 ? argv[1] : "Resources", ec);
    resources = resources.lexically_normal();
    if (resources.filename().empty())  // a trailing separator
        resources = resources.parent_path();
    if (ec || resources.filename() != "Resources" || !std::filesystem::is_directory(resources, ec)) {
        std::fprintf(stderr, "level-check: %s is not a folder named Resources\n", resources.c_str());
        return 2;
    }

    // The engine's file system makes the folder's parent the working folder
    // and the Resources folder the data root, as the game does.
    KIX::KC_FILE_SYSTEM files(resources.parent_path().string());
    KIX::g_file_system = &files;
    KIX::KC_REPOSITORY repository;
    KIX::g_repository = &repository;
    int status = 0;
    if (repository.add_pack("xml/Levels", game::archive_password()) != KIX::PACK_ADDED) {
        std::fprintf(stderr, "level-check: cannot open the pack xml/Levels under %s\n", resources.c_str());
        status = 2;
    } else {
        std::vector<int> numbers = level_numbers(*repository.find_pack("xml/Levels"));
        int failed = 0;
        int warned = 0;
        for (int n : numbers) {
            game::gLevel_Description level;
            level.load(n);
            const game::LEVEL_CHECK check = game::check_level(level);
            if (!check.refusals.empty())
                ++failed;
            if (!check.warnings.empty())
                ++warned;
            for (const std::string& refusal : check.refusals)
                std::printf("level %d: %s\n", n, refusal.c_str());
            for (const std::string& warning : check.warnings)
                std::printf("level %d: warning: %s\n", n, warning.c_str());
        }
        std::printf("%zu levels checked, %d with breaches, %d with warnings\n", numbers.size(), failed, warned);
        status = (numbers.empty() || failed > 0) ? 1 : 0;
    }
    KIX::g_repository = nullptr;
    KIX::g_file_system = nullptr;
    return status;
}
