// game::HUD_INTERFACE_BOTTOM_PANEL ("HUD_BOTTOM_PANEL"): the panel behind the
// tape and the press. It only shows its controls; clicks on it do nothing.
// Depends on the framework window.
#pragma once

#include "framework/window.h"

namespace game {

class HUD_INTERFACE_BOTTOM_PANEL : public KIX_GF::G_WINDOW
{
public:
    explicit HUD_INTERFACE_BOTTOM_PANEL(pugi::xml_node description) : G_WINDOW(description) {}
    void on_click(int) override {}
};

}  // namespace game
