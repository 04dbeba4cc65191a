// level-check [RESOURCES]: loads every "Levels/level_<N>.xml" of the
// protected pack "xml/Levels" under the Resources folder (by default the
// folder "Resources" here) through the gate the level scene uses, and prints
// each breach of the rules a level must keep. Exit status 0 when every level
// passed and at least one was found, 1 otherwise, 2 when the pack cannot be
// opened.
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
        for (int n : numbers) {
            game::gLevel_Description level;
            std::vector<std::string> breaches = game::load_checked_level(level, n);
            if (!breaches.empty())
                ++failed;
            for (const std::string& breach : breaches)
                std::printf("level %d: %s\n", n, breach.c_str());
        }
        std::printf("%zu levels checked, %d with breaches\n", numbers.size(), failed);
        status = (numbers.empty() || failed > 0) ? 1 : 0;
    }
    KIX::g_repository = nullptr;
    KIX::g_file_system = nullptr;
    return status;
}
