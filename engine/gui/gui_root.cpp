#include "engine/gui/gui_root.h"

namespace KIX {

KC_GUI_ROOT::KC_GUI_ROOT() : object(new KC_GUI_OBJECT(0))
{
    object->root = this;
}

KC_GUI_ROOT::~KC_GUI_ROOT()
{
    delete object;
}

KS_VECTOR2 KC_GUI_ROOT::get_position() const
{
    KS_VECTOR2 result;
    result.x = object->transform->pos.x;
    result.y = object->transform->pos.y;
    return result;
}

void KC_GUI_ROOT::move_by(float dx, float dy)
{
    KS_TRANSFORM3& t = *object->transform;
    t.set_position(t.pos.x + dx, t.pos.y + dy, t.pos.z);
}

} // namespace KIX
