// game::HUD_PANEL_TROPHY ("HUD_TROPHY"): the pop-up that presents a trophy
// rank just earned: title (label 1), description (2), reward (3), progress
// (4), the rank badges (images 11-13) and three pairs of rank marks (images
// 111-116, odd empty, even earned). It closes itself `show_time` seconds
// after its first update while open.
//
// Depends on the framework window, the configuration and the string table.
// A rank count outside 0..3 is clamped and a trophy or rank outside its
// range reads no condition, so nothing indexes past the table.
#pragma once

#include "framework/window.h"

namespace game {

class HUD_PANEL_TROPHY : public KIX_GF::G_WINDOW
{
public:
    explicit HUD_PANEL_TROPHY(pugi::xml_node description) : G_WINDOW(description) {}

    void fill(int t, int r);
    void update(int now_ms);
    void on_opened() override { shown_at_ms = 0; }
    void on_click(int) override {}

    int shown_at_ms = 0;
    float show_time = 0.0f;

private:
    void show_image(int id, bool shown);
};

}  // namespace game
