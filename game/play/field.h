// game::gField: the play-time controller of one level's grid of 50-pixel
// cells: where the field lies on the screen for each scrolling type, the
// intro and follow scrolls, the pixel-cell mapping, placing and removing
// pipes, the open connections, the equipment check and the water.
//
// Owns the pipe network and, when made with FIELD_DRAWN, the field view,
// the debug grid, the water strip and the pump gutter and gauge; does not
// own the level data (the scene's level description does). Talks to the
// scene and the profile only through gField_Hooks, so every rule here runs
// in a test or a tool without a window (FIELD_RULES_ONLY, the default).
//
// A caller's sequence:
//   gLevel_Description desc; desc.load(n); desc.clear_special_pipes();
//   gField field;                         // gField field(FIELD_DRAWN) to draw
//   field.set_hooks(hooks);               // optional: money, effects, sounds
//   field.init(desc.data());              // network, open connections
//   field.compute_intro_speed();
//   while (field.intro_scroll() != SCROLL_NONE) {}   // once per frame
//   if (field.can_place_at({PIPE_STRAIGHT, 90}, x, y))   // by cell (part 0)
//       field.place_at({PIPE_STRAIGHT, 90}, x, y);   // false: taken back
//   // (the scene uses can_place / place with a screen point instead)
//   field.check_equipment();              // after every placement
//   if (field.is_complete()) field.start_water();
//   field.update(clock_ms);               // per frame: scroll and one fill step
//   field.network_full();                 // every wet cell is full
//   field.draw(clock_ms, -1, -1);         // FIELD_DRAWN only
#pragma once

#include "game/model/level_data.h"
#include "game/model/open_connection.h"
#include "game/model/pipe_network.h"
#include "game/play/field_hooks.h"

#include <array>
#include <map>
#include <memory>
#include <string>
#include <utility>

namespace KIX {
class KC_MESH;
}

namespace game {

class gPipe_Piece;
class gField_View;
class gField_Grid;
class gWater_Animation;

inline constexpr int SCROLL_NONE = 0;
inline constexpr int SCROLL_INTRO = 1;
inline constexpr int SCROLL_FOLLOW = 2;
// The screen row on which the close-up windows centre their band and pack
// picture; the field's own copies come to rest there when the close-up
// scroll ends.
inline constexpr float CLOSE_UP_CENTRE_Y = 364.0f;
inline constexpr float FIELD_CELL = 50.0f;
inline constexpr float FOLLOW_SPEED = 175.0f;
// The screen rows between which a cell's centre counts as in view: under
// the HUD's top strip and above the bottom panel.
inline constexpr float FINAL_VISIBLE_TOP = 50.0f;
inline constexpr float FINAL_VISIBLE_BOTTOM = 650.0f;

// Whether a field draws: the level scene makes a drawn field, tests and
// tools a field of rules only (no view, grid, strip or meshes are made).
enum gField_Mode
{
    FIELD_RULES_ONLY = 0,
    FIELD_DRAWN = 1
};

// What a pipe piece brings to a placement: its type and angle in degrees.
struct gPiece_Shape
{
    int type = 0;
    int angle = 0;
};

// The shape of a held piece; type 0 (no piece) when null.
gPiece_Shape shape_of(const gPipe_Piece* piece);

// "graphics/main/backs back" + n: the pack picture's resource name.
std::string back_texture_name(const std::string& n);

// The band under the pack picture: the same picture the close-up windows
// show, by the same name, so the repository holds one texture for both.
inline constexpr const char* PACK_STRIPE_TEXTURE = "graphics/main/interface stripe.png";

class gField
{
public:
    explicit gField(gField_Mode mode = FIELD_RULES_ONLY);
    ~gField();
    gField(const gField&) = delete;
    gField& operator=(const gField&) = delete;

    void init(gLevel_Data& level);
    void reinit();
    void compute_intro_speed();
    void set_hooks(const gField_Hooks& h) { hooks = h; }
    const gField_Hooks& get_hooks() const { return hooks; }
    bool drawn() const { return mode == FIELD_DRAWN; }

