// game::HUD_PANEL_TUTORIAL ("HUD_TUTORIAL"): the tutorial's hint panel (label
// 3 on the movable panel 2000) with the button that ends the tutorial
// (button 1). The tutorial writes its texts into it; the scene's factory
// builds it only while the tutorial runs.
// Depends on the framework window, the sound library and the HUD listener.
#pragma once

#include "framework/window.h"
#include "game/screens/hud_controls.h"

namespace game {

class HUD_PANEL_TUTORIAL : public KIX_GF::G_WINDOW, public gHud_Listened
{
public:
    explicit HUD_PANEL_TUTORIAL(pugi::xml_node description) : G_WINDOW(description) {}

    void on_opened() override {}
    void on_click(int id) override;
};

}  // namespace game
