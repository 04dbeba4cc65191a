// The generator's readers (the recipe and the hand-drawn plans), its
// promise to make the same level from the same recipe, and what a recipe
// asks of the level it makes (piece count, branching pipes, cells kept
// free under the HUD).
#include "build.h"
#include "hud_cells.h"
#include "plan.h"
#include "recipe.h"

#include "game/model/pipe_rules.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using namespace levelgen;

TEST(LevelRecipe, ValuesRiseListAndHoldAcrossAPack)
{
    RECIPE_BOOK book;
    ASSERT_EQ(read_recipes("seed 42\nmap 1 one.map star_share=0.5\n"
                           "pack 1 2-4 length=10..20 scroll=0,1 types=1+5 cash=7 # comment\n",
                           book),
              "");
    EXPECT_EQ(book.seed, 42u);
    ASSERT_EQ(book.levels.size(), 4u);
    EXPECT_EQ(book.levels[0].map, "one.map");
    EXPECT_DOUBLE_EQ(book.levels[0].number_of("star_share", 0), 0.5);
    const int lengths[3] = {10, 15, 20};
    const int scrolls[3] = {0, 1, 0};
    for (int i = 0; i < 3; ++i) {
        const RECIPE& r = book.levels[static_cast<size_t>(i + 1)];
        EXPECT_EQ(r.number, i + 2);
        EXPECT_EQ(r.whole("length", 0), lengths[i]);
        EXPECT_EQ(r.whole("scroll", -1), scrolls[i]);
        EXPECT_EQ(r.whole("cash", 0), 7);
        EXPECT_EQ(r.list("types"), (std::vector<int>{1, 5}));
        EXPECT_EQ(r.whole("missing", 3), 3);
    }
}

TEST(LevelRecipe, BrokenRecipesAreRefusedWithTheirLine)
{
    const std::pair<const char*, const char*> cases[] = {
        {"pack 1 1-2 length\n", "line 1: 'length' is not key=value"},
        {"pack 1 2-1\n", "line 1: levels are given as FIRST-LAST"},
        {"pack 1 1-1 lenght=3\n", "line 1: unknown key 'lenght'"},
        {"map 1 a.map\nmap 1 b.map\n", "line 2: level 1 has a recipe already"},
        {"map 2 a.map\n", "level 1 has no recipe"},
        {"level 1\n", "line 1: unknown line 'level'"},
        {"seed x\n", "line 1: seed needs a number"},
    };
    for (const auto& [text, error] : cases) {
        RECIPE_BOOK book;
        EXPECT_EQ(read_recipes(text, book), error) << text;
    }
}

TEST(LevelPlanMap, ReadsCellsAndRefusesBrokenPlans)
{
    PLAN plan;
    ASSERT_EQ(read_plan_map("size 4 4\nscroll 1\nopening 1,2 destroy:2,2\ngrid\n"
                            "........\n"
                            "..#.F4o7\n"
                            "P.P.p5..\n"
                            "P.P.S9..\n",
                            plan),
              "");
    EXPECT_EQ(plan.scrolling, 1);
    EXPECT_EQ(plan.opening, (std::vector<std::string>{"1,2", "destroy:2,2"}));
    EXPECT_EQ(plan.at(2, 2).role, ROLE_PLAYER);
    EXPECT_EQ(plan.at(2, 2).open, OPEN_UP | OPEN_DOWN);
    EXPECT_EQ(plan.at(2, 3).role, ROLE_START);
    EXPECT_EQ(plan.at(0, 3).equipment, 14);
    EXPECT_EQ(plan.at(1, 1).obstacle, 3);
    EXPECT_EQ(plan.at(2, 1).role, ROLE_FINAL);
    EXPECT_EQ(plan.at(3, 1).obstacle, 7);

    const std::pair<const char*, const char*> broken[] = {
        {"grid\n", "grid before size"},
        {"size 4 1\ngrid\n..p2....\n", "pipe cell (1, 0) opens toward a cell that does not take it"},
        {"size 4 1\ngrid\n..q2....\n", "unknown cell letter 'q'"},
        {"size 4 1\ngrid\n....\n", "grid row 0 is too short"},
        {"size 4 2\ngrid\n........\n", "the grid has 1 rows, the size says 2"},
        {"size 4 1\ngrid\n..p0....\n", "cell (1, 0) needs its sides"},
    };
    for (const auto& [text, error] : broken) {
        PLAN p;
        EXPECT_EQ(read_plan_map(text, p), error) << text;
    }
}

