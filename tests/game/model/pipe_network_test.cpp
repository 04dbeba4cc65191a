// The pipe network on small grids: flood order and links, groups, open
// ends, start and final joined, equipment connection, the flood list kept
// across other queries, and a long chain flooded without deep recursion.
#include "game/model/pipe_network.h"

#include "tests/game/model/field_grid.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

using namespace game;
using field_test::grid;
using field_test::put_equipment;
using field_test::put_two_cell;

namespace {

using CELLS = std::vector<std::pair<int, int>>;

CELLS flood_cells(const gPipe_Network& network)
{
    CELLS cells;
    for (int k = 1; k <= network.flood_count(); ++k)
        cells.push_back({network.flood_entry(k).x, network.flood_entry(k).y});
    return cells;
}

}  // namespace

TEST(PipeNetwork, FloodTriesUpRightDownLeftDepthFirst)
{
    // A cross with four straights: the order of the sides.
    gLevel_Data star = grid({". S1. ", "S0X0S0", ". S1. "});
    star.cells[1][1].isStarting = true;
    gPipe_Network a;
    a.init(star);
    ASSERT_TRUE(a.rebuild_from_start());
    EXPECT_EQ(flood_cells(a), (CELLS{{1, 1}, {1, 0}, {2, 1}, {1, 2}, {0, 1}}));

    // A ring of corners: depth first, so (1, 1) comes before (0, 1), and the
    // loop closes with links instead of a fifth node.
    gLevel_Data ring = grid({"C2C3", "C1C0"});
    ring.cells[0][0].isStarting = true;
    gPipe_Network b;
    b.init(ring);
    ASSERT_TRUE(b.rebuild_from_start());
    EXPECT_EQ(flood_cells(b), (CELLS{{0, 0}, {1, 0}, {1, 1}, {0, 1}}));
    EXPECT_EQ(b.node_count(), 4);
    int links = 0;
    for (int k = 1; k <= b.flood_count(); ++k)
        for (int side = 0; side < 4; ++side)
            links += b.flood_entry(k).linked(side) ? 1 : 0;
    EXPECT_EQ(links, 8);
    EXPECT_EQ(b.flood_entry(4).links[SIDE_UP], std::make_pair(0, 0));
    EXPECT_EQ(b.flood_entry(1).links[SIDE_DOWN], std::make_pair(0, 1));
    EXPECT_EQ(b.count_open_ends(1), 0);
    EXPECT_EQ(b.dump_group(1).size(), 4u);
}

TEST(PipeNetwork, GroupsAndStartFinalJoined)
{
    // The upright straight at (1, 0) opens toward neither neighbour: groups 2
    // and 3 for it and the final straight.
    gLevel_Data level = grid({"X0S1S0", ". . . "});
    level.cells[0][0].isStarting = true;
    level.cells[2][0].isFinal = true;
    gPipe_Network network;
    network.init(level);
    network.rebuild_all_groups();
    EXPECT_EQ(network.group_count(), 3);
    EXPECT_TRUE(network.reaches(1, 0, 0));
    EXPECT_TRUE(network.reaches(2, 1, 0));
    EXPECT_FALSE(network.reaches(2, 2, 0));
    EXPECT_TRUE(network.reaches(3, 2, 0));
    EXPECT_FALSE(network.reaches(4, 2, 0));
    EXPECT_FALSE(network.start_and_final_connected());

    level.cells[1][0].pipeAngle = 0;  // now it joins both
    network.rebuild_all_groups();
    EXPECT_EQ(network.group_count(), 1);
    EXPECT_TRUE(network.start_and_final_connected());
}

