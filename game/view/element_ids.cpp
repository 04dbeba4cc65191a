// Id composition and the style tables.
#include "game/view/element_ids.h"

#include "framework/xml_values.h"
#include "game/model/config.h"

namespace game {

namespace {

std::string num(int n) { return std::to_string(n); }

}  // namespace

// Type 7 gives "main_elements_pipes_pipe7".
std::string pipe_sprite_id(int type) { return "main_elements_pipes_pipe" + num(type); }

std::string frame_sprite_id(int type) { return pipe_sprite_id(type) + "_frame"; }

// Maps a (type, frame) pair to a key; for example (16,2) gives 4 and (17,3) gives 7. Key 0 means
// there is no active frame.
int active_frame_key(int type, int frame)
{
    switch (type) {
    case 14:
        return frame == 1 ? 1 : 0;
    case 15:
        return frame == 1 ? 2 : 0;
    case 16:
        return frame >= 1 && frame <= 2 ? 2 + frame : 0;
    case 17:
        return frame >= 1 && frame <= 3 ? 4 + frame : 0;
    default:
        return 0;
    }
}

std::string active_frame_id(int key)
{
    // These tables invert active_frame_key: the index is the key, and entry 0 is unused.
    static const int kType[8] = {0, 14, 15, 16, 16, 17, 17, 17};
    static const int kFrame[8] = {0, 1, 1, 1, 2, 1, 2, 3};
    if (key < 1 || key > 7)
        return {};
    // Key 4 gives "main_elements_pipes_pipe16_active2".
    return pipe_sprite_id(kType[key]) + "_active" + num(kFrame[key]);
}

std::string obstacle_sprite_id(int type, int piece, int type3_style)
{
    // Type 3, piece 5, style 2 gives "main_elements_obstacles_2obstacle3_5". Piece 1, or a style
    // of 1 or less, uses the plain form "main_elements_obstacles_obstacle3_5".
    if (type == 3 && piece >= 2 && type3_style > 1)
        return "main_elements_obstacles_" + num(type3_style) + "obstacle3_" + num(piece);
    return "main_elements_obstacles_obstacle" + num(type) + "_" + num(piece);
}

std::string water_sprite_id(int kind, int frame) { return "main_elements_water_" + num(kind) + "_" + num(frame); }

std::string glow_sprite_id(int frame) { return "main_elements_open_connection_glow" + num(frame); }

std::string coin_sprite_id(int frame) { return "main_elements_coin" + num(frame); }

std::string tile_sprite_id(int tile_style) { return "main_elements_tiles_tile" + num(tile_style) + "_1"; }

std::string decor_sprite_id(int set, int number) { return "main_elements_decor_" + num(set) + "_" + num(number); }

int obstacle3_style(int level)
{
    // The configured float is truncated to an int.
    return KIX_GF::float_to_int(fGetConfig()->get_float("obstacle3_type_level" + num(level)));
}

int tile_style(int level)
{
    // The tile key is read through the wide-string getter.
    const int s = fGetConfig()->get_int_w(L"tile_level" + std::to_wstring(level));
    // 0 becomes style 1, so tile_sprite_id never builds a tile0 id.
    return s == 0 ? 1 : s;
}

int decoration_set(int tile_style)
{
    // Style 4 borrows set 2's decoration and style 6 borrows set 3's; every other style maps to
    // the set with its own number.
    if (tile_style == 4)
        return 2;
    if (tile_style == 6)
        return 3;
    return tile_style;
}

const char* decor_atlas_xml(int set)
{
    switch (set) {
    case 1:
    case 2:
        return "xml/atlas/decor_1_2_atlas.xml";
    case 3:
    case 4:
        return "xml/atlas/decor_3_4_atlas.xml";
    case 5:
    case 6:
        return "xml/atlas/decor_5_6_atlas.xml";
    // Any set outside 1..6, including 0 and negatives, falls to the set 7 atlas.
    default:
        return "xml/atlas/decor_7_atlas.xml";
    }
}

const char* decor_atlas_texture(int set)
{
    switch (set) {
    case 1:
    case 2:
        return "graphics/main decor_1_2_atlas.png";
    case 3:
    case 4:
        return "graphics/main decor_3_4_atlas.png";
    case 5:
    case 6:
        return "graphics/main decor_5_6_atlas.png";
    // Sets outside 1..6 also fall to the set 7 texture, which keeps this choice in step with
    // decor_atlas_xml.
    default:
        return "graphics/main decor_7_atlas.png";
    }
}

}  // namespace game
