// The level reader: defaults and the rules for missing or odd values, cells
// outside the grid, missing and damaged files, the preparation for play
// (special pipes, obstacle turning), writing back and resizing.
#include "engine/core/random_source.h"
#include "tests/game/model/level_fixture.h"

#include "game/model/pipe_rules.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <algorithm>
#include <cstdlib>
#include <random>

namespace {

using namespace game;
using game_test::LevelPackTest;

// Wraps the attributes and children in a level root, so level_text("a=\"1\"") gives "<level
// a=\"1\"></level>".
std::string level_text(const std::string& attributes, const std::string& children = "")
{
    return "<level " + attributes + ">" + children + "</level>";
}

// Matches a substring, not a whole line, so a check can name just a coordinate pair or an
// attribute name out of a longer message.
bool has_line(const std::vector<std::string>& lines, const std::string& part)
{
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& line) { return line.find(part) != std::string::npos; });
}

// Looks only in problems(); warnings are a separate list, so a value that plays as read never
// satisfies a has_note check.
bool has_note(const gLevel_Description& d, const std::string& part) { return has_line(d.problems(), part); }
// What plays as read is only a warning.
bool has_warning(const gLevel_Description& d, const std::string& part) { return has_line(d.warnings(), part); }

// The fixture supplies pack(), load_text() and the shared description `level`; TearDown restores
// the globals and drops the repository after each test.
class LevelReaderTest : public LevelPackTest
{};

// A description that was never read differs from a read one: its availablePipes map has 17 entries
// with key 17 set to true, while a read level has 16 false entries and no key 17.
TEST_F(LevelReaderTest, NewDescriptionHoldsTheConstructorValues)
{
    gLevel_Description fresh;
    EXPECT_EQ(fresh.level_number(), 0);
    EXPECT_EQ(fresh.data().fieldWidth, 0);
    EXPECT_EQ(fresh.data().timeFor2Stars, 0);
    EXPECT_EQ(fresh.data().availablePipes.size(), 17u);
    EXPECT_TRUE(fresh.data().availablePipes.at(17));
    EXPECT_TRUE(fresh.data().cells.empty());
}

TEST_F(LevelReaderTest, OnlySizesGiveTheDefaults)
{
    // Only the two sizes are given; load_text packs the text as level 1, so the level number comes
    // from the load.
    ASSERT_TRUE(load_text(level_text("fieldWidth=\"3\" fieldHeight=\"2\"")));
    const gLevel_Data& d = level.data();
    EXPECT_EQ(level.level_number(), 1);
    EXPECT_EQ(d.fieldWidth, 3);
    EXPECT_EQ(d.fieldHeight, 2);
    // With no star times in the file, the two-star time becomes 300 and the three-star time 150.
    EXPECT_EQ(d.timeFor2Stars, 300);
    EXPECT_EQ(d.timeFor3Stars, 150);
    EXPECT_EQ(d.stepOfWaterFlowingOut, 0.0f);
    EXPECT_EQ(d.percentOfBonusPipesOnTape, 0);
    EXPECT_EQ(d.scrollingType, 0);
    // Reading replaces the constructor's pipe map: 16 keys all false, and key 17 is gone.
    ASSERT_EQ(d.availablePipes.size(), 16u);
    for (const auto& [type, available] : d.availablePipes)
        EXPECT_FALSE(available) << type;
    EXPECT_EQ(d.availablePipes.count(17), 0u);
    EXPECT_TRUE(d.additionalTasks.empty());
    EXPECT_TRUE(d.decor.empty());
    // The outer vector is indexed by x and has fieldWidth columns; each column holds fieldHeight
    // cells, so here it is 3 columns of 2.
    ASSERT_EQ(d.cells.size(), 3u);
    for (const auto& column : d.cells) {
        ASSERT_EQ(column.size(), 2u);
        for (const gLevel_Cell& cell : column)
            EXPECT_TRUE(cell == gLevel_Cell());
    }
    // The star times that fell back are noted.
    EXPECT_TRUE(has_warning(level, "timeFor2Stars"));
    EXPECT_TRUE(has_warning(level, "timeFor3Stars"));
}