TEST(PipeNetwork, OpenEndsTable)
{
    struct CASE
    {
        const char* name;
        std::vector<std::string> rows;
        int ends;
    };
    // The tee at (1, 1) opens up, right and down; the end on its left opens
    // toward its closed side, so it stays out of the group.
    const CASE cases[] = {
        {"three openings toward empty cells", {". . . ", "E2T0. ", ". . . "}, 3},
        {"one opening toward the edge", {". . . ", "E2T0. "}, 2},
        {"two openings toward obstacles", {". # . ", "E2T0. ", ". # . "}, 1},
        {"one opening toward a pipe closed to it", {". . . ", "E2T0S1", ". . . "}, 2},
    };
    for (const CASE& c : cases) {
        gLevel_Data level = grid(c.rows);
        gPipe_Network network;
        network.init(level);
        EXPECT_EQ(network.group_is_closed(1, 1), c.ends == 0) << c.name;
        EXPECT_EQ(network.count_open_ends(1), c.ends) << c.name;
        EXPECT_EQ(network.node_count(), 1) << c.name;
    }
}

TEST(PipeNetwork, EquipmentBesideAGroup)
{
    // A straight between two obstacles opening right toward equipment.
    gLevel_Data level = grid({". . . . ", "# S0. . ", ". . . . "});
    level.cells[0][1].contentType = CONTENT_OBSTACLE;
    put_equipment(level, PIPE_EQUIPMENT_15, 2, 2);  // covers (2,1) (3,1) (2,2) (3,2)
    gPipe_Network network;
    network.init(level);
    EXPECT_TRUE(network.group_is_closed(1, 1));
    EXPECT_TRUE(network.touches_equipment());
    EXPECT_EQ(network.node_count(), 5);  // the straight and the four parts

    gLevel_Data dead = grid({". . . . ", "# S0. . ", ". . . . "});
    put_equipment(dead, PIPE_EQUIPMENT_14, 2, 2);
    gPipe_Network other;
    other.init(dead);
    EXPECT_TRUE(other.group_is_closed(1, 1));
    EXPECT_FALSE(other.touches_equipment());
    EXPECT_EQ(other.node_count(), 1);
}

TEST(PipeNetwork, TwoPipesMeetThroughAnItem)
{
    gLevel_Data level = grid({". . . . ", ". . . . ", "S0. . S0", ". . . . "});
    put_equipment(level, PIPE_EQUIPMENT_15, 1, 2);  // (1,1) (2,1) (1,2) (2,2)
    gPipe_Network network;
    network.init(level);
    network.rebuild_all_groups();  // no starting pipe: group 1 is a lone node outside
    EXPECT_EQ(network.group_count(), 2);
    EXPECT_TRUE(network.reaches(2, 0, 2));
    EXPECT_TRUE(network.reaches(2, 3, 2));
    EXPECT_TRUE(network.reaches(2, 2, 1));
    EXPECT_FALSE(network.rebuild_from_start());
}

TEST(PipeNetwork, ConnectsOneItemPerCallAndDisconnects)
{
    // Start (cross) at (2, 4) fed by a chain: straights to item A on the
    // left and item B on the right.
    gLevel_Data level =
        grid({". . . . . . . ", ". . . . . . . ", ". . . . . . . ", ". . . . . . . ", ". . S0X0S0. . "});
    level.cells[3][4].isStarting = true;
    put_equipment(level, PIPE_EQUIPMENT_16, 0, 4);  // A: (0,3) (1,3) (0,4) (1,4); the straight at (2,4) opens to it
    put_equipment(level, PIPE_EQUIPMENT_17, 5, 4);  // B: (5,3) (6,3) (5,4) (6,4)
    gPipe_Network network;
    network.init(level);
    ASSERT_EQ(network.equipment_items().size(), 2u);
    EXPECT_EQ(network.connect_equipment(), 4);
    EXPECT_TRUE(network.newly_connected());
    EXPECT_TRUE(level.cells[1][3].equipmentConnected);
    EXPECT_EQ(network.connect_equipment(), 5);
    EXPECT_EQ(network.connect_equipment(), 0);
    EXPECT_FALSE(network.newly_connected());

    // Remove the straight to A: A loses its connection on the next call.
    level.cells[0][4].equipmentFrame = 3;
    cell_clear(level.cells[2][4]);
    EXPECT_EQ(network.connect_equipment(), 0);
    for (auto cell : {std::make_pair(0, 3), std::make_pair(1, 3), std::make_pair(0, 4), std::make_pair(1, 4)}) {
        EXPECT_FALSE(level.cells[cell.first][cell.second].equipmentConnected);
        EXPECT_TRUE(level.cells[cell.first][cell.second].equipmentEverConnected);
    }
    EXPECT_EQ(level.cells[0][4].equipmentFrame, 0);
    level.cells[2][4] = grid({"S0"}).cells[0][0];
    EXPECT_EQ(network.connect_equipment(), 4);
    EXPECT_FALSE(network.newly_connected());
}

