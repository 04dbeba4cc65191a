// game::HUD_BUTTON_COMPLETION ("HUD_COMPLETION"): the completion-bonus
// button (button 1) with the number of completion bonuses (label 11). A
// click switches the scene's completion mode; the tutorial disables the
// button and points at it.
// Depends on the framework window, the sound library and the HUD listener.
#pragma once

#include "engine/core/vector2.h"
#include "framework/window.h"
#include "game/screens/hud_controls.h"

namespace game {

class HUD_BUTTON_COMPLETION : public KIX_GF::G_WINDOW, public gHud_Listened
{
public:
    explicit HUD_BUTTON_COMPLETION(pugi::xml_node description) : G_WINDOW(description) {}

    // Enabled flag and the normal or disabled look of button 1.
    void set_button_enabled(bool enabled);
    // Button 1's position on the screen; (0, 0) when it is missing.
    KIX::KS_VECTOR2 get_button_position() const;
    void set_count(int n) { hud_set_label_number(*this, 11, n); }

    void on_click(int id) override;
};

}  // namespace game