    int intro_scroll();
    void update(int clock_ms);
    void draw(int clock_ms, int highlight_x, int highlight_y);
    void scroll_step(int direction, float speed);
    void on_screen_width_changed(int previous_width);

    // Geometry.
    std::pair<float, float> cell_at(int x, int y) const;
    std::pair<float, float> cursor_offset_in_cell() const;
    std::pair<float, float> cell_centre(int x, int y) const;
    bool is_inside(int x, int y) const;
    int content_at(int x, int y) const;
    bool is_destructible_at(int x, int y) const;
    int scroll_mode() const { return scrollMode; }
    std::pair<int, int> final_cell() const { return network ? network->final_cell() : std::make_pair(-1, -1); }
    std::pair<int, int> start_cell() const { return network ? network->start_cell() : std::make_pair(-1, -1); }
    // The final pipe's cell has scrolled into view (see FINAL_VISIBLE_TOP);
    // false for a field without one.
    bool final_cell_visible() const;
    void set_highlight(int x, int y);
    std::pair<float, float> anchor_cell_of(int x, int y) const;
    // (0, 0, fieldWidth, fieldHeight) as left, top, right, bottom.
    std::array<int, 4> grid_bounds() const;
    void toggle_debug_grid() { debugGridVisible = !debugGridVisible; }
    bool debug_grid_visible() const { return debugGridVisible; }
    void follow_to_intro_end();

    // Placement and removal at a screen point (the pointer's cell; a
    // two-cell piece anchors by where the mouse lies inside its cell).
    bool can_place(const gPiece_Shape& piece, float x, float y) const;
    std::pair<float, float> two_cell_anchor(int type, int angle, int x, int y) const;
    bool place(const gPiece_Shape& piece, float x, float y);
    bool matches_target_pipe(const gPiece_Shape& piece, float x, float y) const;
    int take_target_money(const gPiece_Shape& piece, float x, float y);
    // The target-pipe reward of a just-placed piece: the money it takes,
    // paid into the profile and the level's collected money through the
    // hooks; nothing (and no call) when there is none.
    int pay_target_pipe(const gPiece_Shape& piece, float x, float y);
    // The same by cell, (x, y) being the cell of part 0: for replays, tools
    // and tests that know where a piece goes rather than where a mouse is.
    bool can_place_at(const gPiece_Shape& piece, int x, int y) const;
    bool place_at(const gPiece_Shape& piece, int x, int y);
    bool matches_target_pipe_at(const gPiece_Shape& piece, int x, int y) const;
    int take_target_money_at(const gPiece_Shape& piece, int x, int y);
    // The one-cell pipe that would complete the empty cell: false when none.
    bool completion_pipe(int x, int y, int& type, float& angle) const;
    // Shapes, places and dims the piece as that pipe; hidden when none.
    void preview_completion_pipe(int x, int y, gPipe_Piece* piece) const;
    int destroy_cell(int x, int y, bool with_effect);
    int mark_destroyed(int x, int y);
    void destroy_all_cells();
    std::pair<int, int> last_placed_cell(bool part1) const;
    bool all_special_cells_done() const;
    std::pair<int, int> first_special_cell() const;
    std::pair<int, int> first_weak_obstacle() const;

    // Open connections and equipment.
    void update_open_connections();
    int connection_key_at(int x, int y) const;
    std::pair<int, int> connection_cell(int key) const;
    bool connection_glows(int key) const;
    const std::map<int, gOpen_Connection>& open_connections() const { return openConnections; }
    void scroll_to_furthest_connection();
    bool is_complete();
    int check_equipment();
    bool equipment_first_connection() const { return network && network->newly_connected(); }
    int pump_column() const;

    // Water.
    void start_water();
    void flow_water();
    std::pair<int, int> fast_fill_edge() const;
    int flood_count() const { return network ? network->flood_count() : 0; }
    bool water_running() const { return waterRunning; }
    bool end_handled() const { return endHandled; }
    // Every wet cell of the flood list is full, so the water can go no
    // further (also true for an empty list or a start the water never
    // reached).
    bool network_full() const;