TEST_F(LevelReaderTest, RootAttributesAndChildren)
{
    ASSERT_TRUE(load_text(level_text("fieldWidth=\"4\" fieldHeight=\"5\" scrollingType=\"2\" "
                                     "percentOfBonusPipesOnTape=\"30\" timeFor2Stars=\"-5\" timeFor3Stars=\"0\" "
                                     "stepOfWaterFlowingOut=\"1.5x\"",
                                     "<availablePipes pipe1=\"true\" pipe2=\"yes\" pipe3=\"0\" pipe12=\"T\" "
                                     "pipe17=\"true\"/>"
                                     "<additionalTasks task1=\"4\" task3=\"x\"/>"
                                     "<decor type=\"3\" x=\"1\" y=\"2\" offsetX=\"-2.5\" offsetY=\"4\" angle=\"45\"/>"
                                     "<decor type=\"9\"/>")));
    const gLevel_Data& d = level.data();
    EXPECT_EQ(d.scrollingType, 2);
    EXPECT_EQ(d.percentOfBonusPipesOnTape, 30);
    // Non-positive star times count as missing: -5 and 0 fall back to 300 and 150 just as absent
    // ones do.
    EXPECT_EQ(d.timeFor2Stars, 300);
    EXPECT_EQ(d.timeFor3Stars, 150);
    // Only the numeric start of "1.5x" is used, giving 1.5.
    EXPECT_EQ(d.stepOfWaterFlowingOut, 1.5f);
    // "true", "yes" and "T" all read as true, while "0" reads as false.
    EXPECT_TRUE(d.availablePipes.at(1));
    EXPECT_TRUE(d.availablePipes.at(2));
    EXPECT_FALSE(d.availablePipes.at(3));
    EXPECT_TRUE(d.availablePipes.at(12));
    EXPECT_EQ(d.availablePipes.count(17), 0u);  // never read
    // Task keys come from the attribute names; task3="x" is kept with the value 0 rather than
    // dropped.
    EXPECT_EQ(d.additionalTasks, (std::map<int, int>{{1, 4}, {3, 0}}));
    ASSERT_EQ(d.decor.size(), 2u);
    // Decor entries are keyed from 1 in element order, so the bare second element is entry 2 with
    // only its type set.
    EXPECT_EQ(d.decor.at(1).type, 3);
    EXPECT_EQ(d.decor.at(1).x, 1);
    EXPECT_EQ(d.decor.at(1).y, 2);
    EXPECT_EQ(d.decor.at(1).offsetX, -2.5f);
    EXPECT_EQ(d.decor.at(1).offsetY, 4.0f);
    EXPECT_EQ(d.decor.at(1).angle, 45.0f);
    EXPECT_EQ(d.decor.at(2).type, 9);
}