TEST(LevelGenerator, TheSameRecipeMakesTheSameLevel)
{
    RECIPE_BOOK book;
    ASSERT_EQ(read_recipes("map 1 x.map\npack 1 2-2 scroll=1 across=10 length=18 loops=1 crosses=1 "
                           "bonus_equipment=1 twocell=0.5 twocell_types=6+8+10+11+12 walls=3 obstacles=3 "
                           "blocks=1 money=2 fixed=1 types=1+2+3+4+5\n",
                           book),
              "");
    TAPE_FIGURES tape;
    for (int k = 1; k <= 12; ++k)
        tape.weights[k] = 4.0;
    MADE_LEVEL a, b, other;
    ASSERT_EQ(make_level(book.levels[1], nullptr, 5, tape, HUD_LAYOUT{}, a), "");
    ASSERT_EQ(make_level(book.levels[1], nullptr, 5, tape, HUD_LAYOUT{}, b), "");
    ASSERT_EQ(make_level(book.levels[1], nullptr, 6, tape, HUD_LAYOUT{}, other), "");
    EXPECT_EQ(a.solution.text(), b.solution.text());
    EXPECT_EQ(a.summary, b.summary);
    EXPECT_NE(a.solution.text(), other.solution.text());
    EXPECT_EQ(a.data.fieldWidth, 18);
    EXPECT_EQ(a.data.fieldHeight, 10);
}

TEST(LevelGenerator, EveryRouteShapeMakesALevelNearItsPieceCount)
{
    TAPE_FIGURES tape;
    for (int k = 1; k <= 12; ++k)
        tape.weights[k] = 4.0;
    for (const char* shape : {"wind", "snake", "stairs"}) {
        RECIPE_BOOK book;
        ASSERT_EQ(read_recipes(std::string("pack 1 1-1 scroll=0 across=14 length=20 loops=1 shift=3 run_min=2 "
                                           "run_max=3 pieces=40 walls=4 obstacles=4 shape=") +
                                   shape + "\n",
                               book),
                  "");
        MADE_LEVEL made;
        ASSERT_EQ(make_level(book.levels[0], nullptr, 3, tape, HUD_LAYOUT{}, made), "") << shape;
        int laid = 0;
        for (const game::gSolution_Move& m : made.solution.moves)
            laid += m.kind == game::MOVE_PLACE ? 1 : 0;
        EXPECT_NEAR(laid, 40, 12) << shape;
    }
}

// A recipe's branching pipe (7 or 9) lies on the level's solution and on
// the route it was designed for, whatever shorter route the generator
// finds; the level does not lay it itself.
TEST(LevelGenerator, ABranchingPipeLiesOnEveryRouteOfItsLevel)
{
    TAPE_FIGURES tape;
    for (int k = 1; k <= 12; ++k)
        tape.weights[k] = 4.0;
    for (int type : {game::PIPE_TWO_CELL_7, game::PIPE_TWO_CELL_9})
        for (int scroll : {0, 1}) {
            RECIPE_BOOK book;
            ASSERT_EQ(read_recipes("pack 1 1-1 scroll=" + std::to_string(scroll) +
                                       " across=13 length=26 loops=2 loop_max=14 crosses=1 shift=5 run_min=2 "
                                       "run_max=3 fixed=3 walls=4 obstacles=4 equipment_kinds=3 twocell=0.5 "
                                       "twocell_types=6+8+10+11+12 branching=" +
                                       std::to_string(type) + "\n",
                                   book),
                      "");
            MADE_LEVEL made;
            ASSERT_EQ(make_level(book.levels[0], nullptr, 11, tape, HUD_LAYOUT{}, made), "") << type;
            for (const game::gLevel_Solution* route : {&made.solution, &made.designed}) {
                int laid = 0;
                for (const game::gSolution_Move& m : route->moves)
                    laid += m.kind == game::MOVE_PLACE && m.type == type ? 1 : 0;
                EXPECT_EQ(laid, 1) << "pipe " << type << ", scroll " << scroll;
            }
            for (const auto& column : made.data.cells)
                for (const game::gLevel_Cell& c : column)
                    EXPECT_FALSE(c.contentType == game::CONTENT_PIPE && c.pipeType == type);
        }
}

