/*
 * Binds named callbacks listed under a SCRIPTS element to a control's event slots. Both readers
 * visit the element children in document order and call script_bind for every match. When several
 * children name one event, the last one wins. A null scripts node has no children and binds
 * nothing.
 */
#include "framework/gui_scripts.h"

#include <cstring>

#include "engine/core/callback.h"
#include "engine/gui/gui_object.h"
#include "framework/xml_values.h"

namespace KIX_GF {

void script_bind(KIX::KS_CALLBACK*& slot, KIX::KC_GUI_OBJECT* control, const char* name)
{
    // The slot must hold null or a callback it owns; deleting null does nothing.
    delete slot;
    slot = KIX::callback_create(nullptr, name, control);
}

void scripts_read_common(KIX::KC_GUI_OBJECT* control, pugi::xml_node scripts, bool named_only)
{
    for (pugi::xml_node s = scripts.first_child(); s; s = s.next_sibling()) {
        if (s.type() != pugi::node_element)
            continue;
        const char* text = s.child_value();
        // child_value gives an empty string when there is no text, so reading text[0] is always
        // valid.
        if (named_only && text[0] == '\0')
            continue;
        const char* event = s.attribute("EVENT").value();
        if (xml_name_is(event, "DOWN"))
            script_bind(control->on_down, control, text);
        else if (xml_name_is(event, "UP"))
            script_bind(control->on_up, control, text);
        else if (xml_name_is(event, "ENTER"))
            script_bind(control->on_enter, control, text);
        else if (xml_name_is(event, "LEAVE"))
            script_bind(control->on_leave, control, text);
    }
}

void scripts_read_event(KIX::KS_CALLBACK*& slot, KIX::KC_GUI_OBJECT* control, pugi::xml_node scripts, const char* event,
                        bool exact, bool named_only)
{
    for (pugi::xml_node s = scripts.first_child(); s; s = s.next_sibling()) {
        if (s.type() != pugi::node_element)
            continue;
        const char* text = s.child_value();
        if (named_only && text[0] == '\0')
            continue;
        const char* given = s.attribute("EVENT").value();
        if (exact ? std::strcmp(given, event) == 0 : xml_name_is(given, event))
            script_bind(slot, control, text);
    }
}

}  // namespace KIX_GF
