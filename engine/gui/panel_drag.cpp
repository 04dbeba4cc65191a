#include "engine/gui/panel_drag.h"

#include "engine/gui/gui_services.h"
#include "engine/gui/hit_zone.h"

namespace KIX {

KC_GUI_DRAGGABLE::KC_GUI_DRAGGABLE(int id, int gui_type, bool movable_by_default)
    : KC_GUI_OBJECT(id), movable(movable_by_default)
{
    type = gui_type;
}

KC_GUI_DRAGGABLE::~KC_GUI_DRAGGABLE()
{
    delete hit_zone;
    delete on_grab;
}

KS_GUI_EVENT* KC_GUI_DRAGGABLE::on_mouse_move()
{
    event.code = EVT_NONE;
    const bool inside = mouse_in(hit_zone);
    if (inside && !hovered) {
        fire(on_enter);
        event.code = EVT_ENTER;
        hovered = true;
    } else if (!inside && hovered) {
        fire(on_leave);
        event.code = EVT_LEAVE;
        hovered = false;
    }
    // A release that this panel's key-up walk never reached (an earlier
    // sibling reported first) still ends the drag here.
    if (dragging && !gui::key_held(gui::KEY_LEFT_BUTTON))
        dragging = false;
    if (dragging && movable) {
        set_position(static_cast<float>(*mouse_x - grab_x), static_cast<float>(*mouse_y - grab_y), 0.0f);
        fire(on_grab);
        event.code = EVT_DRAG;
    }
    return reported();
}

KS_GUI_EVENT* KC_GUI_DRAGGABLE::on_key_down()
{
    event.code = EVT_NONE;
    if (!gui::key_pressed(gui::KEY_LEFT_BUTTON))
        return nullptr;
    if (!hovered) {
        focused = false;
        return nullptr;
    }
    dragging = true;
    focused = true;
    grab_x = static_cast<int>(mouse_fx() - transform->pos.x);
    grab_y = static_cast<int>(mouse_fy() - transform->pos.y);
    fire(on_down);
    return report(EVT_PRESS);
}

KS_GUI_EVENT* KC_GUI_DRAGGABLE::on_key_up()
{
    event.code = EVT_NONE;
    if (!gui::key_released(gui::KEY_LEFT_BUTTON))
        return nullptr;
    // Any left release ends a drag, wherever the mouse is; a panel left
    // grabbed would otherwise follow the mouse until released over it.
    dragging = false;
    if (!hovered || !focused)
        return nullptr;
    fire(on_up);
    return report(EVT_CLICK);
}

}  // namespace KIX
