// The pipe network graph; see pipe_network.h.
#include "game/model/pipe_network.h"

#include "game/model/field_cells.h"
#include "game/model/pipe_rules.h"

#include <cmath>

namespace game {

// Resets the graph, the flood list and the id counter, then finds the starting and final pipes by
// their flags and lists the equipment. Until this runs no grid is attached and every flood returns
// at once.
void gPipe_Network::init(gLevel_Data& data)
{
    level = &data;
    start = {-1, -1};
    finalCell = {-1, -1};
    newlyConnected = false;
    nextId = 1;
    clear_nodes();
    floodList.clear();
    // The last starting or final cell met column by column wins.
    for (int x = 0; x < data.fieldWidth; ++x)
        for (int y = 0; y < data.fieldHeight; ++y) {
            const gLevel_Cell& cell = data.cells[x][y];
            if (cell.contentType != CONTENT_PIPE)
                continue;
            if (cell.isStarting)
                start = {x, y};
            if (cell.isFinal)
                finalCell = {x, y};
        }
    collect_equipment();
}

long long gPipe_Network::key(int group, int x, int y)
{
    // Packs group and the one-based cell into one key in base 4096, so -1 still maps to a digit;
    // e.g. group 1, cell (2, 3) gives (4096 + 3) * 4096 + 4 = 16789508. Keys stay distinct while x
    // + 1 and y + 1 are below 4096.
    return (static_cast<long long>(group) * 4096 + (x + 1)) * 4096 + (y + 1);
}

void gPipe_Network::clear_nodes()
{
    // The flood list is not cleared here, so queries that flood without recording keep the last
    // list from rebuild_from_start.
    nodes.clear();
    groupRoots.clear();
    cellNodes.clear();
}

int gPipe_Network::find(int group, int x, int y) const
{
    const auto it = cellNodes.find(key(group, x, y));
    return it == cellNodes.end() ? -1 : it->second;
}

int gPipe_Network::visit(int parent, int x, int y, int side, bool record)
{
    if (parent >= 0) {
        // A cell already in the group closes a loop instead of growing it.
        const int existing = find(nodes[parent].group, x, y);
        if (existing >= 0) {
            // The loop link is made both ways, and -1 tells flood not to walk on from a cell
            // already in the group.
            nodes[parent].links[side] = existing;
            nodes[existing].links[side_opposite(side)] = parent;
            return -1;
        }
    }
    NODE node;
    // Ids keep rising across rebuilds; only init resets nextId.
    node.id = nextId++;
    node.x = x;
    node.y = y;
    node.connectable = level && is_connectable_equipment_at(*level, x, y);
    const int index = static_cast<int>(nodes.size());
    if (parent >= 0) {
        node.group = nodes[parent].group;
        node.links[side_opposite(side)] = parent;
        nodes.push_back(node);
        nodes[parent].links[side] = index;
    } else {
        // A root gets the number after the existing groups, so the first flood after clear_nodes
        // is always group 1, the group the queries below ask about.
        node.group = static_cast<int>(groupRoots.size()) + 1;
        nodes.push_back(node);
        groupRoots[node.group] = index;
    }
    cellNodes[key(node.group, x, y)] = index;
    if (record) {
        gFlood_Entry entry;
        entry.id = node.id;
        entry.x = x;
        entry.y = y;
        floodList.push_back(entry);
    }
    return index;
}

void gPipe_Network::flood(int parent, int x, int y, int side, bool record)
{
    // Each frame is a node and the next side to try, exactly as the nested
    // calls would stand.
    struct FRAME
    {
        int node;
        int side;
    };
    if (!level)
        return;
    const int first = visit(parent, x, y, side, record);
    if (first < 0)
        return;
    std::vector<FRAME> stack{{first, 0}};
    while (!stack.empty()) {
        FRAME& top = stack.back();
        // Side 4 means up, right, down and left have all been tried for this node.
        if (top.side == 4) {
            stack.pop_back();
            continue;
        }
        // The side is advanced and the node read before visit, because pushing a child onto the
        // stack may move the frames and leave top dangling.
        const int d = top.side++;
        const int node = top.node;
        const int cx = nodes[node].x;
        const int cy = nodes[node].y;
        const int nx = cx + side_dx(d);
        const int ny = cy + side_dy(d);
        if (!(is_plain_pipe(*level, nx, ny) || is_connectable_equipment_at(*level, nx, ny)))
            continue;
        // A join needs both cells to open toward each other; a pipe opening toward a neighbour
        // that faces away is no connection.
        if (!neighbour_opens_toward(*level, cx, cy, d) || !neighbour_opens_toward(*level, nx, ny, side_opposite(d)))
            continue;
        const int child = visit(node, nx, ny, d, record);
        if (child >= 0)
            stack.push_back({child, 0});
    }
}

bool gPipe_Network::rebuild_from_start()
{
    clear_nodes();
    if (start.first == -1 && start.second == -1)
        return false;
    floodList.clear();
    flood(-1, start.first, start.second, 0, true);
    // The copies take their links once the flood has closed every loop.
    for (gFlood_Entry& entry : floodList) {
        // Every recorded cell belongs to group 1, the start's flood.
        const int index = find(1, entry.x, entry.y);
        for (int side = 0; side < 4; ++side) {
            const int linked = index >= 0 ? nodes[index].links[side] : -1;
            entry.links[side] = linked >= 0 ? std::make_pair(nodes[linked].x, nodes[linked].y) : std::make_pair(-1, -1);
        }
    }
    return true;
}

bool gPipe_Network::group_is_closed(int x, int y)
{
    clear_nodes();
    // Not recorded, so the flood list the water reads stays as it was.
    flood(-1, x, y, 0, false);
    return count_open_ends(1) == 0;
}

bool gPipe_Network::group_is_closed_with_start(int x, int y)
{
    clear_nodes();
    flood(-1, x, y, 0, false);
    if (count_open_ends(1) != 0)
        return false;
    // The start must lie in the same group 1 that was just flooded from (x, y).
    return reaches(1, start.first, start.second);
}

void gPipe_Network::rebuild_all_groups()
{
    clear_nodes();
    flood(-1, start.first, start.second, 0, false);
    if (!level)
        return;
    for (int x = 0; x < level->fieldWidth; ++x)
        for (int y = 0; y < level->fieldHeight; ++y) {
            if (!is_plain_pipe(*level, x, y))
                continue;
            bool held = false;
            // The check runs over every group made so far; a plain pipe found in none roots the
            // next group.
            for (const auto& root : groupRoots)
                if (find(root.first, x, y) >= 0) {
                    held = true;
                    break;
                }
            if (!held)
                flood(-1, x, y, 0, false);
        }
}

bool gPipe_Network::reaches(int group, int x, int y) const { return groupRoots.count(group) && find(group, x, y) >= 0; }

bool gPipe_Network::start_and_final_connected() const
{
    return reaches(1, start.first, start.second) && reaches(1, finalCell.first, finalCell.second);
}

// Counts, over each node of the group, every side opening toward an empty cell; a side that does
// not but touches connectable equipment only sets touchesEquipment. Both results are reset first,
// so a missing group reads 0 and false.
int gPipe_Network::count_open_ends(int group)
{
    openEnds = 0;
    touchesEquipment = false;
    if (!level || !groupRoots.count(group))
        return 0;
    // Every node of a group is linked to its root, so visiting the group's
    // nodes once each is the walk; the sum does not depend on the order.
    for (const NODE& node : nodes) {
        if (node.group != group)
            continue;
        for (int side = 0; side < 4; ++side) {
            if (opens_to_empty(*level, node.x, node.y, side))
                ++openEnds;
            else if (touches_connectable_equipment(*level, node.x, node.y, side))
                touchesEquipment = true;
        }
    }
    return openEnds;
}

// Numbers the connectable items from 1 in column-by-column order; each part's cell is marked
// listed so the other parts of the same item start no second item.
void gPipe_Network::collect_equipment()
{
    equipment.clear();
    if (!level)
        return;
    std::map<std::pair<int, int>, bool> listed;
    int next = 1;
    for (int x = 0; x < level->fieldWidth; ++x)
        for (int y = 0; y < level->fieldHeight; ++y) {
            const gLevel_Cell& cell = level->cells[x][y];
            if (cell.contentType != CONTENT_PIPE || !pipe_is_connectable_equipment(cell.pipeType) ||
                listed.count({x, y}))
                continue;
            std::map<int, std::pair<int, int>> parts;
            for (int part = 0; part < 4; ++part) {
                // A part 0 cell is its own part 0; other parts are placed from the part this cell
                // holds via the 2x2 block offsets, and a NaN position (angle not a quarter turn)
                // is kept as (-1, -1).
                if (part == 0 && cell.pipePartNumber == 0) {
                    parts[0] = {x, y};
                    continue;
                }
                const CELL_POSITION at = pipe_block_part_position(cell.pipeType, cell.pipeAngle, cell.pipePartNumber,
                                                                  static_cast<float>(x), static_cast<float>(y), part);
                if (std::isnan(at.first) || std::isnan(at.second))
                    parts[part] = {-1, -1};
                else
                    parts[part] = {static_cast<int>(at.first), static_cast<int>(at.second)};
            }
            for (const auto& part : parts)
                listed[part.second] = true;
            equipment[next++] = parts;
        }
}

// For each item in number order: plain pipes beside its parts that open toward it are candidates,
// the start's group is rebuilt, and the item counts as joined when any candidate lies in group 1.
int gPipe_Network::connect_equipment()
{
    newlyConnected = false;
    if (!level || equipment.empty())
        return 0;
    for (const auto& item : equipment) {
        std::vector<std::pair<int, int>> candidates;
        for (int part = 0; part < 4; ++part) {
            const auto at = item.second.count(part) ? item.second.at(part) : std::make_pair(-1, -1);
            if (!level->inside(at.first, at.second))
                continue;
            for (int side = 0; side < 4; ++side) {
                const int nx = at.first + side_dx(side);
                const int ny = at.second + side_dy(side);
                if (is_plain_pipe(*level, nx, ny) && pipe_opens_toward(*level, nx, ny, side_opposite(side)))
                    candidates.push_back({nx, ny});
            }
        }
        // Rebuilt once per item, which also rewrites the flood list.
        rebuild_from_start();
        std::vector<gLevel_Cell*> cells;
        for (const auto& part : item.second)
            if (gLevel_Cell* cell = level->cell(part.second.first, part.second.second))
                cells.push_back(cell);
        if (cells.empty())
            continue;
        gLevel_Cell* part0 = cells.front();
        bool reached = false;
        for (const auto& candidate : candidates)
            if (reaches(1, candidate.first, candidate.second)) {
                reached = true;
                break;
            }
        if (reached) {
            // An item already connected is skipped, so each item is returned only on the call that
            // connects it.
            if (part0->equipmentConnected)
                continue;
            // newlyConnected is set only for an item's first connection ever; a reconnection after
            // a break returns the type but leaves it false.
            if (!part0->equipmentEverConnected)
                newlyConnected = true;
            for (gLevel_Cell* cell : cells) {
                cell->equipmentEverConnected = true;
                cell->equipmentConnected = true;
            }
            // Returns at the first item connected on this call, so later items are neither
            // connected nor disconnected until the next call; e.g. type 16 gives 4.
            return part0->pipeType - 12;
        }
        // An item no longer joined but still marked connected loses the mark on each of its parts,
        // and their equipmentFrame goes back to 0.
        if (part0->equipmentConnected)
            for (gLevel_Cell* cell : cells) {
                cell->equipmentConnected = false;
                cell->equipmentFrame = 0;
            }
    }
    return 0;
}

// Depth-first from the group's root, visiting each node once even where loops link back; linked
// coordinates are written one-based.
std::vector<std::string> gPipe_Network::dump_group(int group) const
{
    std::vector<std::string> texts;
    const auto root = groupRoots.find(group);
    if (root == groupRoots.end())
        return texts;
    std::vector<bool> visited(nodes.size(), false);
    std::vector<std::pair<int, int>> stack{{root->second, -1}};
    while (!stack.empty()) {
        auto& top = stack.back();
        // A second of -1 marks the first arrival; after it the second counts the next side to try,
        // 0 to 4.
        if (top.second == -1) {
            // First arrival at this node.
            if (visited[top.first]) {
                stack.pop_back();
                continue;
            }
            visited[top.first] = true;
            const NODE& node = nodes[top.first];
            std::string text;
            for (int i = 0; i < 4; ++i)
                if (node.links[i] >= 0)
                    text += "   links[" + std::to_string(i) + "].x=" + std::to_string(nodes[node.links[i]].x + 1) +
                            "  links[" + std::to_string(i) + "].y=" + std::to_string(nodes[node.links[i]].y + 1);
            texts.push_back(text);
            top.second = 0;
        }
        if (top.second == 4) {
            stack.pop_back();
            continue;
        }
        const int link = nodes[top.first].links[top.second++];
        if (link >= 0)
            stack.push_back({link, -1});
    }
    return texts;
}

}  // namespace game
