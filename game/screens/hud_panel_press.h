// game::HUD_PANEL_PRESS ("HUD_PRESS"): the pictures of the press beside the
// conveyor belt. Images 1 to 5 are the press frames (5 up and idle, 4 to 1
// coming down, 1 crushed), 11 to 15 the same frames of the upgraded press,
// image 25 the cooling mark and label 10 the cool-down counter (a template
// with one %i). The gameplay press drives it: frames by crushing progress,
// the crushed press sliding out while it cools and a fresh one sliding in.
//
// Depends on G_WINDOW, the image and wide label controls and the text
// functions. Every operation skips a control that is missing or of another
// class. It keeps no time of its own.
#pragma once

#include "engine/core/vector2.h"
#include "framework/window.h"

#include <string>

namespace KIX {
class KC_GUI_IMAGE;
}

namespace game {

class HUD_PANEL_PRESS : public KIX_GF::G_WINDOW
{
public:
    static constexpr int FRAME_COUNT = 5;
    static constexpr int TWIN_OFFSET = 10;   // frame n of the upgraded press is image n + 10
    static constexpr int COOLING_MARK = 25;  // image shown while the press cools
    static constexpr int COUNTER = 10;       // label of the seconds left
    static constexpr float OFF_SCREEN_GAP = 30.0f;

    explicit HUD_PANEL_PRESS(pugi::xml_node description) : G_WINDOW(description) {}

    void on_open_begin() override;
    void on_click(int id) override { (void)id; }

    // Home positions and sizes of the idle and the crushed press, and the x
    // the crushed one slides out to.
    void measure();
    KIX::KS_VECTOR2 get_press_position() const { return press_home; }
    KIX::KS_VECTOR2 get_press_size() const { return press_size; }
    KIX::KS_VECTOR2 get_press_centre() const;

    void set_upgraded(bool value);
    bool is_upgraded() const { return upgraded; }
    // The idle look: crushed press hidden at home, idle press shown, no
    // counter, no cooling mark.
    void reset();
    // Frame n (1..5) shown with the frames above it hidden.
    void show_frame(int n);
    void start_pressing();
    // Frames 4, 3, 2, 1 as the crushing passes 0.2, 0.4, 0.6, 0.8.
    void set_press_progress(float fraction);
    void show_cooling();
    void set_cooldown_seconds(int seconds);
    // t from 0 (home) to 1 (off the left edge).
    void slide_press_out(float t);
    // t from 0 (off the left edge) to 1 (home).
    void slide_press_in(float t);
    void show_crushed_at_home();

    float get_progress_shown() const { return progress_shown; }
    KIX::KS_VECTOR2 get_crushed_home() const { return crushed_home; }
    KIX::KS_VECTOR2 get_off_screen() const { return off_screen; }

private:
    KIX::KC_GUI_IMAGE* image(int id) const;
    void set_shown(int id, bool shown) const;
    void place(int id, float x, float y) const;

    KIX::KS_VECTOR2 press_home{0.0f, 0.0f};
    KIX::KS_VECTOR2 crushed_home{0.0f, 0.0f};
    KIX::KS_VECTOR2 off_screen{0.0f, 0.0f};
    KIX::KS_VECTOR2 press_size{0.0f, 0.0f};
    KIX::KS_VECTOR2 crushed_size{0.0f, 0.0f};
    bool upgraded = false;
    float progress_shown = 0.0f;
};

}  // namespace game