TEST_F(LevelReaderTest, CellsReadByContent)
{
    ASSERT_TRUE(load_text(level_text(
        "fieldWidth=\"6\" fieldHeight=\"3\" timeFor2Stars=\"100\" timeFor3Stars=\"50\"",
        "<cell x=\"0\" y=\"0\" contentType=\"1\" obstacleType=\"6\" obstaclePartNumber=\"2\" obstacleAngle=\"90\" "
        "pipeType=\"5\" isStarting=\"true\"/>"
        "<cell x=\"1\" y=\"0\" contentType=\"1\" obstacleType=\"2\" obstaclePartNumber=\"2\"/>"
        "<cell x=\"2\" y=\"0\" contentType=\"1\" obstacleType=\"4\" obstaclePartNumber=\"7\"/>"
        "<cell x=\"3\" y=\"0\" contentType=\"1\" obstacleType=\"5\" obstaclePartNumber=\"-1\"/>"
        "<cell x=\"0\" y=\"1\" contentType=\"2\" pipeType=\"7\" pipeAngle=\"90\" pipePartNumber=\"1\" "
        "isStarting=\"1\" isFinal=\"no\" givesMoney=\"25\" isSpecial=\"true\" obstacleType=\"3\"/>"
        "<cell x=\"1\" y=\"1\" contentType=\"2\" pipeType=\"5\" isDestructible=\"true\"/>"
        "<cell x=\"2\" y=\"1\" contentType=\"0\" isDestructible=\"false\" pipeType=\"4\"/>"
        "<cell x=\"3\" y=\"1\" contentType=\"0\" givesMoney=\"5\"/>"
        "<cell contentType=\"2\" pipeType=\"3\"/>"  // no x or y: the cell (0, 0)
        )));
    const gLevel_Data& d = level.data();
    // The element with no x or y lands on (0, 0) after the obstacle, so the pipe fields are
    // rewritten. isStarting drops back to false because the later element does not give it, while
    // the obstacle fields keep the earlier element's values.
    const gLevel_Cell& merged = d.cells[0][0];  // an obstacle, then a pipe over it
    EXPECT_EQ(merged.contentType, CONTENT_PIPE);
    EXPECT_EQ(merged.pipeType, 3);
    EXPECT_EQ(merged.obstacleType, 4);  // 6 is stored as 4; kept by the later element
    EXPECT_EQ(merged.obstaclePartNumber, 2);
    EXPECT_EQ(merged.obstacleAngle, 90);
    EXPECT_FALSE(merged.isStarting);
    EXPECT_EQ(d.cells[1][0].obstaclePartNumber, 0);  // one-cell type: part 0
    EXPECT_EQ(d.cells[2][0].obstaclePartNumber, 0);  // above 3: part 0
    // Type 5 is also stored as 4 here.
    EXPECT_EQ(d.cells[3][0].obstacleType, 4);
    EXPECT_EQ(d.cells[3][0].obstaclePartNumber, 0);  // below 0: part 0

    // In the pipe cell, "1" reads as true for isStarting and "no" as false for isFinal.
    const gLevel_Cell& pipe = d.cells[0][1];
    EXPECT_EQ(pipe.pipeType, 7);
    EXPECT_EQ(pipe.pipeAngle, 90);
    EXPECT_EQ(pipe.pipePartNumber, 1);
    EXPECT_TRUE(pipe.isStarting);
    EXPECT_FALSE(pipe.isFinal);
    EXPECT_EQ(pipe.givesMoney, 25);
    EXPECT_TRUE(pipe.isSpecial);
    EXPECT_FALSE(pipe.isDestructible);  // a pipe is destructible only when the file says so
    EXPECT_EQ(pipe.obstacleType, 0);    // not read for a pipe
    // -1 for inflowSide and fill marks a pipe that has not been reached by water.
    EXPECT_EQ(pipe.inflowSide, -1);
    EXPECT_EQ(pipe.fill, -1.0f);
    // Two cells are empty by contentType: (2, 1) sets isDestructible false and pipeType 4, and (3,
    // 1) sets givesMoney. None of those attributes are read.
    EXPECT_TRUE(d.cells[1][1].isDestructible);
    EXPECT_TRUE(d.cells[2][1].isDestructible);  // an empty cell keeps the constructor's value
    EXPECT_EQ(d.cells[2][1].pipeType, 0);
    EXPECT_EQ(d.cells[3][1].givesMoney, 0);
    EXPECT_TRUE(has_warning(level, "(3, 1) is empty"));
}

