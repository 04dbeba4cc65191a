// The generated levels as the game reads them: the build's Resources folder
// with its protected level and configuration packs opened by the build's
// password, the game's configuration loaded from it, and each level's
// solution read from the build's solutions folder (FLUMO_LEVEL_SOLUTIONS).
// Shared by the tests of the pacing model and of the generated levels; the
// engine's globals, the working folder and the current level are given back
// after each test.
#pragma once

#include "engine/SERVICE/repository.h"
#include "engine/platform/file_system.h"
#include "game/build_settings.h"
#include "game/model/config.h"
#include "game/model/game_globals.h"
#include "game/play/level_solution.h"
#include "support/engine_globals.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace kix_test {

class ShippedLevelsTest : public ::testing::Test
{
protected:
    SCOPED_ENGINE_GLOBALS globals;  // the working folder and frame step too

    void SetUp() override
    {
        files = std::make_unique<KIX::KC_FILE_SYSTEM>(KIX_BUILD_DIR);
        KIX::g_file_system = files.get();
        ASSERT_EQ(repo.add_pack("xml/Levels", game::archive_password()), KIX::PACK_ADDED);
        ASSERT_EQ(repo.add_pack("xml/Config", game::archive_password()), KIX::PACK_ADDED);
        KIX::g_repository = &repo;
        ASSERT_TRUE(game::fGetConfig()->load());
    }
    void TearDown() override
    {
        game::fGetConfig()->load(nullptr);
        globals.restore();
        files.reset();
        game::g_current_level = 1;
    }

    // Level n's solution (the shortest route levelgen found), or with
    // designed the route its plan was drawn for; a failure names the level
    // and the reader's reason.
    static game::gLevel_Solution solution(int n, bool designed = false)
    {
        const std::string text = read_text_file(std::string(FLUMO_LEVEL_SOLUTIONS) + "/level_" + std::to_string(n) +
                                                (designed ? ".designed.txt" : ".txt"));
        game::gLevel_Solution s;
        std::string error;
        EXPECT_TRUE(s.parse(text, &error)) << "level " << n << ": " << error;
        EXPECT_FALSE(s.moves.empty()) << "level " << n;
        return s;
    }

    std::unique_ptr<KIX::KC_FILE_SYSTEM> files;
    KIX::KC_REPOSITORY repo;
};

}  // namespace kix_test
