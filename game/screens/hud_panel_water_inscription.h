// game::HUD_PANEL_WATER_INSCRIPTION ("HUD_WATER_INSCRIPTION"): one line of
// text (label 1) that flies in from the left, rests in the middle of the
// screen and flies out to the right: when the water starts, when pump
// equipment is connected and when the two-star time passes.
//
// Driven by the level scene's clock in milliseconds. Depends on the
// framework window, the string table and the configuration. A flight whose
// fly time is not above its rest time jumps instead of dividing by zero.
#pragma once

#include "framework/window.h"

#include <string>

namespace game {

class HUD_PANEL_WATER_INSCRIPTION : public KIX_GF::G_WINDOW
{
public:
    // Fly and rest times from the configuration, as whole seconds.
    explicit HUD_PANEL_WATER_INSCRIPTION(pugi::xml_node description);

    void show_water_started();
    // The text of "equipment_connect" with ms / 1000 (whole seconds) in it.
    void show_equipment_bonus(int ms);
    void show_hurry_warning();
    void hide();
    void update(int now_ms);
    void on_click(int) override {}

    int phase = 0;  // 0 idle, 1 flying in, 2 resting, 3 flying out
    float fly_time = 0.0f;
    float rest_time = 0.0f;
    float start_x = -150.0f;
    float end_x = 0.0f;
    int screen_width = 1024;
    int phase_start_ms = -1;  // 0: the next update takes its clock

private:
    void start(const std::wstring& text);
    void place_label(float x);
};

}  // namespace game
