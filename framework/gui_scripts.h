// Event scripts of controls built from XML: a SCRIPTS element's children
// name callbacks (by their text) that the control fires on its events. The
// game reacts to the controls' {id, code} records instead, so the callbacks
// carry only a name and the control as sender, and no function.
// Depends on the control tree and core callbacks. Internal to the builder.
#pragma once

#include <pugixml.hpp>

namespace KIX {
class KC_GUI_OBJECT;
struct KS_CALLBACK;
}  // namespace KIX

namespace KIX_GF {

// Replaces the callback in `slot` (deleting the earlier one) with a new one
// named `name` whose sender is the control.
void script_bind(KIX::KS_CALLBACK*& slot, KIX::KC_GUI_OBJECT* control, const char* name);

// DOWN, UP, ENTER and LEAVE (case ignored) from every child of `scripts`;
// with `named_only` only children whose text is not empty.
void scripts_read_common(KIX::KC_GUI_OBJECT* control, pugi::xml_node scripts, bool named_only);

// The slot of one class event: each child of `scripts` whose EVENT equals
// `event` (case ignored unless `exact`) and, with `named_only`, has text.
void scripts_read_event(KIX::KS_CALLBACK*& slot, KIX::KC_GUI_OBJECT* control, pugi::xml_node scripts, const char* event,
                        bool exact, bool named_only);

}  // namespace KIX_GF
