// stat.txt: the lines of the report of a finished level and the file.
#include "game/model/players.h"

#include "game/model/game_globals.h"
#include "player_fixture.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

namespace {

using namespace game;

class StatFileTest : public kix_test::ProfileConfigTest
{};

// stat_text takes the level, completion bonus uses, destruction bonus uses, press uses and
// seconds, in that order. The player name and world come from the current player and
// g_current_world. The text begins with two blank lines, and the name is written as UTF-8, so é
// becomes C3 A9.
TEST_F(StatFileTest, LinesOfTheReport)
{
    gPlayer_Flumo* ann = create_player(L"Ann \u00e9");
    gPlayer_Flumo* bo = create_player(L"Bo");
    fGetPlayers()->current = ann;
    g_current_world = 2;
    // Written by another profile object, it still names the current player.
    EXPECT_EQ(bo->stat_text(12, 1, 2, 3, 95), "\n\n"
                                              "Player: Ann \xC3\xA9\n"
                                              "World: 2\n"
                                              "Pack: 3\n"
                                              "Level: 12\n"
                                              "Number of use of completion bonus: 1\n"
                                              "Number of use of destruction bonus: 2\n"
                                              "Number of use of press: 3\n"
                                              "Time of level completion: 95 seconds\n");
}

// The pack is level / 6 + 1 in integer division: 5 gives 1, 6 and 11 give 2, 12 gives 3, and 45
// gives 7 + 1 = 8.
TEST_F(StatFileTest, PackCountsBySix)
{
    gPlayer_Flumo* ann = create_player(L"Ann");
    const std::pair<int, const char*> cases[] = {
        {12, "Pack: 3\n"}, {11, "Pack: 2\n"}, {5, "Pack: 1\n"}, {6, "Pack: 2\n"}, {45, "Pack: 8\n"}};
    for (const auto& [level, line] : cases)
        EXPECT_NE(ann->stat_text(level, 0, 0, 0, 0).find(line), std::string::npos) << level;
}

// write_stat_file_to takes a folder path ending in a slash and returns whether stat.txt was
// written there.
TEST_F(StatFileTest, FileIsReplaced)
{
    kix_test::TempFolder temp;
    gPlayer_Flumo* ann = create_player(L"Ann");
    fGetPlayers()->current = ann;
    // The old 5000-character file is longer than the new text, so reading back exactly the new
    // text shows the file is replaced, not overwritten in place.
    kix_test::write_text_file(temp / "stat.txt", std::string(5000, 'x'));
    ASSERT_TRUE(ann->write_stat_file_to(temp.slash(), 1, 0, 0, 0, 7));
    EXPECT_EQ(kix_test::read_text_file(temp / "stat.txt"), ann->stat_text(1, 0, 0, 0, 7));
    // A folder path that names an existing file, or an empty path, makes the write fail and return
    // false.
    EXPECT_FALSE(ann->write_stat_file_to(temp / "stat.txt/", 1, 0, 0, 0, 7));
    EXPECT_FALSE(ann->write_stat_file_to("", 1, 0, 0, 0, 7));
}

}  // namespace
