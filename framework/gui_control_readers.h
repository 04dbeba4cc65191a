// The element readers of the control builder, one per control element. Each
// checks its required attributes (an empty value counts as present),
// constructs the control and applies its optional values and the common
// part in the order of its class; a missing required attribute gives null.
// Depends on the engine's controls and gui_builder.h. Internal to the
// builder: callers use gui_create_control.
#pragma once

#include <initializer_list>

#include <pugixml.hpp>

namespace KIX {
class KC_GUI_OBJECT;
}

namespace KIX_GF {

bool gui_has_attributes(pugi::xml_node element, std::initializer_list<const char*> names);

KIX::KC_GUI_OBJECT* gui_read_label(pugi::xml_node e);
KIX::KC_GUI_OBJECT* gui_read_wlabel(pugi::xml_node e);
KIX::KC_GUI_OBJECT* gui_read_image(pugi::xml_node e);
KIX::KC_GUI_OBJECT* gui_read_button5(pugi::xml_node e);
KIX::KC_GUI_OBJECT* gui_read_button2(pugi::xml_node e);
KIX::KC_GUI_OBJECT* gui_read_panel(pugi::xml_node e);
KIX::KC_GUI_OBJECT* gui_read_panel9(pugi::xml_node e);
KIX::KC_GUI_OBJECT* gui_read_checkbox(pugi::xml_node e);
KIX::KC_GUI_OBJECT* gui_read_checkbox_ios(pugi::xml_node e);
KIX::KC_GUI_OBJECT* gui_read_linebox(pugi::xml_node e);
KIX::KC_GUI_OBJECT* gui_read_listbox(pugi::xml_node e);
KIX::KC_GUI_OBJECT* gui_read_progress_bar(pugi::xml_node e);
KIX::KC_GUI_OBJECT* gui_read_slider12(pugi::xml_node e);
KIX::KC_GUI_OBJECT* gui_read_slider13(pugi::xml_node e);

}  // namespace KIX_GF