TEST(PipeNetwork, FloodListOutlivesOtherQueries)
{
    gLevel_Data level = grid({"X0S0E0", ". . . ", "C1E0. "});
    level.cells[0][0].isStarting = true;
    gPipe_Network network;
    network.init(level);
    ASSERT_TRUE(network.rebuild_from_start());
    const CELLS before = flood_cells(network);
    const auto links = network.flood_entry(2).links;
    EXPECT_FALSE(network.group_is_closed(0, 2));
    network.rebuild_all_groups();
    network.count_open_ends(2);
    EXPECT_EQ(flood_cells(network), before);
    EXPECT_EQ(network.flood_entry(2).links, links);
    EXPECT_EQ(before, (CELLS{{0, 0}, {1, 0}, {2, 0}}));
}

TEST(PipeNetwork, TwoCellStartIsItsLaterCell)
{
    gLevel_Data level = grid({". . . ", ". . . "});
    put_two_cell(level, PIPE_TWO_CELL_6, 0, 0, 0);
    level.cells[0][0].isStarting = true;
    level.cells[1][0].isStarting = true;
    level.cells[2][1].contentType = CONTENT_PIPE;
    level.cells[2][1].pipeType = PIPE_STRAIGHT;
    level.cells[2][1].isFinal = true;
    gPipe_Network network;
    network.init(level);
    EXPECT_EQ(network.start_cell(), std::make_pair(1, 0));
    EXPECT_EQ(network.final_cell(), std::make_pair(2, 1));
}

TEST(PipeNetwork, LongChainFloodsWithoutDeepRecursion)
{
    // A serpentine through a 15 x 300 field: every cell one chain of 4500.
    gLevel_Data level;
    level.make_grid(15, 300);
    auto put = [&](int x, int y, int type, int angle) {
        gLevel_Cell& cell = level.cells[x][y];
        cell.contentType = CONTENT_PIPE;
        cell.pipeType = type;
        cell.pipeAngle = angle;
    };
    for (int y = 0; y < 300; ++y) {
        const bool right = y % 2 == 0;  // even rows run left to right
        for (int x = 0; x < 15; ++x)
            put(x, y, PIPE_STRAIGHT, 0);
        // Turn down at the row's end, come in from above at the next row's start.
        if (right) {
            put(14, y, PIPE_CORNER, 270);  // left and down
            if (y > 0)
                put(0, y, PIPE_CORNER, 90);  // up and right
        } else {
            put(14, y, PIPE_CORNER, 0);   // up and left
            put(0, y, PIPE_CORNER, 180);  // right and down
        }
    }
    put(0, 0, PIPE_END, 180);  // opens right
    level.cells[0][0].isStarting = true;
    // The last row runs right to left and ends at (0, 299).
    put(0, 299, PIPE_END, 180);
    level.cells[0][299].isFinal = true;
    gPipe_Network network;
    network.init(level);
    ASSERT_TRUE(network.rebuild_from_start());
    EXPECT_EQ(network.flood_count(), 15 * 300);
    EXPECT_EQ(network.flood_entry(network.flood_count()).y, 299);
    network.rebuild_all_groups();
    EXPECT_TRUE(network.start_and_final_connected());
    EXPECT_EQ(network.count_open_ends(1), 0);
    EXPECT_EQ(network.dump_group(1).size(), 4500u);
}