// The HUD as its windows are described in the built data: the pause button,
// the gauge and the money counter stand in the top 50 pixels, the
// completion bonus below the field; the cells they can lie over, at any
// view of a sideways field or an upward one, hold nothing a player needs
// on a generated level, and a drawn plan that puts a pipe there is refused.
TEST(LevelGenerator, NothingAPlayerNeedsLiesUnderTheHud)
{
    HUD_LAYOUT hud;
    ASSERT_EQ(read_hud_layout(FLUMO_RESOURCES_DIR, hud), "");
    for (int screen : {1024, 1366}) {
        std::set<std::string> windows;
        for (const HUD_BOX& b : hud.boxes[screen]) {
            windows.insert(b.window);
            if (b.window == "HUD_PAUSE" || b.window == "HUD_WATER_INDICATOR" || b.window == "HUD_MONEY") {
                EXPECT_TRUE(b.left >= 0 && b.right <= screen && b.top >= 0 && b.bottom <= 51) << b.window;
            }
        }
        for (const char* name : {"HUD_PAUSE", "HUD_WATER_INDICATOR", "HUD_MONEY", "HUD_COMPLETION"})
            EXPECT_TRUE(windows.count(name)) << name << " at " << screen;
    }
    // Sideways: a 13-row field's top row lies under the strip along its whole
    // length, a 12-row field's too (from y 25); an 11-row field starts at
    // y 50, clear of it. Upward: a 16-column field (x 112 to 912 at 1024)
    // has its first column under the gauge beside the pause button, from
    // its top row down to the one at the top of its first screen (a 40-row
    // field shows rows 28 to 39 there, and the follow scroll lifts it 35
    // pixels more); a 14-column field is clear.
    struct CASE
    {
        int width, height, scrolling;
        int column, row;  // the line covered (-1: none), along its length up to `upto`
        int upto;
    };
    const CASE cases[] = {
        {60, 13, 1, -1, 0, 60}, {60, 12, 1, -1, 0, 60}, {60, 11, 1, -1, -1, 0},
        {16, 40, 0, 0, -1, 30}, {14, 40, 0, -1, -1, 0},
    };
    for (const CASE& c : cases) {
        const std::vector<bool> under = hud_cells(c.width, c.height, c.scrolling, hud);
        std::vector<bool> expected(under.size(), false);
        for (int i = 0; i < c.upto; ++i)
            expected[static_cast<size_t>(c.row >= 0 ? c.row * c.width + i : i * c.width + c.column)] = true;
        EXPECT_EQ(under, expected) << c.width << "x" << c.height << " scrolling " << c.scrolling;
    }

    TAPE_FIGURES tape;
    for (int k = 1; k <= 12; ++k)
        tape.weights[k] = 4.0;
    for (const auto& [scroll, across] : {std::pair{1, 13}, std::pair{0, 16}}) {
        RECIPE_BOOK book;
        ASSERT_EQ(read_recipes("pack 1 1-1 scroll=" + std::to_string(scroll) + " across=" + std::to_string(across) +
                                   " length=40 loops=3 loop_max=16 crosses=1 shift=8 run_min=1 run_max=3 "
                                   "bonus_equipment=2 fixed=4 money=3 walls=8 obstacles=8\n",
                               book),
                  "");
        MADE_LEVEL made;
        ASSERT_EQ(make_level(book.levels[0], nullptr, 21, tape, hud, made), "");
        const game::gLevel_Data& d = made.data;
        const std::vector<bool> under = hud_cells(d.fieldWidth, d.fieldHeight, scroll, hud);
        auto covered = [&](int x, int y) { return under[static_cast<size_t>(y * d.fieldWidth + x)]; };
        for (int x = 0; x < d.fieldWidth; ++x)
            for (int y = 0; y < d.fieldHeight; ++y)
                EXPECT_FALSE(covered(x, y) && d.cells[x][y].contentType == game::CONTENT_PIPE)
                    << "scroll " << scroll << ": a pipe at (" << x << ", " << y << ")";
        for (const game::gLevel_Solution* route : {&made.solution, &made.designed})
            for (const game::gSolution_Move& m : route->moves)
                EXPECT_FALSE(covered(m.x, m.y))
                    << "scroll " << scroll << ": the route at (" << m.x << ", " << m.y << ")";
    }

    // A drawn 16-column plan whose route runs up the first column, tall
    // enough to scroll (its top rows come under the strip).
    PLAN drawn;
    const std::string rest(28, '.');
    std::string map = "size 16 14\nscroll 0\ngrid\nF4" + rest + "..\n";
    for (int row = 1; row < 12; ++row)
        map += "p5" + rest + "..\n";
    map += "S3P.P." + std::string(26, '.') + "\n..P.P." + std::string(26, '.') + "\n";
    ASSERT_EQ(read_plan_map(map, drawn), "");
    RECIPE_BOOK book;
    ASSERT_EQ(read_recipes("map 1 x.map\n", book), "");
    MADE_LEVEL made;
    const std::string why = make_level(book.levels[0], &drawn, 1, tape, hud, made);
    EXPECT_NE(why.find("under the HUD at (0, "), std::string::npos) << why;
}

}  // namespace
