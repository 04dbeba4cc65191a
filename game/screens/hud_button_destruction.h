// game::HUD_BUTTON_DESTRUCTION ("HUD_DESTRUCTION"): the destruction-bonus
// window with its count (label 12) and the completion count (label 32), and
// the three markers the scene puts next to a targeted cell: destroy (button
// 1), shop (button 2) and complete (button 3). A parked marker stands at
// (-200, -200), hidden.
// Depends on the framework window, the sound library and the HUD listener.
#pragma once

#include "engine/core/vector2.h"
#include "framework/window.h"
#include "game/screens/hud_controls.h"

namespace game {

class HUD_BUTTON_DESTRUCTION : public KIX_GF::G_WINDOW, public gHud_Listened
{
public:
    enum : int
    {
        DESTROY_MARKER = 1,
        SHOP_MARKER = 2,
        COMPLETE_MARKER = 3,
    };

    explicit HUD_BUTTON_DESTRUCTION(pugi::xml_node description) : G_WINDOW(description) {}

    void set_destruction_count(int n) { hud_set_label_number(*this, 12, n); }
    void set_completion_count(int n) { hud_set_label_number(*this, 32, n); }

    void set_destroy_marker_position(float x, float y) { move_marker(DESTROY_MARKER, x, y); }
    void set_shop_marker_position(float x, float y) { move_marker(SHOP_MARKER, x, y); }
    void set_complete_marker_position(float x, float y) { move_marker(COMPLETE_MARKER, x, y); }
    void show_destroy_marker(bool shown) { show_marker(DESTROY_MARKER, shown); }
    void show_shop_marker(bool shown) { show_marker(SHOP_MARKER, shown); }
    void show_complete_marker(bool shown) { show_marker(COMPLETE_MARKER, shown); }
    KIX::KS_VECTOR2 get_destroy_marker_size() const { return marker_size(DESTROY_MARKER); }
    KIX::KS_VECTOR2 get_shop_marker_size() const { return marker_size(SHOP_MARKER); }
    KIX::KS_VECTOR2 get_complete_marker_size() const { return marker_size(COMPLETE_MARKER); }
    // Where a marker's centre stands on the screen (parked markers too).
    KIX::KS_VECTOR2 get_marker_position(int id) const;

    // Whether the point lies on marker 1, else 2, else 3; shown or not.
    bool hit_test(float x, float y) const;

    void on_click(int id) override;

private:
    void move_marker(int id, float x, float y);
    void show_marker(int id, bool shown);
    KIX::KS_VECTOR2 marker_size(int id) const;
};

}  // namespace game
