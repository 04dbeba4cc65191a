// The offsets of the wall and shadow pieces (objects.xml): two top-level
// elements "obstacles" and "shadows" side by side, groups per half of the
// field, one element per piece with "offsetX" and "offsetY". Turns such a
// document into the view's table of 49 keys; anything missing reads 0.
// Depends on pugixml only.
#pragma once

#include <map>
#include <pugixml.hpp>
#include <string>

namespace game {

struct gWall_Offset;

inline constexpr const char* WALL_OFFSETS_RESOURCE = "objects.xml";

// Empties the table and fills it with the 49 keys, e.g.
// "obstacles_left_obstacle3_5" or "shadows_right_obstacle3_21".
void read_wall_offsets(const pugi::xml_node& document, std::map<std::string, gWall_Offset>& table);

}  // namespace game
