// game::gField_View: the renderer of the level field. It holds every element
// sprite cut from the atlases, the field's place on the logical screen, a
// copy of the field's open connections, the layer switches and the animation
// clocks, and draws the field once per frame in a fixed order of layers:
// tiles, decorations, open-connection marks, shadows, side bands, walls,
// coins/pipes/equipment, obstacles, water, frame overlays, cell highlight.
// Owned and driven by the field controller (game::gField); it reads the
// level's cells and changes nothing in them but the animation frame of
// connected pump equipment. It does not scroll, load levels or own the
// open-connection records. A gDraw_Recorder attached to `recorder` gets one
// record per sprite draw, so the passes can be checked without a window.
#pragma once

#include "game/view/draw_recorder.h"

#include <array>
#include <map>
#include <memory>
#include <string>
#include <utility>

namespace KIX {
class KC_MESH;
}

namespace game {

class gElement_Sprite;
class gLevel_Description;
struct gLevel_Data;
struct gOpen_Connection;

// The mark the view's draw puts on the destruction target cell; one for the
// whole program, replaced by every load_sprites.
extern KIX::KC_MESH* g_cell_highlight;
// Gives back the highlight's texture use and frees it (at shutdown).
void release_cell_highlight();

// Visibility windows of the per-cell passes: the cell centre's x is measured
// from the left margin, both ends included.
struct gView_Window
{
    float x_from, x_to, y_from, y_to;
};
inline constexpr gView_Window PIPE_WINDOW{-100.0f, 1416.0f, -50.0f, 850.0f};
inline constexpr gView_Window OVERLAY_WINDOW{-50.0f, 1416.0f, -50.0f, 850.0f};
inline constexpr gView_Window WATER_WINDOW{-50.0f, 1416.0f, -50.0f, 800.0f};
inline constexpr gView_Window WALL_WINDOW{-100.0f, 1416.0f, -50.0f, 850.0f};

inline constexpr float DEGREES_TO_RADIANS = 0.017453292f;
inline constexpr unsigned HOVER_COLOR = 0x96FFFFFFu;  // white at alpha 150
inline constexpr unsigned OPAQUE_WHITE = 0xFFFFFFFFu;

struct gWall_Offset
{
    float x = 0.0f, y = 0.0f;
};

class gField_View
{
public:
    using Sprite = std::unique_ptr<gElement_Sprite>;
    using SpriteMap = std::map<int, Sprite>;
    using ConnectionMap = std::map<int, gOpen_Connection*>;

    gField_View();
    ~gField_View();
    gField_View(const gField_View&) = delete;
    gField_View& operator=(const gField_View&) = delete;

    // Attaches the level and resets switches, clocks, margin and side bands.
    void setup(gLevel_Data* level);
    void setup(gLevel_Description& description);
    // Cuts every element sprite from the atlases (element_sprites.cpp).
    void load_sprites();

    void set_origin(float x, float y)
    {
        origin_x = x;
        origin_y = y;
    }
    // left_margin = max(0, W / 2 - 25 fieldWidth) and the visible width
    // min(50 fieldWidth, W) for the current logical width W.
    void layout();
    void set_open_connections(const ConnectionMap& map);
    void set_water_visible(bool flag) { water_visible = flag; }
    void set_hover_cell(int x, int y)
    {
        hover_cell_x = static_cast<float>(x);
        hover_cell_y = static_cast<float>(y);
    }

    // Clocks, with the level clock in ms (-1 is ignored).
    void tick_water_frame(int now);
    // The field controller's name for the water-frame tick it calls while
    // the water runs (one step every 62.5 ms).
    void tick_equipment(int now) { tick_water_frame(now); }
    void tick_animations(int now);

    // All layers, then the cell highlight on (hx, hy) unless either is -1.
    void draw(int hx, int hy);

    // Geometry.
    std::pair<float, float> cell_centre(int x, int y) const;
    std::pair<float, float> cell_corner(int x, int y) const;
    std::pair<float, float> pipe_anchor(int x, int y, int cells, int angle) const;
    std::pair<float, float> block_centre(int x, int y, int angle) const;
    std::pair<float, float> equipment_centre(int x, int y, int angle) const { return block_centre(x, y, angle); }
    // Whether a cell centre lies inside a pass window (measured from the margin).
    bool in_window(const gView_Window& w, float cx, float cy) const;

