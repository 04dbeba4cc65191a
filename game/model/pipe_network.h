// game::gPipe_Network: which pipes of the field are joined, built afresh by
// flooding the level grid through openings that face each other. It answers
// whether a group still opens toward an empty cell, whether the starting and
// final pipes are joined, in which order water spreads from the start (the
// flood list) and which pump equipment is joined to the start.
//
// The floods and walks run on explicit stacks, so a chain of thousands of
// pipes needs no deep recursion; they keep the depth-first order up, right,
// down, left that the water shows. The flood list holds copies of its nodes
// (cell and linked cells), so clearing the graph for another query never
// invalidates what the water reads. Depends on the level grid and the cell
// tests of field_cells.h; knows nothing of the screen.
#pragma once

#include "game/model/level_data.h"

#include <array>
#include <map>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace game {

// One entry of the flood list: a cell reached from the starting pipe and
// the cells joined to it on each side (-1, -1 when not joined).
struct gFlood_Entry
{
    int id = 0;
    int x = -1;
    int y = -1;
    std::array<std::pair<int, int>, 4> links{{{-1, -1}, {-1, -1}, {-1, -1}, {-1, -1}}};
    bool linked(int side) const { return links[side].first != -1 || links[side].second != -1; }
};

class gPipe_Network
{
public:
    gPipe_Network() = default;

    // Attaches the grid (kept by reference, not owned), finds the starting
    // and final cells and lists the pump equipment.
    void init(gLevel_Data& level);

    // Floods the starting pipe's group as group 1 and records the flood
    // list; false (nothing rebuilt, list kept) without a starting pipe.
    bool rebuild_from_start();
    // Floods from the cell as group 1: true when it opens toward no empty cell.
    bool group_is_closed(int x, int y);
    // The same, and the group holds the starting pipe.
    bool group_is_closed_with_start(int x, int y);
    // Group 1 from the start, then a group per further joined set of plain
    // pipes in column-by-column order.
    void rebuild_all_groups();
    bool reaches(int group, int x, int y) const;
    bool start_and_final_connected() const;
    int count_open_ends(int group);
    bool touches_equipment() const { return touchesEquipment; }
    void collect_equipment();
    // Connects at most one item of equipment 15 to 17 newly joined to the
    // start (its type - 12), disconnects items no longer joined; 0 when none
    // became connected.
    int connect_equipment();
    bool newly_connected() const { return newlyConnected; }

    std::pair<int, int> start_cell() const { return start; }
    std::pair<int, int> final_cell() const { return finalCell; }
    int flood_count() const { return static_cast<int>(floodList.size()); }
    // Entry k, 1 to flood_count.
    const gFlood_Entry& flood_entry(int k) const { return floodList.at(k - 1); }

    // Debug walk of a group: one text per node with its links (one-based).
    std::vector<std::string> dump_group(int group) const;
    int group_count() const { return static_cast<int>(groupRoots.size()); }
    int node_count() const { return static_cast<int>(nodes.size()); }
    // The item number -> part -> cell of the listed equipment.
    const std::map<int, std::map<int, std::pair<int, int>>>& equipment_items() const { return equipment; }

private:
    struct NODE
    {
        int id = 0;
        int group = 0;
        int x = 0;
        int y = 0;
        std::array<int, 4> links{{-1, -1, -1, -1}};  // node indices
        bool connectable = false;
    };

    void clear_nodes();
    // Floods from (x, y) as a new group when parent is -1, else from the
    // parent node on its side.
    void flood(int parent, int x, int y, int side, bool record);
    // Makes the node for (x, y), links it to its parent; -1 when the parent's
    // group already holds the cell (then only the link is made).
    int visit(int parent, int x, int y, int side, bool record);
    int find(int group, int x, int y) const;
    static long long key(int group, int x, int y);

    gLevel_Data* level = nullptr;
    std::vector<NODE> nodes;
    std::map<int, int> groupRoots;  // group -> node index
    std::unordered_map<long long, int> cellNodes;
    std::pair<int, int> start{-1, -1};
    std::pair<int, int> finalCell{-1, -1};
    int nextId = 1;
    int openEnds = 0;
    std::vector<gFlood_Entry> floodList;
    std::map<int, std::map<int, std::pair<int, int>>> equipment;
    bool touchesEquipment = false;
    bool newlyConnected = false;
};

}  // namespace game
