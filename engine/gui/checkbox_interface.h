// KC_GUI_CHECKBOX_INTERFACE: the on/off value that the game reads and writes
// on both check box kinds after finding the control by id.
// Depends on: gui_object. Holds no state itself.
#pragma once

#include "engine/gui/gui_object.h"

namespace KIX {

class KC_GUI_CHECKBOX_INTERFACE : public KC_GUI_OBJECT
{
public:
    using KC_GUI_OBJECT::KC_GUI_OBJECT;
    ~KC_GUI_CHECKBOX_INTERFACE() override = default;

    virtual bool is_checked() = 0;
    // `immediately` skips an animation where the control has one.
    virtual void set_checked(bool checked, bool immediately) = 0;
};

}  // namespace KIX
