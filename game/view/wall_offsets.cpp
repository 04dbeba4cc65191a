// Reading objects.xml into the wall-offset table.
#include "game/view/wall_offsets.h"

#include "game/view/field_view.h"

namespace game {

namespace {

// One group of pieces found under the element top, then its child group; key_word goes into each
// table key in place of the group's element name.
struct Group
{
    const char* top;
    const char* group;
    const char* key_word;
    // Groups with fewer than 12 pieces leave the rest null, so the reader stops at the first null;
    // "center" lists 7 pieces and ends on 5 nulls.
    const char* pieces[12];
};

// 12 + 7 + 12 + 9 + 9 pieces give the 49 keys; shadow pieces repeat between halves but their keys
// differ by "left" or "right".
const Group kGroups[] = {
    {"obstacles",
     "left_side",
     "left",
     {"obstacle3_2", "obstacle3_5", "obstacle3_6", "obstacle3_7", "obstacle3_8", "obstacle3_11", "obstacle3_13",
      "empty_obstacle3_9", "empty_obstacle3_5", "empty_obstacle3_6", "empty_obstacle3_7", "empty_obstacle3_8"}},
    {"obstacles",
     "center",
     "center",
     {"obstacle3_4", "obstacle3_5", "obstacle3_6", "obstacle3_7", "obstacle3_8", "obstacle3_13_right",
      "obstacle3_13_left"}},
    {"obstacles",
     "right_side",
     "right",
     {"obstacle3_3", "obstacle3_5", "obstacle3_6", "obstacle3_7", "obstacle3_8", "obstacle3_12", "obstacle3_13",
      "empty_obstacle3_10", "empty_obstacle3_5", "empty_obstacle3_6", "empty_obstacle3_7", "empty_obstacle3_8"}},
    {"shadows",
     "left_side",
     "left",
     {"obstacle3_14", "obstacle3_15", "obstacle3_16", "obstacle3_17", "obstacle3_18", "obstacle3_19", "obstacle3_20",
      "obstacle3_22", "obstacle3_23"}},
    {"shadows",
     "right_side",
     "right",
     {"obstacle3_14", "obstacle3_15", "obstacle3_16", "obstacle3_17", "obstacle3_18", "obstacle3_19", "obstacle3_20",
      "obstacle3_22", "obstacle3_21"}},
};

}  // namespace

void read_wall_offsets(const pugi::xml_node& document, std::map<std::string, gWall_Offset>& table)
{
    // Without this, keys from an earlier read would stay in the table.
    table.clear();
    for (const Group& g : kGroups) {
        // pugixml returns an empty node for a missing child, so a missing group still yields all
        // of its keys, each read as 0.
        const pugi::xml_node group = document.child(g.top).child(g.group);
        for (const char* piece : g.pieces) {
            if (!piece)
                break;
            // "obstacles" + "_" + "left" + "_" + "obstacle3_5" gives "obstacles_left_obstacle3_5";
            // operator[] creates the entry if it is new.
            gWall_Offset& entry = table[std::string(g.top) + "_" + g.key_word + "_" + piece];
            const pugi::xml_node node = group.child(piece);
            entry.x = node.attribute("offsetX").as_float();
            entry.y = node.attribute("offsetY").as_float();
        }
    }
}

}  // namespace game