// The cases cover each edge just past the grid, negatives on both axes, a corner, a huge x and a
// value near the int minimum.
TEST_F(LevelReaderTest, CellsOutsideTheGridAreSkippedAndNoted)
{
    struct CASE
    {
        int x, y;
    };
    const CASE outside[] = {{4, 0}, {0, 3}, {-1, 0}, {0, -1}, {4, 3}, {1000000, 2}, {-2147483647, 0}};
    std::string cells;
    for (const CASE& c : outside)
        cells += "<cell x=\"" + std::to_string(c.x) + "\" y=\"" + std::to_string(c.y) +
                 "\" contentType=\"2\" pipeType=\"5\"/>";
    cells += "<cell x=\"3\" y=\"2\" contentType=\"2\" pipeType=\"4\"/>";  // the last cell inside
    ASSERT_TRUE(
        load_text(level_text("fieldWidth=\"4\" fieldHeight=\"3\" timeFor2Stars=\"9\" timeFor3Stars=\"5\"", cells)));
    // The count must match exactly, so each outside cell makes one problem. The star times are
    // given, so nothing else is noted.
    ASSERT_EQ(level.problems().size(), std::size(outside));
    for (const CASE& c : outside)
        EXPECT_TRUE(has_note(level, "(" + std::to_string(c.x) + ", " + std::to_string(c.y) + ") outside"));
    EXPECT_EQ(level.data().cells[3][2].pipeType, 4);
    int pipes = 0;
    for (const auto& column : level.data().cells)
        for (const gLevel_Cell& cell : column)
            pipes += cell.contentType == CONTENT_PIPE;
    EXPECT_EQ(pipes, 1);
    // cell(x, y) returns nullptr for a position off the grid rather than indexing past the
    // vectors.
    EXPECT_EQ(level.data().cell(4, 0), nullptr);
}

TEST_F(LevelReaderTest, MissingDamagedOrSizelessFilesFailWithAnEmptyGrid)
{
    struct CASE
    {
        const char* what;
        std::string text;  // empty: no level 1 in the pack
    };
    const CASE cases[] = {
        {"missing", ""},
        {"damaged", "<level fieldWidth=\"4\" fieldHeight=\"3\"><cell x=\"1\""},
        {"no sizes", level_text("scrollingType=\"2\"", "<cell x=\"0\" y=\"0\" contentType=\"2\"/>")},
        {"no width", level_text("fieldHeight=\"3\"")},
        {"negative", level_text("fieldWidth=\"-4\" fieldHeight=\"3\"")},
        {"too large", level_text("fieldWidth=\"1000\" fieldHeight=\"1000\"")},
        {"another root", "<lvl fieldWidth=\"4\" fieldHeight=\"3\"/>"},
        {"empty", " "},
    };
    // Each case writes level 1 as a good 2 x 2 level and level 2 as the case text.
    for (const CASE& c : cases) {
        // A good level first, so a failure must also drop the earlier grid.
        pack({{1, level_text("fieldWidth=\"2\" fieldHeight=\"2\"")}, {2, c.text}});
        // An empty text means level 2 is absent from the pack, so the pack is rebuilt without it;
        // the file holding only a space covers the empty-file case.
        if (c.text.empty())
            pack({{1, level_text("fieldWidth=\"2\" fieldHeight=\"2\"")}});
        // Loading level 1 first leaves a non-empty grid, so the checks below show that a failed
        // load clears it.
        ASSERT_TRUE(level.load(1));
        EXPECT_FALSE(level.load(2)) << c.what;
        // The level number is taken even when the load fails.
        EXPECT_EQ(level.level_number(), 2);
        EXPECT_EQ(level.data().fieldWidth, 0) << c.what;
        EXPECT_EQ(level.data().fieldHeight, 0) << c.what;
        EXPECT_TRUE(level.data().cells.empty()) << c.what;
        EXPECT_FALSE(level.problems().empty()) << c.what;
    }
    // Without a repository nothing can be read.
    KIX::g_repository = nullptr;
    EXPECT_FALSE(level.load(1));
}

