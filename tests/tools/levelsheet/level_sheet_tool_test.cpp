// The level-sheet program: the fixture level with its solution, put in as
// level 3, makes a sheet of five by nine tiles in which only the third tile
// of the first row is drawn; folders without levels and wrong arguments
// make no sheet and fail.
#include "engine/platform/texture_png.h"
#include "support/temp_folder.h"

#include "support/program_run.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr int TILE = 300;

using RUN = kix_test::PROGRAM_RUN;

RUN run_level_sheet(const std::vector<std::string>& arguments)
{
    return kix_test::run_program(LEVEL_SHEET_PROGRAM, arguments);
}

// The pixels of one tile that are not the sheet's white.
int drawn_pixels(const KIX::KS_PNG_PICTURE& sheet, int column, int row)
{
    int count = 0;
    for (int y = row * TILE; y < (row + 1) * TILE; ++y)
        for (int x = column * TILE; x < (column + 1) * TILE; ++x)
            count += (sheet.pixels[static_cast<size_t>(y * sheet.width + x)] & 0xFFFFFFu) != 0xFFFFFFu;
    return count;
}

TEST(LevelSheetTool, TheFixtureLevelIsDrawnInItsTileAndTheOthersStayWhite)
{
    kix_test::TempFolder root;
    const fs::path levels = fs::path(root.path) / "levels";
    const fs::path solutions = fs::path(root.path) / "solutions";
    fs::create_directories(levels);
    fs::create_directories(solutions);
    const fs::path fixtures = fs::path(KIX_TEST_SOURCE_DIR) / "../../game/play/levels";
    fs::copy_file(fixtures / "run_level.xml", levels / "level_3.xml");
    fs::copy_file(fixtures / "run_level.txt", solutions / "level_3.txt");
    const std::string out = root / "sheet.png";

    const RUN run = run_level_sheet({levels.string(), solutions.string(), out});
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("1 levels drawn"), std::string::npos) << run.output;
    const std::string bytes = kix_test::read_text_file(out);
    KIX::KS_PNG_PICTURE sheet;
    ASSERT_TRUE(KIX::png_decode(bytes.data(), static_cast<int>(bytes.size()), sheet));
    EXPECT_EQ(sheet.width, 5 * TILE);
    EXPECT_EQ(sheet.height, 9 * TILE);
    // Level 3 stands third in the first row; a plan fills much of its tile.
    EXPECT_GT(drawn_pixels(sheet, 2, 0), TILE * TILE / 10);
    for (auto [column, row] : {std::pair{0, 0}, {1, 0}, {3, 0}, {2, 1}, {4, 8}})
        EXPECT_EQ(drawn_pixels(sheet, column, row), 0) << column << " " << row;
}

TEST(LevelSheetTool, NoLevelsOrWrongArgumentsFail)
{
    kix_test::TempFolder root;
    const std::string out = root / "sheet.png";
    const RUN empty = run_level_sheet({root.path, root.path, out});
    EXPECT_EQ(empty.status, 1) << empty.output;
    EXPECT_NE(empty.output.find("0 levels drawn"), std::string::npos) << empty.output;

    fs::remove(out);
    const RUN wrong = run_level_sheet({root.path, out});
    EXPECT_EQ(wrong.status, 2) << wrong.output;
    EXPECT_NE(wrong.output.find("usage: level-sheet"), std::string::npos) << wrong.output;
    EXPECT_FALSE(fs::exists(out));
}

}  // namespace
