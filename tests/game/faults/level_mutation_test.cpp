// Damaged level files: seeded truncations, byte flips and extreme numbers of
// a good level, each stored in the protected level pack and read the way
// the level scene reads it. A file that does not parse, or gives no usable
// field, is refused with an empty grid and a note; one that is read keeps
// its grid matching its sizes. The rules check, the scene's preparation
// and the special money then run on whatever was read, and the check
// reports every refused level. A table of damaged values: what play cannot
// take (cells outside the grid, numbers past their type's range, a water
// step below 0, unknown contents, no start or final pipe) is refused by the
// gate before play; the rest (a number's leading digits, a long field,
// times, shares and coins past our levels' ranges, a water step that never
// moves the timer, files of 100,000 repeated cells or decorations) plays as
// read, with a warning where the author should know.
#include "engine/core/random_source.h"
#include "tests/game/model/level_fixture.h"

#include "game/model/level_check.h"
#include "game/model/level_results.h"
#include "support/mutation.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <utility>
#include <vector>

namespace {

using namespace game;

std::string good_level()
{
    return kix_test::read_text_file(std::string(KIX_TEST_SOURCE_DIR) + "/../model/levels/good/level_1.xml");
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
    int accepted = 0;
    KIX::KC_RANDOM_SOURCE::game().seed(7);
    for (size_t i = 0; i < mutants.size(); ++i) {
        const kix_test::MUTANT& mutant = mutants[i];
        SCOPED_TRACE(mutant.what);
        pugi::xml_document check;
        const bool parses = check.load_buffer(mutant.bytes.data(), mutant.bytes.size()) && check.child("level");

        const std::vector<std::string> reasons = load_checked_level(level, static_cast<int>(i) + 1);
        const bool loaded = level.data().fieldWidth > 0;
        EXPECT_TRUE(grid_matches_sizes(level.data()));
        const std::vector<std::string> breaches = level_breaches(level);
        EXPECT_EQ(reasons, breaches) << "the gate and the rules disagree";
        if (reasons.empty()) {
            ++accepted;
            // What the gate lets through has cells and never runs its water back.
            const gLevel_Data& d = level.data();
            EXPECT_GT(std::min(d.fieldWidth, d.fieldHeight), 0);
            EXPECT_GE(water_timer_step(1.0f / LEVEL_FRAMES_PER_SECOND, d.stepOfWaterFlowingOut, 0), 0);
        }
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
    EXPECT_LT(accepted, read);
    std::printf("level mutants: %zu; refused unread %d; read %d, of which refused by the rules %d, playable %d\n",
                mutants.size(), refused, read, read - accepted, accepted);
}

// The text with every `from` replaced by `to` (the test fails when `from`
// is not there).
std::string replaced(std::string text, const std::string& from, const std::string& to)
{
    size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    while (at != std::string::npos) {
        text.replace(at, from.size(), to);
        at = text.find(from, at + to.size());
    }
    return text;
}

// The text with every line holding `part` taken out.
std::string without_lines(const std::string& text, const std::string& part)
{
    std::istringstream in(text);
    std::string out, line;
    while (std::getline(in, line))
        if (line.find(part) == std::string::npos)
            out += line + "\n";
    return out;
}

// The text with `copies` more copies of its first line holding `part`.
std::string repeated(const std::string& text, const std::string& part, int copies)
{
    const size_t at = text.find(part);
    const size_t begin = text.rfind('\n', at) + 1;
    const size_t end = text.find('\n', at) + 1;
    std::string lines;
    const std::string line = text.substr(begin, end - begin);
    lines.reserve(line.size() * static_cast<size_t>(copies));
    for (int i = 0; i < copies; ++i)
        lines += line;
    return text.substr(0, end) + lines + text.substr(end);
}

// Every cell of the 8 x 10 good level a rock.
std::string all_rocks(const std::string& good)
{
    std::string cells;
    for (int x = 0; x < 8; ++x)
        for (int y = 0; y < 10; ++y)
            cells += "<cell x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y) +
                     "\" contentType=\"1\" obstacleType=\"3\" obstacleAngle=\"0\" obstaclePartNumber=\"0\"/>\n";
    return replaced(without_lines(good, "<cell "), "</level>", cells + "</level>");
}

TEST_F(LevelMutationTest, ValuesPlayCannotTakeAreRefusedAndTheRestPlayAsRead)
{
    const std::string good = good_level();
    ASSERT_FALSE(good.empty());
    const std::string width = "fieldWidth=\"8\"", height = "fieldHeight=\"10\"";
    const std::string step = "stepOfWaterFlowingOut=\"1.0\"";
    const std::string straight = "pipeType=\"5\" pipeAngle=\"90\"";
    const std::string rock = "obstacleType=\"1\" obstacleAngle=\"0\"";
    const std::string decor_angle = "angle=\"45.0\"";
    const std::string money = "givesMoney=\"50\"";
    const std::string content = "<cell x=\"1\" y=\"3\" contentType=\"1\"";
    struct CASE
    {
        std::string what;
        std::string text;
        const char* reason;  // a part of one of the reasons given
        bool plays = false;  // else refused; a level that plays gives the reason as a warning
    };
    std::vector<CASE> cases;
    // A narrow field leaves the file's cells outside it.
    for (const char* side : {"1", "4"}) {
        cases.push_back({std::string("width ") + side,
                         replaced(good, width, "fieldWidth=\"" + std::string(side) + "\""), "outside the grid"});
        cases.push_back({std::string("height ") + side,
                         replaced(good, height, "fieldHeight=\"" + std::string(side) + "\""), "outside the grid"});
    }
    cases.push_back({"width 1e30", replaced(good, width, "fieldWidth=\"1e30\""), "outside the grid"});
    cases.push_back({"height 1e30", replaced(good, height, "fieldHeight=\"1e30\""), "outside the grid"});
    cases.push_back({"width 99999999999", replaced(good, width, "fieldWidth=\"99999999999\""), "overflows"});
    for (const auto& [w, h] : {std::pair{"1", "1"}, {"12", "1"}, {"1", "16"}})
        cases.push_back({std::string("size ") + w + " x " + h,
                         replaced(replaced(good, width, "fieldWidth=\"" + std::string(w) + "\""), height,
                                  "fieldHeight=\"" + std::string(h) + "\""),
                         "outside the grid"});
    cases.push_back({"length 1000", replaced(good, height, "fieldHeight=\"1000\""), "along the way it scrolls", true});
    cases.push_back({"width 12", replaced(good, width, "fieldWidth=\"12\""), "", true});
    for (const char* angle : {"-inf", "nan"}) {
        cases.push_back({std::string("pipe angle ") + angle,
                         replaced(good, straight, "pipeType=\"5\" pipeAngle=\"" + std::string(angle) + "\""),
                         "is not a whole number: 0 read", true});
        cases.push_back({std::string("obstacle angle ") + angle,
                         replaced(good, rock, "obstacleType=\"1\" obstacleAngle=\"" + std::string(angle) + "\""),
                         "is not a whole number: 0 read", true});
        cases.push_back({std::string("decoration angle ") + angle,
                         replaced(good, decor_angle, "angle=\"" + std::string(angle) + "\""),
                         "decoration 2 has an offset or angle that overflows"});
    }
    for (const char* angle : {"1e30", "45"}) {
        cases.push_back({std::string("pipe angle ") + angle,
                         replaced(good, straight, "pipeType=\"5\" pipeAngle=\"" + std::string(angle) + "\""),
                         "pipe at (3, 4) has the angle"});
        cases.push_back({std::string("obstacle angle ") + angle,
                         replaced(good, rock, "obstacleType=\"1\" obstacleAngle=\"" + std::string(angle) + "\""),
                         "obstacle at (1, 3) has the angle"});
    }
    for (const char* angle : {"1e30", "400"})
        cases.push_back({std::string("decoration angle ") + angle,
                         replaced(good, decor_angle, "angle=\"" + std::string(angle) + "\""),
                         "decoration 2 has the angle", true});
    for (const char* speed : {"-2147483648", "-0.001", "NaN", "inf"})
        cases.push_back({std::string("water step ") + speed,
                         replaced(good, step, "stepOfWaterFlowingOut=\"" + std::string(speed) + "\""),
                         "stepOfWaterFlowingOut"});
    for (const char* speed : {"2147483647", "1e30", "0.09", "0", "0.001"})
        cases.push_back({std::string("water step ") + speed,
                         replaced(good, step, "stepOfWaterFlowingOut=\"" + std::string(speed) + "\""),
                         "stepOfWaterFlowingOut", true});
    cases.push_back({"two-star time 2147483647",
                     replaced(good, "timeFor2Stars=\"120\"", "timeFor2Stars=\"2147483647\""), "above 7200", true});
    cases.push_back({"three-star time 2147483647",
                     replaced(good, "timeFor3Stars=\"60\"", "timeFor3Stars=\"2147483647\""), "star times", true});
    cases.push_back(
        {"equal star times", replaced(good, "timeFor3Stars=\"60\"", "timeFor3Stars=\"120\""), "star times", true});
    cases.push_back({"three-star time 60.5", replaced(good, "timeFor3Stars=\"60\"", "timeFor3Stars=\"60.5\""),
                     "is not a whole number: 60 read", true});
    cases.push_back({"bonus share 2147483647",
                     replaced(good, "percentOfBonusPipesOnTape=\"20\"", "percentOfBonusPipesOnTape=\"2147483647\""),
                     "percentOfBonusPipesOnTape", true});
    cases.push_back({"money 2147483647", replaced(good, money, "givesMoney=\"2147483647\""), "coins", true});
    cases.push_back({"money -2147483648", replaced(good, money, "givesMoney=\"-2147483648\""), "coins", true});
    cases.push_back({"money 4294967296", replaced(good, money, "givesMoney=\"4294967296\""), "overflows"});
    for (const char* type : {"3", "-1", "2147483647"})
        cases.push_back({std::string("content type ") + type,
                         replaced(good, content, "<cell x=\"1\" y=\"3\" contentType=\"" + std::string(type) + "\""),
                         "unknown content"});
    cases.push_back(
        {"pipe type 2147483647", replaced(good, straight, "pipeType=\"2147483647\" pipeAngle=\"90\""), "unknown type"});
    cases.push_back({"no cells", without_lines(good, "<cell "), "0 starting pipes"});
    cases.push_back({"every cell a block", all_rocks(good), "0 starting pipes"});
    cases.push_back({"no start", replaced(good, "isStarting=\"true\"", ""), "0 starting pipes"});
    cases.push_back({"no final", replaced(good, "isFinal=\"true\"", ""), "0 final pipes"});
    cases.push_back({"100,000 repeated cells", repeated(good, "<cell ", 100000), "", true});
    cases.push_back({"more decorations than cells", repeated(good, "<decor ", 100), "", true});
    cases.push_back({"100,000 repeated decorations", repeated(good, "<decor ", 100000), "decorations", true});
    cases.push_back({"missing", "", "no readable level file"});
    cases.push_back({"damaged", good.substr(0, good.size() / 2), "no readable level file"});
    cases.push_back({"sizeless", replaced(replaced(good, width, ""), height, ""), "no usable field size"});

    std::map<int, std::string> levels;
    for (size_t i = 0; i < cases.size(); ++i)
        if (!cases[i].text.empty())
            levels[static_cast<int>(i) + 1] = cases[i].text;
    pack(levels);
    for (size_t i = 0; i < cases.size(); ++i) {
        const CASE& c = cases[i];
        const std::vector<std::string> reasons = load_checked_level(level, static_cast<int>(i) + 1);
        const LEVEL_CHECK check = check_level(level);
        EXPECT_EQ(check.refusals, reasons) << c.what;
        std::string all;
        for (const std::string& reason : c.plays ? check.warnings : reasons)
            all += reason + "\n";
        EXPECT_NE(all.find(c.reason), std::string::npos) << c.what << " gave:\n" << all.substr(0, 2000);
        EXPECT_EQ(reasons.empty(), c.plays) << c.what << " refused for:\n" << (reasons.empty() ? "" : reasons[0]);
        // The lines about a file of repeated elements stay few.
        EXPECT_LE(reasons.size(), 200u) << c.what;
        EXPECT_LE(check.warnings.size(), 200u) << c.what;
        if (c.plays) {
            // What the level scene does with it before play.
            level.special_money();
            level.clear_special_pipes();
            level.randomise_obstacles();
        }
    }
    // The good level itself passes, so each refusal above is the change's.
    pack({{1, good}});
    EXPECT_TRUE(load_checked_level(level, 1).empty());
}

}  // namespace