TEST_F(LevelReaderTest, ReadingAgainReplacesEverything)
{
    pack({{1, game_test::fixture_text("good/level_1.xml")}, {3, game_test::fixture_text("good/level_3.xml")}});
    ASSERT_TRUE(level.load(1));
    EXPECT_EQ(level.data().decor.size(), 2u);
    // Reading the same level twice still gives two decor entries, so the lists are cleared, not
    // appended to.
    ASSERT_TRUE(level.load(1));
    EXPECT_EQ(level.data().decor.size(), 2u);
    EXPECT_EQ(level.data().additionalTasks.size(), 1u);
    // Level 3 then replaces the width, the grid, the decor and the tasks, and leaves no problems
    // behind.
    ASSERT_TRUE(level.load(3));
    EXPECT_EQ(level.data().fieldWidth, 10);
    EXPECT_EQ(level.data().cells.size(), 10u);
    EXPECT_TRUE(level.data().decor.empty());
    EXPECT_EQ(level.data().additionalTasks, (std::map<int, int>{{1, 2}, {3, 5}}));
    EXPECT_TRUE(level.problems().empty());
}

TEST_F(LevelReaderTest, SpecialPipesBecomeTargets)
{
    ASSERT_TRUE(load_text(
        level_text("fieldWidth=\"3\" fieldHeight=\"3\" timeFor2Stars=\"9\" timeFor3Stars=\"5\"",
                   "<cell x=\"1\" y=\"1\" contentType=\"2\" pipeType=\"7\" pipeAngle=\"90\" pipePartNumber=\"1\" "
                   "givesMoney=\"40\" isSpecial=\"true\" isFinal=\"true\"/>"
                   "<cell x=\"0\" y=\"0\" contentType=\"1\" obstacleType=\"1\" givesMoney=\"7\" isSpecial=\"true\"/>"
                   "<cell x=\"2\" y=\"2\" contentType=\"2\" pipeType=\"5\" givesMoney=\"100\"/>")));
    // Only cells marked special count: the pipe's 40 and the obstacle's 7 give 47, and the
    // non-special pipe's 100 is left out.
    EXPECT_EQ(level.special_money(), 47);
    // Clearing moves each special pipe's type, angle and part into the target fields and empties
    // the cell. It keeps isSpecial, isFinal and givesMoney, which is why special_money stays 47
    // afterwards.
    level.clear_special_pipes();
    const gLevel_Cell& target = level.data().cells[1][1];
    EXPECT_EQ(target.contentType, CONTENT_EMPTY);
    EXPECT_EQ(target.pipeType, 0);
    EXPECT_EQ(target.pipeAngle, 0);
    EXPECT_EQ(target.pipePartNumber, 0);
    EXPECT_EQ(target.targetPipeType, 7);
    EXPECT_EQ(target.targetPipeAngle, 90);
    EXPECT_EQ(target.targetPipePartNumber, 1);
    EXPECT_TRUE(target.isSpecial);
    EXPECT_TRUE(target.isFinal);
    EXPECT_EQ(target.givesMoney, 40);
    EXPECT_EQ(level.data().cells[0][0].contentType, CONTENT_OBSTACLE);  // only pipes change
    EXPECT_EQ(level.data().cells[2][2].contentType, CONTENT_PIPE);
    EXPECT_EQ(level.special_money(), 47);
}

// A 2x2 obstacle block at angle 0 with part 0 at (x, y), as level cells.
std::string block(int type, int x, int y, int angle = 0)
{
    // Part k sits at (x, y) plus offsets[k], so block(4, 1, 2) fills (1, 2), (1, 1), (2, 1) and
    // (2, 2) with parts 0 to 3, which is the cell list used in the turning test.
    const int offsets[4][2] = {{0, 0}, {0, -1}, {1, -1}, {1, 0}};
    std::string out;
    for (int k = 0; k < 4; ++k)
        out += "<cell x=\"" + std::to_string(x + offsets[k][0]) + "\" y=\"" + std::to_string(y + offsets[k][1]) +
               "\" contentType=\"1\" obstacleType=\"" + std::to_string(type) + "\" obstaclePartNumber=\"" +
               std::to_string(k) + "\" obstacleAngle=\"" + std::to_string(angle) + "\"/>";
    return out;
}

