// Level fixtures for the reader and check tests: a temporary data root whose
// protected pack "xml/Levels" holds the given level texts, registered in a
// repository the game's reader uses, and the fixture files of this folder.
#pragma once

#include "tests/engine/platform/files_test_fixture.h"

#include "engine/SERVICE/repository.h"
#include "game/model/level_description.h"
#include "support/temp_folder.h"

#include <map>
#include <memory>
#include <string>

namespace game_test {

inline const char* const LEVEL_TEST_PASSWORD = "levels-test-password";

// The text of a fixture file below tests/game/model/levels.
inline std::string fixture_text(const std::string& relative)
{
    return kix_test::read_text_file(std::string(KIX_TEST_SOURCE_DIR) + "/levels/" + relative);
}

class LevelPackTest : public kix_test::DataRootTest
{
protected:
    void TearDown() override
    {
        globals.restore();
        repo.reset();
        DataRootTest::TearDown();
    }

    // Makes "xml/Levels" hold level n -> text, and a fresh repository that has it.
    void pack(const std::map<int, std::string>& levels)
    {
        std::vector<packzip::ZIP_ENTRY> entries;
        for (const auto& [n, text] : levels)
            entries.push_back({"Levels/level_" + std::to_string(n) + ".xml", text});
        KIX::g_repository = nullptr;
        repo = std::make_unique<KIX::KC_REPOSITORY>();
        put_zip("xml/Levels", entries, LEVEL_TEST_PASSWORD);
        ASSERT_EQ(repo->add_pack("xml/Levels", LEVEL_TEST_PASSWORD), KIX::PACK_ADDED);
        KIX::g_repository = repo.get();
    }

    // Level 1 made of the text, read into `level`; the load's result.
    bool load_text(const std::string& text)
    {
        pack({{1, text}});
        return level.load(1);
    }

    std::unique_ptr<KIX::KC_REPOSITORY> repo;
    game::gLevel_Description level;
};

}  // namespace game_test
