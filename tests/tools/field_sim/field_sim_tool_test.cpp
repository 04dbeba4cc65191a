// The field-sim program on a fixture level and script: what it prints after
// each step (placements in the level solutions' form, a take-back,
// removals, open connections, completion, a completion with nothing open,
// the water filling to the end), its status for a line it cannot read, and
// its answers to files it cannot use.
#include "support/program_run.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using RUN = kix_test::PROGRAM_RUN;

RUN run_field_sim(const std::vector<std::string>& arguments)
{
    return kix_test::run_program(FIELD_SIM_PROGRAM, arguments);
}

const std::string LEVEL = std::string(KIX_TEST_SOURCE_DIR) + "/level.xml";
const std::string SCRIPT = std::string(KIX_TEST_SOURCE_DIR) + "/script.txt";

// The block printed for one step: from its first line to the next command.
std::string block(const std::string& output, const std::string& head)
{
    const size_t from = output.find(head);
    if (from == std::string::npos)
        return "";
    size_t to = from + head.size();
    while ((to = output.find('\n', to)) != std::string::npos && to + 1 < output.size() && output[to + 1] == ' ')
        ++to;
    return output.substr(from, to == std::string::npos ? std::string::npos : to - from);
}

}  // namespace

TEST(FieldSimTool, PlaysTheFixtureLevelStepByStep)
{
    const RUN run = run_field_sim({LEVEL, SCRIPT, "3"});
    EXPECT_EQ(run.status, 1) << run.output;  // the last line is not understood
    const std::string& out = run.output;
    EXPECT_EQ(block(out, "level 3:"), "level 3: 6 x 5, start (2,4), final (5,0)\n"
                                      "  open: (1,1) (3,4) (5,1)\n"
                                      "  complete: no\n"
                                      "  water: not running");
    EXPECT_NE(out.find("place 5 0 3 4: placed\n  open: (1,1) (4,4) (5,1)\n"), std::string::npos) << out;
    EXPECT_NE(out.find("destroy 3 4: pipe cell\n  open: (1,1) (3,4) (5,1)\n"), std::string::npos) << out;
    EXPECT_NE(out.find("place 5 0 9 9: does not fit\n"), std::string::npos) << out;
    EXPECT_NE(out.find("place 5 90 3 2: placed, money 20\n"), std::string::npos) << out;
    EXPECT_NE(out.find("place 1 0 4 1: taken back\n  open: (1,1) (4,1) (5,1)\n"), std::string::npos) << out;
    EXPECT_NE(out.find("destroy 0 1: pipe cell\n  open: (5,1)\n"), std::string::npos) << out;
    EXPECT_NE(out.find("place 4 0 5 1: placed\n  open: none\n  complete: yes\n"), std::string::npos) << out;
    // Four steps of a quarter each fill the start and wet the next cells.
    EXPECT_NE(block(out, "water 4:").find("(2,4)=100 (3,4)=25"), std::string::npos) << out;
    // Twenty more fill the whole line up to the final end (limit 52).
    const std::string end = block(out, "water 20:");
    EXPECT_NE(end.find("full, no further"), std::string::npos) << end;
    EXPECT_NE(end.find("(5,0)=52"), std::string::npos) << end;
    EXPECT_EQ(end.find("dry"), std::string::npos) << end;
    EXPECT_NE(out.find("destroy 4 2: obstacle removed\n"), std::string::npos) << out;
    EXPECT_NE(out.find("line 19: not understood: jump 1 2\n"), std::string::npos) << out;
    EXPECT_NE(out.find("complete 2 1: (2, 1) is no open connection to complete\n"), std::string::npos) << out;
    EXPECT_NE(out.find("money collected: 20\n"), std::string::npos) << out;
}

TEST(FieldSimTool, RefusesWhatItCannotUse)
{
    struct
    {
        std::vector<std::string> arguments;
        const char* says;
    } cases[] = {
        {{}, "usage: field-sim"},
        {{LEVEL + ".missing", SCRIPT}, "cannot read the level file"},
        {{LEVEL, SCRIPT + ".missing"}, "cannot read the script"},
        {{SCRIPT, SCRIPT}, "is no usable level"},
        {{LEVEL, SCRIPT, "zero"}, "level number"},
    };
    for (const auto& c : cases) {
        const RUN run = run_field_sim(c.arguments);
        EXPECT_EQ(run.status, 2) << run.output;
        EXPECT_NE(run.output.find(c.says), std::string::npos) << run.output;
    }
}
