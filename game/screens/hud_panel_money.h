// game::HUD_PANEL_MONEY ("HUD_MONEY"): the money counter of the level
// screen. Label 2 holds a string-table template with one %i; the level
// scene refreshes it with the current profile's money.
// Depends on G_WINDOW and the window control helpers (the label keeps its
// own template).
#pragma once

#include "framework/window.h"

#include <string>

namespace game {

class HUD_PANEL_MONEY : public KIX_GF::G_WINDOW
{
public:
    explicit HUD_PANEL_MONEY(pugi::xml_node description) : G_WINDOW(description) {}

    void set_money(int amount);
    void on_click(int id) override { (void)id; }
};

}  // namespace game
