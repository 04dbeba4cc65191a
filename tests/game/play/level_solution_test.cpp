// The script of moves that solves a level: its text form, and its replay on
// a small field, which names the first move the field refuses.
#include "game/play/level_solution.h"

#include "tests/game/model/field_grid.h"

#include <gtest/gtest.h>

namespace {

using namespace game;

// The script holds a whole-line comment, a comment after a move and a blank line, yet only three
// moves come out, so comments and blank lines are dropped on reading.
TEST(LevelSolution, ReadsAndWritesMoves)
{
    gLevel_Solution s;
    ASSERT_TRUE(s.parse("# a comment\nplace 7 90 3 4  # two-cell\n\ncomplete 1 2\ndestroy 5 6\n"));
    ASSERT_EQ(s.moves.size(), 3u);
    EXPECT_EQ(s.moves[0].kind, MOVE_PLACE);
    EXPECT_EQ(s.moves[0].type, 7);
    EXPECT_EQ(s.moves[0].angle, 90);
    EXPECT_EQ(s.moves[2].kind, MOVE_DESTROY);
    // text() writes the moves back one per line, fields split by single spaces, with the comments
    // gone.
    EXPECT_EQ(s.text(), "place 7 90 3 4\ncomplete 1 2\ndestroy 5 6\n");

    for (const char* broken : {"place 1 2 3\n", "complete 1\n", "jump 1 2\n", "destroy 1 2 3\n"}) {
        gLevel_Solution b;
        std::string error;
        EXPECT_FALSE(b.parse(std::string("place 5 0 1 1\n") + broken, &error)) << broken;
        // rfind with position 0 only matches at the start, so this checks that the error begins
        // with the prefix.
        EXPECT_EQ(error.rfind("line 2: not a move", 0), 0u) << error;
    }
}

// A straight starting pipe, two empty cells, an end pipe as the final one.
struct SolutionReplay : ::testing::Test
{
    void SetUp() override
    {
        level = field_test::grid({"S0....E0", "..#0...."});
        level.cells[0][0].isStarting = true;
        level.cells[3][0].isFinal = true;
        level.cells[1][1].isDestructible = true;
        // The assertion after replay reads level.cells, so the field's moves are seen in this
        // level.
        field.init(level);
    }
    std::string replay(const std::string& text)
    {
        gLevel_Solution s;
        EXPECT_TRUE(s.parse(text));
        // Replay gives an empty string when the script solves the level, otherwise the message of
        // the first refusal.
        return s.replay(field);
    }
    gLevel_Data level;
    gField field;
};

TEST_F(SolutionReplay, ASolvingScriptCompletesTheLevel)
{
    EXPECT_EQ(replay("place 5 0 1 0\ncomplete 2 0\n"), "");
    EXPECT_EQ(level.cells[2][0].pipeType, PIPE_STRAIGHT);
}

TEST_F(SolutionReplay, NamesTheFirstRefusedMove)
{
    const std::pair<const char*, const char*> cases[] = {
        {"place 5 90 1 0\n", "move 1: pipe 5 at 90 on (1, 0) does not fit"},
        {"place 5 0 7 0\n", "move 1: the cell (7, 0) lies outside the field"},
        {"destroy 2 1\n", "move 1: nothing destructible at (2, 1)"},
        {"complete 2 1\n", "move 1: (2, 1) is no open connection to complete"},
        {"place 5 0 1 0\n", "the level is not complete after the last move"},
        {"place 5 0 1 0\nplace 5 0 2 0\ndestroy 1 1\n", "move 2 already completes the level"},
        {"", "the solution has no moves"},
    };
    for (const auto& [text, error] : cases) {
        // The cases change the level and field, so each one starts from a fresh SetUp.
        SetUp();
        EXPECT_EQ(replay(text), error) << text;
    }
}

}  // namespace
