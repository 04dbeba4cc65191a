// game::gField: the play-time controller of one level's grid of 50-pixel
// cells: where the field lies on the screen for each scrolling type, the
// intro and follow scrolls, the pixel-cell mapping, placing and removing
// pipes, the open connections, the equipment check and the water.
//
// Owns the pipe network; does not own the level data (the scene's level
// description does). Talks to the scene and the profile only through
// gField_Hooks, so every rule here runs in a test without a window. The
// field view, debug grid and water strip are drawn by their own classes and
// are not wired here yet.
#pragma once

#include "game/app/level_data.h"
#include "game/play/field_hooks.h"
#include "game/play/pipe_network.h"

#include <array>
#include <map>
#include <memory>
#include <utility>

namespace game {

class gPipe_Piece;

inline constexpr int SCROLL_NONE = 0;
inline constexpr int SCROLL_INTRO = 1;
inline constexpr int SCROLL_FOLLOW = 2;
inline constexpr float FIELD_CELL = 50.0f;
inline constexpr float FOLLOW_SPEED = 175.0f;

struct gOpen_Connection
{
    int x = 0;
    int y = 0;
    std::array<bool, 4> sides{};  // a pipe on that side opens toward this cell
    bool glow = false;
};

// What a pipe piece brings to a placement: its type and angle in degrees.
struct gPiece_Shape
{
    int type = 0;
    int angle = 0;
};

class gField
{
public:
    gField() = default;

    void init(gLevel_Data& level);
    void reinit();
    void compute_intro_speed();
    void set_hooks(const gField_Hooks& h) { hooks = h; }

    int intro_scroll();
    void update(int clock_ms);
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
    bool final_cell_visible() const;
    std::pair<float, float> anchor_cell_of(int x, int y) const;
    void follow_to_intro_end();

    // Placement and removal.
    bool can_place(const gPiece_Shape& piece, float x, float y) const;
    std::pair<float, float> two_cell_anchor(int type, int angle, int x, int y) const;
    bool place(const gPiece_Shape& piece, float x, float y);
    bool matches_target_pipe(const gPiece_Shape& piece, float x, float y) const;
    int take_target_money(const gPiece_Shape& piece, float x, float y);
    // The one-cell pipe that would complete the empty cell: false when none.
    bool completion_pipe(int x, int y, int& type, float& angle) const;
    int destroy_cell(int x, int y, bool with_effect);
    std::pair<int, int> last_placed_cell(bool part1) const;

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

    // Water.
    void start_water();
    void flow_water();
    std::pair<int, int> fast_fill_edge() const;
    int flood_count() const { return network ? network->flood_count() : 0; }
    bool water_running() const { return waterRunning; }
    bool end_handled() const { return endHandled; }
    // Every cell of the flood list is full (also true for an empty list).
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
    gPipe_Network* pipe_network() { return network.get(); }
    gLevel_Data* level_data() { return level; }

private:
    void layout();
    void set_origin(float x, float y);
    void pay_special_cell(int x, int y);
    bool neighbour_accepts(int x, int y, bool& is_pipe, bool& is_equipment) const;
    bool sides_fit(int x, int y, int type, int part, int angle, bool& connected) const;
    void clear_pipe_cell(int x, int y);
    void spawn(int kind, int x, int y);

    bool debugGridVisible = false;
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
    float introSpeed = 0.0f;
    bool endHandled = false;
    float centreX = 0.0f;
    float centreY = 0.0f;
    int fastFillColumn = -1;
    int fastFillRow = -1;
    bool waterRunning = false;
    int screenWidth = 1024;
    int closeUpOffset = 80;
    gField_Hooks hooks;
};

}  // namespace game
