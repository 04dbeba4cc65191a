// The level-check program: run on packs of the fixture levels (good ones
// pass with status 0, the broken ones are reported with status 1, levels
// that play but with warnings keep status 0), on the generated Resources
// folder, and on folders it cannot use (status 2).
#include "tests/engine/platform/files_test_fixture.h"

#include "game/build_settings.h"
#include "support/program_run.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

namespace {

using RUN = kix_test::PROGRAM_RUN;

// Runs the built level-check program with one folder as its only argument and returns its status
// and output.
RUN run_level_check(const std::string& argument) { return kix_test::run_program(LEVEL_CHECK_PROGRAM, {argument}); }

std::string fixture(const std::string& relative)
{
    // Reads a fixture level as text from the game model's levels test folder, found relative to
    // this test's source folder.
    return kix_test::read_text_file(std::string(KIX_TEST_SOURCE_DIR) + "/../../game/model/levels/" + relative);
}

// The base fixture provides the `data` and `work` folders and `put_zip`.
class LevelCheckToolTest : public kix_test::DataRootTest
{
protected:
    // A Resources folder whose "xml/Levels" pack holds the fixtures of one set.
    void pack_set(const std::string& set)
    {
        std::vector<packzip::ZIP_ENTRY> entries;
        for (int n = 1; n <= 3; ++n)
            entries.push_back(
                {"Levels/level_" + std::to_string(n) + ".xml", fixture(set + "/level_" + std::to_string(n) + ".xml")});
        // The pack holds `Levels/level_1.xml` to `Levels/level_3.xml` from the chosen set,
        // protected with the game's archive password as the game reads it.
        put_zip("xml/Levels", entries, game::archive_password());
    }
};

TEST_F(LevelCheckToolTest, GoodLevelsPass)
{
    pack_set("good");
    RUN run = run_level_check(data);
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("3 levels checked, 0 with breaches, 0 with warnings"), std::string::npos) << run.output;
}

TEST_F(LevelCheckToolTest, WarningsAlonePassWithTheirLines)
{
    std::string good = fixture("good/level_1.xml");
    const std::string three = "timeFor3Stars=\"60\"";
    ASSERT_NE(good.find(three), std::string::npos);
    // The value becomes "60s". The tool still reads 60, so this yields a warning and no breach,
    // and the status stays 0.
    good.replace(good.find(three), three.size(), "timeFor3Stars=\"60s\"");
    put_zip("xml/Levels", {{"Levels/level_1.xml", good}}, game::archive_password());
    RUN run = run_level_check(data);
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("level 1: warning: timeFor3Stars \"60s\" is not a whole number: 60 read"),
              std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("1 levels checked, 0 with breaches, 1 with warnings"), std::string::npos) << run.output;
}

TEST_F(LevelCheckToolTest, BrokenLevelsAreRejected)
{
    pack_set("broken");
    RUN run = run_level_check(data);
    EXPECT_EQ(run.status, 1) << run.output;
    // One level can report several breaches and warnings, each on its own line. The summary counts
    // levels, so level 1 alone accounts for the single level with warnings.
    for (const char* expected : {
             "level 1: cell (22, 3) outside the grid",
             "level 1: warning: fieldWidth 22 is wider than the screen",
             "level 1: warning: star times",
             "level 1: warning: stepOfWaterFlowingOut 0.000000 never moves the water",
             "level 1: warning: availablePipes offers pipe 13",
             "level 1: the level has 2 starting pipes",
             "level 1: warning: final pipe at (3, 0) is destructible",
             "level 1: pipe 7 at (10, 5) is not whole",
             "level 1: obstacle block 4 at (5, 8) is not whole",
             "level 1: warning: equipment at (12, 9) is destructible",
             "level 1: pipe 16 at (12, 9) is not whole",
             "level 2: no usable field size",
             "level 3: no readable level file",
             "3 levels checked, 3 with breaches, 1 with warnings",
         })
        EXPECT_NE(run.output.find(expected), std::string::npos) << expected << "\n" << run.output;
}

TEST_F(LevelCheckToolTest, GeneratedResourcesPass)
{
    RUN run = run_level_check(FLUMO_RESOURCES_DIR);
    EXPECT_EQ(run.status, 0) << run.output;
    // The generated Resources folder holds all 45 levels, and none may have a breach.
    EXPECT_NE(run.output.find("45 levels checked, 0 with breaches"), std::string::npos) << run.output;
}

TEST_F(LevelCheckToolTest, UnusableFoldersFail)
{
    // The data folder starts empty, so there is no pack. The work folder is not a Resources folder
    // at all.
    EXPECT_EQ(run_level_check(data).status, 2);  // no pack
    EXPECT_EQ(run_level_check(work).status, 2);  // not a Resources folder
    put_zip("xml/Levels", {{"Levels/readme.txt", "no levels"}}, game::archive_password());
    RUN run = run_level_check(data);
    // A pack that exists but holds no level files gives status 1, not 2, and reports zero levels
    // checked.
    EXPECT_EQ(run.status, 1) << run.output;  // a pack without levels passes nothing
    EXPECT_NE(run.output.find("0 levels checked"), std::string::npos);
}

}  // namespace
