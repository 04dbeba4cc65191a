#include "engine/gui/gui_services.h"

#include "engine/platform/input.h"

namespace KIX::gui {

namespace {
// Where controls made before any input state look: a mouse that never moves.
const int kNoMouse[2] = {0, 0};
}

const int* mouse_x_ptr()
{
    return KC_INPUT::current ? &KC_INPUT::current->mouse.x : &kNoMouse[0];
}

const int* mouse_y_ptr()
{
    return KC_INPUT::current ? &KC_INPUT::current->mouse.y : &kNoMouse[1];
}

bool key_pressed(int code)
{
    return KC_INPUT::current && KC_INPUT::current->is_pressed(code);
}

bool key_released(int code)
{
    return KC_INPUT::current && KC_INPUT::current->is_released(code);
}

} // namespace KIX::gui
