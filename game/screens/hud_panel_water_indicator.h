// game::HUD_PANEL_WATER_INDICATOR ("HUD_WATER_INDICATOR"): the star gauge.
// During the first sweep the dial fills from its left end to its right end
// while the water timer runs up to the three-star time; during the second it
// empties back while the timer runs on as long again. The fill is drawn
// with image 3 up to the two-star point and with image 4 beyond it; passing
// that point on the way back starts the hurry warning of the inscription.
//
// The fills are square quads of `gauge_size` pixels clipped in place to a
// sector; image 6 is the needle, image 1 the gauge the tutorial points at.
// Depends on the framework window, the GUI image and the mesh. A three-star
// time of 0 leaves the gauge empty (and silent) instead of dividing by zero.
#pragma once

#include "engine/core/vector2.h"
#include "framework/window.h"

namespace game {

class HUD_PANEL_WATER_INSCRIPTION;

class HUD_PANEL_WATER_INDICATOR : public KIX_GF::G_WINDOW
{
public:
    explicit HUD_PANEL_WATER_INDICATOR(pugi::xml_node description) : G_WINDOW(description) {}

    void setup(int t3, int t2);
    void update(int water_ms, HUD_PANEL_WATER_INSCRIPTION* inscription);
    // Clips image 3 or 4 to the part of its square on one side of the line
    // through the centre at angle a (0: lower half, pi/2: left half, pi:
    // upper half); the texture is cut, not stretched.
    void set_sector(int image_id, float angle);
    // Image 1's position on the screen; (0, 0) when it is missing.
    KIX::KS_VECTOR2 get_gauge_position() const;
    void on_click(int) override {}

    int time_two_stars = 0;
    int time_three_stars = 0;
    float gauge_size = 130.0f;
    int sweep = 1;
    float threshold_angle = 0.0f;
    float previous_angle = 0.0f;
    float fill_angle = 0.0f;

private:
    void set_needle(float radians);
};

}  // namespace game
