// KC_GUI_HBOX_LAYOUT and KC_GUI_VBOX_LAYOUT: the two concrete layouts, a row
// and a column. They add nothing to KC_GUI_LAYOUT but the direction of the
// walk that places the children.
// Depends on: layout.h. Draw nothing, take no input.
#pragma once

#include "engine/gui/layout.h"

namespace KIX {

class KC_GUI_HBOX_LAYOUT : public KC_GUI_LAYOUT {
public:
    using KC_GUI_LAYOUT::KC_GUI_LAYOUT;
    void arrange(bool equal, int code) override { arrange_along(true, equal, code); }
};

class KC_GUI_VBOX_LAYOUT : public KC_GUI_LAYOUT {
public:
    using KC_GUI_LAYOUT::KC_GUI_LAYOUT;
    void arrange(bool equal, int code) override { arrange_along(false, equal, code); }
};

} // namespace KIX