// Every part of the block covering (x, y) lies where the block layout says.
void expect_block_whole(const gLevel_Data& d, int x, int y)
{
    // Works from the cell's own type, angle and part to get each part k's expected position. It
    // then checks that the cell found there holds part k at the same angle. The ASSERT leaves the
    // helper as soon as a part falls off the grid.
    const gLevel_Cell& c = d.cells[x][y];
    for (int k = 0; k < 4; ++k) {
        CELL_POSITION p = obstacle_block_part_position(c.obstacleType, c.obstacleAngle, c.obstaclePartNumber,
                                                       static_cast<float>(x), static_cast<float>(y), k);
        const gLevel_Cell* part = d.cell(static_cast<int>(p.first), static_cast<int>(p.second));
        ASSERT_NE(part, nullptr);
        EXPECT_EQ(part->obstaclePartNumber, k);
        EXPECT_EQ(part->obstacleAngle, c.obstacleAngle);
    }
}

TEST_F(LevelReaderTest, TurningABlockKeepsItsLayout)
{
    struct CASE
    {
        int angle;
        int parts[4];  // new parts of the cells that held 0, 1, 2, 3
    };
    // A quarter turn moves each cell's part number down by one modulo 4: at 180, the cell that
    // held 0 holds (0 - 2) mod 4 = 2. At 45 the parts stay as they were and only the angle is
    // written, so the layout check below is skipped.
    const CASE cases[] = {{90, {3, 0, 1, 2}}, {180, {2, 3, 0, 1}}, {270, {1, 2, 3, 0}}, {45, {0, 1, 2, 3}}};
    const int cells[4][2] = {{1, 2}, {1, 1}, {2, 1}, {2, 2}};
    for (const CASE& c : cases) {
        // The level is reloaded for each case so every turn starts from angle 0.
        ASSERT_TRUE(load_text(level_text("fieldWidth=\"4\" fieldHeight=\"4\"", block(4, 1, 2))));
        ASSERT_TRUE(level.turn_obstacle_block(1, 2, c.angle));
        for (int k = 0; k < 4; ++k) {
            const gLevel_Cell& cell = level.data().cells[cells[k][0]][cells[k][1]];
            EXPECT_EQ(cell.obstaclePartNumber, c.parts[k]) << c.angle;
            EXPECT_EQ(cell.obstacleAngle, c.angle);
        }
        if (c.angle != 45)
            expect_block_whole(level.data(), 1, 2);
    }
    // A block cut by the grid's edge, or with a part missing, is left alone.
    ASSERT_TRUE(load_text(level_text("fieldWidth=\"2\" fieldHeight=\"2\"", block(4, 1, 1))));
    EXPECT_FALSE(level.turn_obstacle_block(1, 1, 90));
    EXPECT_EQ(level.data().cells[1][1].obstacleAngle, 0);
    // Turning a position outside the grid also reports failure.
    EXPECT_FALSE(level.turn_obstacle_block(5, 5, 90));
    // The pipe element over (2, 1) takes the cell that held part 2 of the type 8 block. The turn
    // then fails and writes no angle to either cell checked.
    ASSERT_TRUE(load_text(level_text("fieldWidth=\"4\" fieldHeight=\"4\"",
                                     block(8, 1, 2) + "<cell x=\"2\" y=\"1\" contentType=\"2\" pipeType=\"5\"/>")));
    EXPECT_FALSE(level.turn_obstacle_block(1, 2, 180));
    EXPECT_EQ(level.data().cells[1][2].obstacleAngle, 0);
    EXPECT_EQ(level.data().cells[2][1].obstacleAngle, 0);
}

