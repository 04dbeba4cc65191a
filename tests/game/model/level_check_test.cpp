// The level rules check: each rule broken once on an otherwise good level
// gives its refusal (play cannot take the level) or its warning (the level
// plays as read), the good fixtures give neither.
#include "tests/game/model/level_fixture.h"

#include "game/model/level_check.h"

#include <gtest/gtest.h>

namespace {

using namespace game;
using game_test::fixture_text;
using game_test::LevelPackTest;

// Every check packs a single text as level 1 of the fixture's pack, loads it into the fixture's
// level and runs check_level on that level, so each case starts from a freshly written pack.
class LevelCheckTest : public LevelPackTest
{
protected:
    // Only the refusals, the lines that keep play from taking the level; the warnings are dropped.
    std::vector<std::string> breaches_of(const std::string& text) { return check_of(text).refusals; }
    LEVEL_CHECK check_of(const std::string& text)
    {
        // check_level runs even when the text did not load, so a damaged file still gets its
        // refusal from the check, as the "damaged" case below expects.
        pack({{1, text}});
        level.load(1);
        // The result carries two lists of text lines: refusals and warnings.
        return check_level(level);
    }
};

// The text with the first `from` replaced by `to` (the test fails when
// `from` is not there).
std::string replaced(std::string text, const std::string& from, const std::string& to)
{
    // Only the first occurrence is replaced, so the search strings below are long enough to pin
    // one cell or attribute.
    size_t at = text.find(from);
    // A missing `from` records a failure but does not stop the test; the text then comes back
    // unchanged.
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos)
        text.replace(at, from.size(), to);
    return text;
}

std::string joined(const std::vector<std::string>& lines)
{
    // Each line ends in a newline, so {"a", "b"} gives "a\nb\n"; the result serves both as a
    // readable failure message and as one string to search for a breach.
    std::string out;
    for (const std::string& line : lines)
        out += line + "\n";
    return out;
}

TEST_F(LevelCheckTest, GoodFixturesPass)
{
    // All three good fixtures must give no refusal and no warning at all.
    for (const char* name : {"good/level_1.xml", "good/level_2.xml", "good/level_3.xml"}) {
        const LEVEL_CHECK check = check_of(fixture_text(name));
        EXPECT_TRUE(check.refusals.empty()) << name << ":\n" << joined(check.refusals);
        EXPECT_TRUE(check.warnings.empty()) << name << ":\n" << joined(check.warnings);
    }
}

