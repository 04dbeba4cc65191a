/*
 * Wraps one root object with id 0 and keeps the last walk result. That result points into a
 * control's event record. It is checked against the live tree by address before it is read, and
 * dropped after removals.
 */
#include "engine/gui/gui_root.h"

namespace KIX {

namespace {

// Compares addresses, not ids, and walks the whole subtree on every call.
bool in_tree(const KC_GUI_OBJECT* node, const KS_GUI_EVENT* record)
{
    if (&node->event == record)
        return true;
    for (const KC_GUI_OBJECT* child : node->children)
        if (in_tree(child, record))
            return true;
    return false;
}

}  // namespace

KC_GUI_ROOT::KC_GUI_ROOT() : object(new KC_GUI_OBJECT(0)) { object->root = this; }

KC_GUI_ROOT::~KC_GUI_ROOT() { delete object; }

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

const KS_GUI_EVENT* KC_GUI_ROOT::live_event() const
{
    // A record no longer found in the tree reads as null, so both getters then return 0.
    return last_event && in_tree(object, last_event) ? last_event : nullptr;
}

int KC_GUI_ROOT::last_event_id() const
{
    const KS_GUI_EVENT* record = live_event();
    return record ? record->id : 0;
}

int KC_GUI_ROOT::last_event_code() const
{
    const KS_GUI_EVENT* record = live_event();
    return record ? record->code : 0;
}

void KC_GUI_ROOT::clear()
{
    object->delete_children();
    forget_lost_event();
}

void KC_GUI_ROOT::remove(KC_GUI_OBJECT* control)
{
    object->remove_child(control);
    forget_lost_event();
}

void KC_GUI_ROOT::remove_by_id(int id)
{
    object->remove_child_by_id(id);
    forget_lost_event();
}

}  // namespace KIX
