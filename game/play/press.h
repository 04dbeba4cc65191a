// game::gPress: the press beside the conveyor belt that destroys a piece the
// player does not want. A piece dropped on an idle press flies into it in
// 0.3 s, the press comes down in five frames, then it is out of use while
// it cools down: the crushed press slides away, the panel counts the whole
// seconds left, and a fresh press slides back in. The press upgrade of the
// shop shortens the cool-down.
//
// Motion and timers follow the frame step (KIX::g_frame_time). The press
// draws only the piece flying into it; its pictures are the panel
// "HUD_PRESS" (HUD_PANEL_PRESS) of the bottom window manager it is given,
// looked up anew each frame; without the panel it works unseen with an
// empty rectangle. Depends on gPipe_Piece, the configuration, the current
// profile's shop levels and the sound library.
#pragma once

#include "engine/core/vector2.h"

#include <memory>

namespace KIX_GF {
class gWindowManager;
}

namespace game {

class gPipe_Piece;
class HUD_PANEL_PRESS;

inline constexpr int PRESS_IDLE = 0;
inline constexpr int PRESS_FLYING_IN = 1;
inline constexpr int PRESS_COOLING = 2;
inline constexpr int PRESS_RETURNING = 3;
inline constexpr int PRESS_PRESSING = 4;

class gPress
{
public:
    static constexpr float FLIGHT_SECONDS = 0.3f;
    static constexpr int PRESS_FRAMES = 5;

    gPress();
    ~gPress();
    gPress(const gPress&) = delete;
    gPress& operator=(const gPress&) = delete;

    // The window manager holding "HUD_PRESS" (the level scene's bottom
    // container); null leaves the press without pictures.
    void set_windows(KIX_GF::gWindowManager* bottom) { windows = bottom; }

    void init();
    void compute_cool_down();
    // Takes the piece over and flies it to the centre. Only an idle press
    // takes one: otherwise (or for no piece) false, and the piece stays
    // with the caller.
    bool take_pipe(std::unique_ptr<gPipe_Piece>& held);
    // One frame; true in the frame the piece reaches the press and is crushed.
    bool update();
    int state() const { return current_state; }
    void draw();
    void reset();
    void on_screen_width_changed();

    // The press never hands a piece back.
    int returnable_piece() const { return -1; }
    std::unique_ptr<gPipe_Piece> take_piece();

    // The drop rectangle (edges included) and where a piece flies to.
    KIX::KS_VECTOR2 get_position() const { return rect_position; }
    KIX::KS_VECTOR2 get_size() const { return rect_size; }
    KIX::KS_VECTOR2 get_centre() const { return centre; }
    bool contains(float x, float y) const;

    bool is_empty() const { return piece == nullptr; }
    const gPipe_Piece* flying_piece() const { return piece.get(); }
    float get_cool_down() const { return cool_down; }
    int seconds_left() const;
    static bool point_in_centred_rect(float x, float y, float cx, float cy, float w, float h);

private:
    HUD_PANEL_PRESS* panel() const;
    void read_rectangle(HUD_PANEL_PRESS* found);

    std::unique_ptr<gPipe_Piece> piece;
    KIX::KS_VECTOR2 centre{0.0f, 0.0f};
    int current_state = PRESS_IDLE;
    float cool_down = 0.0f;
    float cooling_elapsed = 0.0f;
    float press_duration = 0.0f;
    float pressing_elapsed = 0.0f;
    KIX::KS_VECTOR2 rect_position{0.0f, 0.0f};
    KIX::KS_VECTOR2 rect_size{0.0f, 0.0f};
    float moving_time = 0.0f;
    float returning_elapsed = 0.0f;

    KIX_GF::gWindowManager* windows = nullptr;
};

}  // namespace game
