// game::gTape: the conveyor belt at the bottom of the level screen. Pieces
// appear at its right end, slide left and park in a row 60 pixels apart; a
// new piece comes after a random delay, of a type drawn with per-type
// weights over the types the level allows, sometimes with the bonus look.
// The player takes a piece with a click, may put a held piece back into a
// free stretch (it flies there), and may call the next piece at once with
// the tape panel's button. The tutorial restricts which pieces come and
// when the belt moves.
//
// Motion follows the frame step (KIX::g_frame_time); spawn times follow the
// level clock in milliseconds handed to update. The random draws come from
// the tape's own generator, which the level scene seeds from the game's
// random source at each start and tests may seed or replace. Depends on gPipe_Piece, the
// level data, the configuration, the current profile's shop levels, the
// sound library and the tape panel ("HUD_TAPE") of the bottom window
// manager it is given; without that manager it works without its pictures.
// It does not decide what a click means: the level scene does.
#pragma once

#include "engine/core/vector2.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <vector>

namespace KIX_GF {
class gWindowManager;
}

namespace game {

class gPipe_Piece;
struct gLevel_Data;

class gTape
{
public:
    // Geometry of the belt on the logical screen.
    static constexpr float BELT_Y = 711.0f;
    static constexpr float SPACING = 60.0f;  // between parked pieces
    static constexpr float LEFT_END_OFFSET = 35.0f;
    static constexpr float SPAWN_OFFSET = 725.0f;
    static constexpr float NEW_PIECE_BACK = 30.0f;  // a new piece appears this far left of the spawn x
    static constexpr float SPAWN_ZONE = 90.0f;      // a piece this close to the spawn x holds the next back
    static constexpr float AREA_WIDTH = 760.0f;     // the drop area for putting back
    static constexpr float BELT_PICTURE_WIDTH = 748.0f;
    static constexpr float BELT_CYCLE = 44.0f;  // pixels the pieces travel in one cycle of the belt picture
    static constexpr float FLY_BACK_SECONDS = 0.2f;
    static constexpr float MIN_STRETCH = 120.0f;  // a put-back needs a free stretch wider than this
    static constexpr float WIDE_SHIFT = 171.0f;   // what pieces move between the two screen widths

    // Raw draws in 0 .. 2^31 - 1, the range of the C library's rand().
    using RANDOM = std::function<int()>;

    gTape();
    ~gTape();
    gTape(const gTape&) = delete;
    gTape& operator=(const gTape&) = delete;

    // The window manager holding "HUD_TAPE" (the level scene's bottom
    // container); null leaves the belt picture and the call button out.
    void set_windows(KIX_GF::gWindowManager* bottom) { windows = bottom; }
    // The generator seeded anew (the level scene seeds at every start).
    void seed(std::uint32_t value);
    // Replaces the generator; an empty function restores the seeded one.
    void set_random(RANDOM source) { random = std::move(source); }

    // Stores the level (kept by reference: the scene owns it), reads the
    // weights and the geometry; stopped and empty.
    void init(const gLevel_Data& level);
    // The first piece comes at once and the belt runs.
    void start();
    void update(int now_ms);
    void spawn_pipe();
    // Key of the piece under the mouse cursor, or -1.
    int slot_under_cursor() const;
    int slot_at(float mx, float my) const;
    // Removes the piece of that key and hands it over (the caller owns it);
    // with destroy the piece is deleted and null is returned. A key holding
    // no piece changes nothing and gives null.
    std::unique_ptr<gPipe_Piece> take(int key, bool destroy = false);
    // Puts a held piece back into a free stretch near where it lies; false
    // (the piece stays with the caller, unchanged) when none is wide enough.
    bool put_back(std::unique_ptr<gPipe_Piece>& piece);
    // The call button of the tape panel under the mouse cursor: the next
    // piece may come at once. False when the cursor is elsewhere.
    bool click_call_button(int now_ms);
    bool click_call_button_at(int now_ms, float mx, float my);
    // What the call button does: the next piece may come at once (as soon
    // as the spawn end of the belt is free).
    void call_next(int now_ms) { next_spawn_time = now_ms; }
    void draw();
    void clear();
    void reset();
    void renumber(int gap_key);
    void on_screen_width_changed(int old_width);

    int belt_x() const { return x0; }
    KIX::KS_VECTOR2 first_slot_position() const;

    // Tutorial restrictions.
    void set_force_straight_once(bool value) { force_straight_once = value; }
    void set_force_tee_twice(bool value) { force_tee_twice = value; }
    void set_force_straight_thrice(bool value) { force_straight_thrice = value; }
    void set_hold_belt(bool value) { hold_belt = value; }
    // Taken back to 0, the two-cell restriction set to the argument and the
    // other four cleared.
    void reset_restrictions(bool force_two_cell);
    // Whether any tutorial restriction is set.
    bool restricted() const { return any_force() || hold_belt; }

    // What the level scene, the tutorial and the tests read.
    bool is_running() const { return running; }
    int piece_count() const { return static_cast<int>(slots.size()); }
    const std::map<int, std::unique_ptr<gPipe_Piece>>& pieces() const { return slots; }
    gPipe_Piece* piece(int key) const;
    const gPipe_Piece* flying_copy() const { return flying.get(); }
    int get_flying_slot() const { return flying_slot; }
    float get_park_x() const { return park_x; }
    float get_spawn_x() const { return spawn_x; }
    float get_left_end() const { return left_end; }
    int get_next_spawn_time() const { return next_spawn_time; }
    double get_belt_phase() const { return belt_phase; }
    bool is_belt_moving() const { return belt_moving; }
    int get_spawned() const { return spawned; }
    int get_taken() const { return taken; }
    double weight(int type) const;
    double get_weight_step() const { return weight_step; }

    // The x0 of the belt at a screen width.
    static int belt_x_for(int screen_width);
    // The weighted choice: candidates (type, weight) in order and a draw r in
    // 0..9999; the first whose running sum, scaled to 10000, exceeds r. Type
    // 1 when nothing qualifies or the weights add to nothing.
    static int choose_type(const std::vector<std::pair<int, double>>& candidates, int r);

private:
    int draw_raw();
    // r in 0..9999 drawn in the fixed order of draws the belt has always used.
    int draw_choice_number();
    void schedule_next(int now_ms);
    void update_fly_back();
    void end_fly_back();
    void start_fly_back(float x, float y, int key);
    void place_geometry();
    bool frozen() const;
    bool any_force() const;
    int forced_type() const;
    // Stores the piece at the key (moving the keys from there up by one
    // when it goes between pieces) and starts its flight from (sx, sy).
    void put_at(std::unique_ptr<gPipe_Piece>& piece, float x, int key, int count, float sx, float sy);

    std::map<int, std::unique_ptr<gPipe_Piece>> slots;
    float park_x = 0.0f;
    float spawn_x = 0.0f;
    float belt_y = BELT_Y;
    const gLevel_Data* level = nullptr;
    bool running = false;
    int next_spawn_time = 0;
    float left_end = 0.0f;
    std::unique_ptr<gPipe_Piece> flying;
    int flying_slot = 0;
    int x0 = 0;
    double belt_phase = 0.0;
    std::map<int, double> weights;
    double weight_step = 0.0;
    bool belt_moving = true;
    int spawned = 0;
    bool force_straight_once = false;
    bool force_tee_twice = false;
    bool force_two_cell_once = false;
    bool force_straight_thrice = false;
    bool hold_belt = false;
    int taken = 0;

    KIX_GF::gWindowManager* windows = nullptr;
    std::mt19937 generator{1u};
    RANDOM random;
};

}  // namespace game