TEST_F(LevelCheckTest, EachRuleBrokenOnce)
{
    const std::string good = fixture_text("good/level_1.xml");
    // The third fixture holds the two-cell pipe 6 that the two-cell cases damage; the first
    // fixture is the base for all other cases.
    const std::string good3 = fixture_text("good/level_3.xml");
    struct CASE
    {
        const char* rule;
        std::string text;
        // Found as a substring anywhere in the joined lines, so it need not be a whole line.
        const char* breach;   // a part of the expected line
        // A case marked false is sought among the warnings, and must also give no refusal.
        bool refused = true;  // else a warning, and the level plays
    };
    // The opening of the starting pipe's cell at (3, 7); cases that add or change its attributes
    // extend this prefix so the replacement lands on that cell and no other.
    const std::string start = "<cell x=\"3\" y=\"7\" contentType=\"2\" pipeType=\"1\" pipeAngle=\"90\"";
    // Each case changes one spot of a good level. For example, "water step too small" sets
    // stepOfWaterFlowingOut to 0.01 and expects the warning "never moves the water", while "water
    // step below 0" with -0.01 is refused. "damaged" keeps only the first half of the file, which
    // no longer parses.
    const CASE cases[] = {
        {"cell outside", replaced(good, "<cell x=\"1\" y=\"3\"", "<cell x=\"8\" y=\"3\""), "(8, 3) outside"},
        {"block cut", replaced(good, "<cell x=\"6\" y=\"8\"", "<cell x=\"6\" y=\"6\""), "obstacle block 4 at"},
        {"block part",
         replaced(good, "obstacleType=\"4\" obstacleAngle=\"0\" obstaclePartNumber=\"2\"",
                  "obstacleType=\"4\" obstacleAngle=\"0\" obstaclePartNumber=\"1\""),
         "is not whole: part 2"},
        {"block angle",
         replaced(good, "obstacleType=\"4\" obstacleAngle=\"0\" obstaclePartNumber=\"3\"",
                  "obstacleType=\"4\" obstacleAngle=\"90\" obstaclePartNumber=\"3\""),
         "obstacle block 4 at (6, 8)"},
        {"equipment cut",
         replaced(good, "pipeType=\"13\" pipeAngle=\"0\" pipePartNumber=\"2\"",
                  "pipeType=\"14\" pipeAngle=\"0\" pipePartNumber=\"2\""),
         "pipe 13 at (3, 9) is not whole: part 2"},
        {"two-cell cut", replaced(good3, "<cell x=\"4\" y=\"2\"", "<cell x=\"4\" y=\"3\""), "pipe 6 at (3, 2)"},
        {"two-cell angle",
         replaced(good3, "pipeType=\"6\" pipeAngle=\"0\" pipePartNumber=\"1\"",
                  "pipeType=\"6\" pipeAngle=\"90\" pipePartNumber=\"1\""),
         "is not whole"},
        {"no start", replaced(good, "isStarting=\"true\"", ""), "0 starting pipes"},
        {"two starts",
         replaced(good, "<cell x=\"3\" y=\"4\" contentType=\"2\" pipeType=\"5\" pipeAngle=\"90\"",
                  "<cell x=\"3\" y=\"4\" contentType=\"2\" pipeType=\"5\" pipeAngle=\"90\" "
                  "isStarting=\"true\""),
         "2 starting pipes"},
        {"start also final", replaced(good, start, start + " isFinal=\"true\""), "2 final pipes"},
        {"no final", replaced(good, "isFinal=\"true\"", ""), "0 final pipes"},
        {"no pump", replaced(good, "<cell x=\"3\" y=\"7\"", "<cell x=\"2\" y=\"6\""), "no pump equipment", false},
        {"start destructible",
         replaced(good, start + " pipePartNumber=\"0\" givesMoney=\"0\" isSpecial=\"false\" isDestructible=\"false\"",
                  start + " pipePartNumber=\"0\" givesMoney=\"0\" isSpecial=\"false\" isDestructible=\"true\""),
         "starting pipe at (3, 7) is destructible", false},
        {"final destructible",
         replaced(good,
                  "pipeAngle=\"270\" pipePartNumber=\"0\" givesMoney=\"0\" isSpecial=\"false\" "
                  "isDestructible=\"false\"",
                  "pipeAngle=\"270\" pipePartNumber=\"0\" givesMoney=\"0\" isSpecial=\"false\" "
                  "isDestructible=\"true\""),
         "final pipe at (3, 0) is destructible", false},
        {"start special",
         replaced(good, start + " pipePartNumber=\"0\" givesMoney=\"0\" isSpecial=\"false\"",
                  start + " pipePartNumber=\"0\" givesMoney=\"0\" isSpecial=\"true\""),
         "starting pipe at (3, 7) is special"},
        {"final special",
         replaced(good, "pipeAngle=\"270\" pipePartNumber=\"0\" givesMoney=\"0\" isSpecial=\"false\"",
                  "pipeAngle=\"270\" pipePartNumber=\"0\" givesMoney=\"0\" isSpecial=\"true\""),
         "final pipe at (3, 0) is special"},
        {"equipment destructible",
         replaced(good, "pipePartNumber=\"3\" givesMoney=\"0\" isSpecial=\"false\" isDestructible=\"false\"",
                  "pipePartNumber=\"3\" givesMoney=\"0\" isSpecial=\"false\" isDestructible=\"true\""),
         "equipment at (4, 9) is destructible", false},
        {"3 stars not below 2", replaced(good, "timeFor3Stars=\"60\"", "timeFor3Stars=\"120\""), "star times", false},
        {"3 stars missing", replaced(good, "timeFor3Stars=\"60\"", "timeFor3Stars=\"0\""), "timeFor3Stars missing",
         false},
        {"water step 0", replaced(good, "stepOfWaterFlowingOut=\"1.0\"", "stepOfWaterFlowingOut=\"0\""),
         "stepOfWaterFlowingOut 0.000000 never moves the water", false},
        {"water step missing", replaced(good, "stepOfWaterFlowingOut=\"1.0\"", ""), "never moves the water", false},
        {"water step too small", replaced(good, "stepOfWaterFlowingOut=\"1.0\"", "stepOfWaterFlowingOut=\"0.01\""),
         "never moves the water", false},
        {"water step below 0", replaced(good, "stepOfWaterFlowingOut=\"1.0\"", "stepOfWaterFlowingOut=\"-0.01\""),
         "runs the water timer backwards"},
        {"equipment on the tape", replaced(good, "pipe13=\"false\"", "pipe13=\"true\""), "offers pipe 13", false},
        {"nothing on the tape", replaced(good, "<availablePipes ", "<availablePipesX "), "offers no pipe type", false},
        {"too wide", replaced(good, "fieldWidth=\"8\"", "fieldWidth=\"21\""), "wider than the screen", false},
        {"too high sideways",
         replaced(good, "fieldHeight=\"10\" scrollingType=\"0\"", "fieldHeight=\"14\" scrollingType=\"1\""),
         "higher than the playing", false},
        {"unknown scrolling", replaced(good, "scrollingType=\"0\"", "scrollingType=\"4\""), "scrollingType 4"},
        {"pipe type", replaced(good, "pipeType=\"5\" pipeAngle=\"90\"", "pipeType=\"18\" pipeAngle=\"90\""),
         "unknown type 18"},
        {"pipe angle", replaced(good, "pipeType=\"5\" pipeAngle=\"90\"", "pipeType=\"5\" pipeAngle=\"45\""),
         "has the angle 45"},
        {"obstacle type", replaced(good, "obstacleType=\"3\"", "obstacleType=\"9\""), "unknown type 9"},
        {"no size", replaced(good, "fieldWidth=\"8\"", ""), "no usable field size"},
        {"damaged", good.substr(0, good.size() / 2), "no readable level file"},
    };
    // The cases run in order on the same fixture, each repacking level 1, so no case sees
    // another's text.
    for (const CASE& c : cases) {
        const LEVEL_CHECK check = check_of(c.text);
        // The expected part is looked up only in the list the case names: a refusal line found
        // among the warnings does not count.
        const std::string lines = joined(c.refused ? check.refusals : check.warnings);
        // On a miss the message shows both lists, so a breach reported in the wrong list can be
        // told apart from a missing one.
        EXPECT_NE(lines.find(c.breach), std::string::npos) << c.rule << " gave:\n"
                                                           << joined(check.refusals) << "warnings:\n"
                                                           << joined(check.warnings);
        // Warnings alone leave the level playable, so a warning case must not also raise a
        // refusal.
        if (!c.refused) {
            EXPECT_TRUE(check.refusals.empty()) << c.rule << " is refused:\n" << joined(check.refusals);
        }
    }
}

}  // namespace
