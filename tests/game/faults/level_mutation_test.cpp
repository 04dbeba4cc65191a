// Damaged level files: seeded truncations, byte flips and extreme numbers of
// a good level, each stored in the protected level pack and read the way
// the level scene reads it. A file that does not parse, or gives no usable
// field, is refused with an empty grid and a note; one that is read keeps
// its grid matching its sizes. The rules check, the scene's preparation
// and the special money then run on whatever was read, and the check
// reports every refused or doubtful level.
#include "tests/game/app/level_fixture.h"

#include "game/app/level_check.h"
#include "support/mutation.h"

#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {

using namespace game;

std::string good_level()
{
    std::ifstream in(std::string(KIX_TEST_SOURCE_DIR) + "/../app/levels/good/level_1.xml", std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

bool grid_matches_sizes(const gLevel_Data& d)
{
    if (d.fieldWidth < 0 || d.fieldHeight < 0 || d.cells.size() != static_cast<size_t>(d.fieldWidth))
        return false;
    for (const auto& column : d.cells)
        if (column.size() != static_cast<size_t>(d.fieldHeight))
            return false;
    return true;
}

class LevelMutationTest : public game_test::LevelPackTest
{};

TEST_F(LevelMutationTest, DamagedLevelsAreRefusedOrReadIntoAWholeGrid)
{
    const std::string good = good_level();
    ASSERT_FALSE(good.empty());
    const std::vector<kix_test::MUTANT> mutants = kix_test::make_mutants(good, 31415u, {60, 60, 120});
    std::map<int, std::string> levels;
    for (size_t i = 0; i < mutants.size(); ++i)
        levels[static_cast<int>(i) + 1] = mutants[i].bytes;
    pack(levels);

    int refused = 0;
    int read = 0;
    std::srand(7);
    for (size_t i = 0; i < mutants.size(); ++i) {
        const kix_test::MUTANT& mutant = mutants[i];
        SCOPED_TRACE(mutant.what);
        pugi::xml_document check;
        const bool parses = check.load_buffer(mutant.bytes.data(), mutant.bytes.size()) && check.child("level");

        const bool loaded = level.load(static_cast<int>(i) + 1);
        EXPECT_TRUE(grid_matches_sizes(level.data()));
        const std::vector<std::string> breaches = level_breaches(level);
        if (!loaded) {
            ++refused;
            EXPECT_EQ(level.data().fieldWidth, 0);
            EXPECT_EQ(level.data().fieldHeight, 0);
            EXPECT_FALSE(level.problems().empty());
            EXPECT_FALSE(breaches.empty());
            continue;
        }
        ++read;
        EXPECT_TRUE(parses) << "a level that does not parse was read";
        EXPECT_GT(level.data().fieldWidth, 0);
        EXPECT_GT(level.data().fieldHeight, 0);
        EXPECT_GE(breaches.size(), level.problems().size());
        // What the level scene does with a level before play.
        level.special_money();
        level.clear_special_pipes();
        level.randomise_obstacles();
        EXPECT_TRUE(grid_matches_sizes(level.data()));
    }
    EXPECT_GT(refused, 30);
    EXPECT_GT(read, 30);
}

}  // namespace