TEST_F(LevelReaderTest, RandomObstacleTurns)
{
    // The layout has a type 4 block at angle 0, a type 8 block already at 90, and a type 4 block
    // whose right column is at x = 8, outside width 8. Along y = 3 are single obstacles of types 3
    // (at 90), 1, 2 and 7.
    std::string cells = block(4, 1, 2) + block(8, 4, 2, 90) + block(4, 7, 1) +  // the last one is cut by the edge
                        "<cell x=\"0\" y=\"3\" contentType=\"1\" obstacleType=\"3\" obstacleAngle=\"90\"/>"
                        "<cell x=\"1\" y=\"3\" contentType=\"1\" obstacleType=\"1\"/>"
                        "<cell x=\"2\" y=\"3\" contentType=\"1\" obstacleType=\"2\"/>"
                        "<cell x=\"3\" y=\"3\" contentType=\"1\" obstacleType=\"7\"/>";
    pack({{1, level_text("fieldWidth=\"8\" fieldHeight=\"4\"", cells)}});
    std::set<int> angles_seen;
    for (unsigned seed = 1; seed <= 40; ++seed) {
        // The level is reloaded before each seed so every pass starts from the file's angles, and
        // seeding the game's random source makes each pass repeatable.
        ASSERT_TRUE(level.load(1));
        KIX::KC_RANDOM_SOURCE::game().seed(seed);
        level.randomise_obstacles();
        const gLevel_Data& d = level.data();
        EXPECT_EQ(d.cells[0][3].obstacleAngle, 90);  // type 3 never turns
        // Types 1, 2 and 7 must each end on a quarter angle.
        for (int x = 1; x <= 3; ++x) {
            int angle = d.cells[x][3].obstacleAngle;
            EXPECT_TRUE(angle == 0 || angle == 90 || angle == 180 || angle == 270);
            angles_seen.insert(angle);
        }
        expect_block_whole(d, 1, 2);
        // A block whose part 0 already has an angle keeps it.
        EXPECT_EQ(d.cells[4][2].obstacleAngle, 90);
        EXPECT_EQ(d.cells[4][2].obstaclePartNumber, 0);
        EXPECT_EQ(d.cells[7][1].obstacleAngle, 0);
    }
    // Across 40 seeds and three cells, all four quarter angles must appear, so the turns vary with
    // the seed.
    EXPECT_EQ(angles_seen.size(), 4u);
}

TEST_F(LevelReaderTest, SaveAndReadBack)
{
    std::string text = game_test::fixture_text("good/level_1.xml");
    ASSERT_TRUE(load_text(text));
    gLevel_Data before = level.data();
    // (The default place, "xml/Levels/level_1.xml", is taken here by the pack.)
    EXPECT_FALSE(level.save());
    // An explicit path saves outside the pack, and the file is then read straight from its XML
    // node with read(), bypassing the repository.
    ASSERT_TRUE(level.save(data + "edited/level_1.xml"));
    pugi::xml_document saved;
    ASSERT_TRUE(saved.load_file((data + "edited/level_1.xml").c_str()));
    gLevel_Description again;
    ASSERT_TRUE(again.read(1, saved.child("level")));
    const gLevel_Data& after = again.data();
    EXPECT_EQ(after.fieldWidth, before.fieldWidth);
    EXPECT_EQ(after.timeFor3Stars, before.timeFor3Stars);
    EXPECT_EQ(after.stepOfWaterFlowingOut, before.stepOfWaterFlowingOut);
    EXPECT_EQ(after.availablePipes, before.availablePipes);
    EXPECT_EQ(after.additionalTasks, before.additionalTasks);
    EXPECT_EQ(after.cells, before.cells);
    ASSERT_EQ(after.decor.size(), before.decor.size());
    // The 45 degree decor angle comes from the fixture file and must survive the round trip.
    EXPECT_EQ(after.decor.at(2).angle, 45.0f);

    // save_blank switches the description to the given level number and writes a level with no
    // cell elements.
    EXPECT_TRUE(level.save_blank(7, data + "blank.xml"));
    EXPECT_EQ(level.level_number(), 7);
    pugi::xml_document blank;
    ASSERT_TRUE(blank.load_file((data + "blank.xml").c_str()));
    EXPECT_FALSE(blank.child("level").child("cell"));
}