    // State read by the scene and the tests.
    float origin_x() const { return originX; }
    float origin_y() const { return originY; }
    std::pair<float, float> intro_start() const { return {introStartX, introStartY}; }
    std::pair<float, float> intro_end() const { return {introEndX, introEndY}; }
    std::pair<float, float> follow_target() const { return {followTargetX, followTargetY}; }
    int follow_direction() const { return followDirection; }
    float intro_speed() const { return introSpeed; }
    int close_up_offset() const { return closeUpOffset; }
    // Where the close-up scroll brings the field's origin: a screen and the
    // close-up gap below where the intro started.
    float close_up_target_y() const { return introStartY + static_cast<float>(closeUpOffset) + 768.0f; }
    gPipe_Network* pipe_network() { return network.get(); }
    gLevel_Data* level_data() { return level; }
    // The share of the pump gauge shown at the level clock: 0 to 1, 0 for
    // a level without a three-star time.
    float gauge_fraction(int clock_ms) const;
    int gauge_full_height() const { return gaugeFullHeight; }
    gField_View* field_view() { return view.get(); }
    gField_Grid* debug_grid() { return grid.get(); }
    gWater_Animation* water_strip() { return waterStrip.get(); }
    // The collar drawn round the starting pipe (null for a field of rules).
    const KIX::KC_MESH* gutter() const { return gutterSprite; }

private:
    void layout();
    void set_origin(float x, float y);
    void move_drawn_origin();
    void make_drawn_parts();
    void make_view();
    void load_pack_picture();
    void release_meshes(bool pack_only);
    void draw_gauge(int clock_ms);
    void draw_pack_picture();
    void pay_special_cell(int x, int y);
    bool neighbour_accepts(int x, int y, bool& is_pipe, bool& is_equipment) const;
    bool sides_fit(int x, int y, int type, int part, int angle, bool& connected) const;
    // The cells a piece with part 0 at u covers: false when part 1 names no cell.
    bool piece_cells(const gPiece_Shape& piece, std::pair<int, int> u, std::pair<int, int>& w) const;
    std::pair<int, int> anchor_at_point(const gPiece_Shape& piece, float x, float y) const;
    void clear_pipe_cell(int x, int y);
    void spawn(int kind, int x, int y);

    gField_Mode mode = FIELD_RULES_ONLY;
    bool debugGridVisible = false;
    std::unique_ptr<gField_Grid> grid;
    std::unique_ptr<gField_View> view;
    gLevel_Data* level = nullptr;
    int pixelWidth = 0;
    int pixelHeight = 0;
    float originX = 0.0f;
    float originY = 0.0f;
    float lastCellX = -1.0f;
    float lastCellY = -1.0f;
    float lastPartX = -1.0f;
    float lastPartY = -1.0f;
    float introEndX = 0.0f;
    float introEndY = 0.0f;
    float introStartX = 0.0f;
    float introStartY = 0.0f;
    float followTargetX = 0.0f;
    float followTargetY = 0.0f;
    int followDirection = 0;
    int scrollMode = SCROLL_NONE;
    std::map<int, gOpen_Connection> openConnections;
    std::unique_ptr<gPipe_Network> network;
    float introSpeed = -1.0f;
    bool endHandled = false;
    float centreX = 0.0f;
    float centreY = 0.0f;
    KIX::KC_MESH* backSprite = nullptr;
    KIX::KC_MESH* stripeSprite = nullptr;
    int fastFillColumn = -1;
    int fastFillRow = -1;
    bool waterRunning = false;
    KIX::KC_MESH* gutterSprite = nullptr;
    KIX::KC_MESH* gaugeSprite = nullptr;
    int gaugeFullHeight = 0;
    std::unique_ptr<gWater_Animation> waterStrip;
    int screenWidth = 1024;
    int closeUpOffset = 80;
    gField_Hooks hooks;
};

}  // namespace game
