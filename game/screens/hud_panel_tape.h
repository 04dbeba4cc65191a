// game::HUD_PANEL_TAPE ("HUD_TAPE"): the frame of the conveyor belt at the
// bottom of the level screen. Image 1 carries the call button, image 2 is
// the belt picture, which the tape object scrolls every frame; the panel
// itself only anchors the belt at its top-left corner when it opens.
// Depends on G_WINDOW and the image control. Knows nothing of the pieces.
#pragma once

#include "framework/window.h"

namespace game {

class HUD_PANEL_TAPE : public KIX_GF::G_WINDOW
{
public:
    explicit HUD_PANEL_TAPE(pugi::xml_node description) : G_WINDOW(description) {}

    void on_open_begin() override;
    void on_click(int id) override { (void)id; }
};

}  // namespace game