TEST_F(LevelReaderTest, ResizeKeepsCellsByMode)
{
    struct CASE
    {
        int mode, width, height;
        int x, y;  // where the cell first at (1, 1) of a 3 x 3 grid ends
    };
    // The pipe starts at (1, 1) of a 3 x 3 grid. Growing to 5 x 4 adds 2 columns and 1 row: modes
    // 1 and 2 keep (1, 1), mode 0 shifts only y by 1, and mode 3 shifts by (2, 1). Shrinking to 2
    // x 2 in mode 3 shifts by (-1, -1) to (0, 0).
    const CASE cases[] = {{1, 5, 4, 1, 1}, {2, 5, 4, 1, 1}, {0, 5, 4, 1, 2}, {3, 5, 4, 3, 2}, {3, 2, 2, 0, 0}};
    for (const CASE& c : cases) {
        ASSERT_TRUE(load_text(level_text("fieldWidth=\"3\" fieldHeight=\"3\"",
                                         "<cell x=\"1\" y=\"1\" contentType=\"2\" pipeType=\"9\"/>")));
        ASSERT_TRUE(level.resize_grid(c.width, c.height, c.mode));
        const gLevel_Data& d = level.data();
        EXPECT_EQ(d.fieldWidth, c.width);
        EXPECT_EQ(d.fieldHeight, c.height);
        ASSERT_EQ(d.cells.size(), static_cast<size_t>(c.width));
        EXPECT_EQ(d.cells[c.x][c.y].pipeType, 9) << c.mode;
    }
    // Mode 4 and a zero width are both refused. The width stays 2 from the last case, so a refused
    // resize leaves the grid as it was.
    EXPECT_FALSE(level.resize_grid(3, 3, 4));
    EXPECT_FALSE(level.resize_grid(0, 3, 1));
    EXPECT_EQ(level.data().fieldWidth, 2);
}

// Seeded random damage to a good level file never crashes the reader, and
// whatever it gives keeps the grid and the sizes in step.
TEST_F(LevelReaderTest, DamagedTextsKeepTheGridConsistent)
{
    const std::string original = game_test::fixture_text("good/level_2.xml");
    // The fixed seed makes the same 400 damaged texts on every run.
    std::mt19937 random(12345);
    // The characters are markup, quotes, digits, whitespace and letters of the cell attributes.
    // sizeof minus 1 leaves out the terminating zero.
    const char alphabet[] = "<>/=\" -0123456789xyzabc\t\n";
    for (int round = 0; round < 400; ++round) {
        std::string text = original;
        // Each round makes 1 to 8 edits: replace one character, erase 1 to 12, insert one, or cut
        // the text at a random position. The loop stops early once the text is empty.
        int edits = 1 + static_cast<int>(random() % 8);
        for (int e = 0; e < edits && !text.empty(); ++e) {
            size_t at = random() % text.size();
            switch (random() % 4) {
            case 0:
                text[at] = alphabet[random() % (sizeof alphabet - 1)];
                break;
            case 1:
                text.erase(at, 1 + random() % 12);
                break;
            case 2:
                text.insert(at, 1, alphabet[random() % (sizeof alphabet - 1)]);
                break;
            default:
                text.resize(at);
            }
        }
        pugi::xml_document document;
        gLevel_Description d;
        bool parsed = static_cast<bool>(document.load_string(text.c_str()));
        // read() runs even when parsing failed; the missing root then comes back from pugixml as
        // an empty node.
        bool ok = d.read(2, document.child("level"));
        const gLevel_Data& g = d.data();
        // The grid must match the sizes whether or not the read succeeded, including the 0 x 0
        // case.
        ASSERT_EQ(g.cells.size(), static_cast<size_t>(g.fieldWidth)) << round;
        for (const auto& column : g.cells)
            ASSERT_EQ(column.size(), static_cast<size_t>(g.fieldHeight)) << round;
        // Only a successful read goes on to the preparation passes; its width must then be
        // positive.
        if (ok) {
            EXPECT_GT(g.fieldWidth, 0);
            d.clear_special_pipes();
            d.randomise_obstacles();
            (void)d.special_money();
        }
        (void)parsed;
    }
}

}  // namespace
