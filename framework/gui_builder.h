// The builder of window controls from XML: one reader per control element
// (LABEL, WLABEL, IMAGE, BUTTON5, BUTTON2, PANEL, PANEL9, CHECKBOX,
// CHECKBOX_IOS, LINEBOX, LISTBOX, PROGRESS_BAR, SLIDER12, SLIDER13; names
// matched without regard to case, attribute names exactly) and one reader of
// what every control accepts (ENABLE, VISIBLE, TRANSFORM, TRANSFORM_1366,
// SIZE, POSITION, nested CONTEXT controls and SCRIPTS).
// Depends on the engine's controls, the repository (LABEL and SLIDER12 take
// their texture at once; everything else only keeps resource names) and
// the game service's resolution for TRANSFORM_1366. It does not load
// resources or know windows: a window hands it its GUI element.
#pragma once

#include <pugixml.hpp>

namespace KIX {
class KC_GUI_OBJECT;
class KC_GUI_ROOT;
}  // namespace KIX

namespace KIX_GF {

// Empties the root, then adds a control for each child element of `element`
// that builds one, in document order. With a name, the controls come from
// the children of the first child whose NAME attribute equals it (case
// ignored), or of the first child when none does. Past 1024 controls in
// all, and past 64 nested in one control, the rest are left out.
void gui_fill_root(KIX::KC_GUI_ROOT* root, pugi::xml_node element, const char* name = nullptr);

// A new control for one element, or null for an unknown element name or a
// missing required attribute. The caller owns the result.
KIX::KC_GUI_OBJECT* gui_create_control(pugi::xml_node element);

// The attributes and children every control accepts.
void gui_read_common(KIX::KC_GUI_OBJECT* control, pugi::xml_node element);

}  // namespace KIX_GF
