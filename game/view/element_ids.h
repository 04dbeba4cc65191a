// The atlas ids of the field's element sprites and the per-level choice of
// looks: the obstacle style of type 3, the tile style and the decoration set
// with its atlas. Pure functions of their arguments (the level-dependent
// ones read the configuration); no sprite is built here.
#pragma once

#include <string>

namespace game {

inline constexpr const char* OPEN_CONNECTION_ID = "main_elements_open_connection";
inline constexpr const char* CELL_HIGHLIGHT_TEXTURE = "graphics/gui destruction.png";

std::string pipe_sprite_id(int type);   // "main_elements_pipes_pipe" + N
std::string frame_sprite_id(int type);  // ... + N + "_frame"
// Key 1..7 of the active equipment frames: (14,1) (15,1) (16,1) (16,2)
// (17,1) (17,2) (17,3); 0 for any other pair.
int active_frame_key(int type, int frame);
std::string active_frame_id(int key);  // empty for a key outside 1..7
// Piece P of obstacle type T; type 3 with a style above 1 carries the style
// before the word obstacle for pieces 2..23.
std::string obstacle_sprite_id(int type, int piece, int type3_style);
std::string water_sprite_id(int kind, int frame);
std::string glow_sprite_id(int frame);
std::string coin_sprite_id(int frame);
std::string tile_sprite_id(int tile_style);
std::string decor_sprite_id(int set, int number);

// Style of obstacle type 3 on a level: "obstacle3_type_level" + L, float
// truncated toward zero (0 when missing).
int obstacle3_style(int level);
// Tile style of a level: "tile_level" + L as an int; 0 or missing means 1.
int tile_style(int level);
// Decoration set of a tile style: 4 -> 2, 6 -> 3, otherwise the style.
int decoration_set(int tile_style);
// The decoration atlas holding a set: description path and texture resource.
const char* decor_atlas_xml(int set);
const char* decor_atlas_texture(int set);

}  // namespace game
