// The hover, press, drag and release rules shared by both panel kinds: a
// panel reports entering and leaving, a left press over it grabs it, and
// while grabbed a movable panel follows the mouse.
// Depends on: gui_object, input (gui_services). Holds no resources.
#pragma once

#include "engine/gui/gui_object.h"

namespace KIX {

class KC_GUI_DRAGGABLE : public KC_GUI_OBJECT
{
public:
    KC_GUI_DRAGGABLE(int id, int gui_type, bool movable_by_default);
    ~KC_GUI_DRAGGABLE() override;

    KS_GUI_EVENT* update() override { return nullptr; }
    KS_GUI_EVENT* on_mouse_move() override;
    KS_GUI_EVENT* on_key_down() override;
    KS_GUI_EVENT* on_key_up() override;

    bool movable;
    KS_CALLBACK* on_grab = nullptr;  // owned; fired at every drag step
    bool hovered = false;
    bool dragging = false;
    int grab_x = 0;
    int grab_y = 0;
    KS_HIT_ZONE* hit_zone = nullptr;  // owned; null until the panel is built
};

}  // namespace KIX