    // Passes (each draws regardless of its switch; draw() checks them).
    void draw_tiles();
    void draw_decor();
    void draw_open_connections();
    void draw_shadows();
    void draw_side_bands();
    void draw_walls();
    void draw_pipes();
    void draw_obstacles();
    void draw_water();
    void draw_frame_overlays();

    // The water of one cell, and the part of a water picture a quad shows
    // (fractions of the picture as cut).
    void draw_cell_water(int x, int y);
    void set_water_window(float a, float b, float c, float d, int kind, int frame);
    // The wall pieces of one cell in the left (side -1) or right/centre (+1)
    // style; the left-style pieces of a wall cell with no window or content test.
    void draw_wall_cell(int x, int y, int side);
    void draw_left_wall_pieces(int x, int y);

    // Column and row of the furthest open connections (-1: matches nothing).
    std::pair<int, int> furthest_open_connection() const;
    // The three-pass form for scrolling type 0: x and y of the entry the
    // third pass ends on; (-1, -1) otherwise.
    std::pair<int, int> furthest_open_connection_3() const;

    // Walls, shadows and their offsets (filled in by the wall passes).
    void load_wall_offsets();
    float wall_offset_x(const std::string& name) const;
    float wall_offset_y(const std::string& name) const;
    bool is_wall_cell(int x, int y) const;
    void reset();

    // Places `sprite` and hands it to the renderer (and the recorder).
    void put(gElement_Sprite* sprite, float x, float y, float degrees = 0.0f, unsigned color = OPAQUE_WHITE);
    void emit(const std::string& id, KIX::KC_MESH* mesh);

    // The sprite catalogue (pipe, frame and obstacle arrays are indexed from 1).
    std::array<Sprite, 18> pipe_sprites;
    std::array<Sprite, 18> frame_sprites;
    SpriteMap active_frame_sprites;
    std::array<std::array<Sprite, 24>, 9> obstacle_sprites;
    std::map<int, SpriteMap> water_sprites;
    SpriteMap tile_sprites;
    std::map<int, std::map<int, int>> tile_layout;
    Sprite open_connection_sprite;
    SpriteMap glow_sprites;
    SpriteMap coin_sprites;
    SpriteMap decor_sprites;

    float origin_x = 0.0f, origin_y = 0.0f;
    gLevel_Data* level = nullptr;
    float hover_cell_x = -1.0f, hover_cell_y = -1.0f;
    std::map<int, gOpen_Connection*> open_connections;
    std::map<int, std::pair<int, int>> water_sizes;
    std::map<int, std::map<int, std::array<float, 4>>> water_windows;
    bool water_visible = false;
    int water_frame = 1;
    int water_frame_time = -1;
    int tile_count = 0, tile_width = 0, tile_height = 0;
    int left_margin = 0;
    int visible_width = 0;
    int glow_frame = 1;
    int glow_frame_time = -1;
    int coin_frame = 1;
    int coin_frame_time = -1;
    float equipment_period = 0.0f;
    int equipment_clock = 0;
    bool equipment_step_due = false;
    bool show_tiles = true, show_walls = true, show_shadows = true, show_pipes = true, show_obstacles = true;
    std::map<std::string, gWall_Offset> wall_offsets;
    int side_half_width = 2;
    std::map<int, std::map<int, int>> side_blocks;
    std::map<int, std::map<int, int>> side_block_angles;

    // The style choices of the last load (for tests and tools).
    int obstacle3_style_loaded = 0, tile_style_loaded = 1, decor_set_loaded = 1;
    // The cell highlight this view made; it goes with the view unless a
    // later view made its own.
    KIX::KC_MESH* cell_highlight_made = nullptr;

    gDraw_Recorder* recorder = nullptr;  // not owned

private:
    void lay_out_side_band(int first_column, int last_column);
    // Draws obstacle-3 piece `piece` at (x, y) moved by the offsets of `key`.
    void place_wall_piece(int piece, float x, float y, const std::string& key);
    void draw_side_band_blocks(int side);
    void lay_out_tiles();
};

}  // namespace game
