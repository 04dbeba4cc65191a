// game::HUD_BUTTON_PAUSE ("HUD_PAUSE"): the pause button of the level
// screen (button 1). A click pauses the level and opens "WINDOW_PAUSE" in
// the global window manager; the scene asks hit_test first so that the same
// click never reaches the field.
// Depends on the framework window, the sound library and the HUD listener.
#pragma once

#include "framework/window.h"
#include "game/screens/hud_controls.h"

namespace game {

class HUD_BUTTON_PAUSE : public KIX_GF::G_WINDOW, public gHud_Listened
{
public:
    explicit HUD_BUTTON_PAUSE(pugi::xml_node description) : G_WINDOW(description) {}

    // Button 1's centred rectangle, placed where the window stands when
    // fully open (its target), so a moving or slid window still answers.
    bool hit_test(float x, float y) const;

    void on_open_begin() override;
    void on_opened() override {}
    void on_closed() override {}
    void on_click(int id) override;
};

}  // namespace game
