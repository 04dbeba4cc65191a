// Small helpers the menu windows share: reaching a control of a window by
// its id as the class it must be (null when it is missing or of another
// class), filling a number label from its template, showing and hiding
// controls, and asking the global window manager about windows by name.
//
// Depends on G_WINDOW, the control tree and the global window manager.
// Keeps no pointer to any control between calls.
#pragma once

#include <string>
#include <vector>

#include "engine/gui/gui_root.h"
#include "framework/window.h"

namespace KIX {
class KC_GUI_WLABEL;
}

namespace game {

template <class CONTROL>
CONTROL* window_control(const KIX_GF::G_WINDOW& window, int id)
{
    KIX::KC_GUI_ROOT* gui = window.get_gui();
    return gui ? dynamic_cast<CONTROL*>(gui->find_by_id(id)) : nullptr;
}

// Label `id` shows its template (KC_GUI_WLABEL::get_template) with each
// "%i" or "%d" replaced by the next number; skipped without it.
void fill_label_numbers(const KIX_GF::G_WINDOW& window, int id, const std::vector<int>& numbers);
void set_label_text(const KIX_GF::G_WINDOW& window, int id, const std::wstring& text);
// Skipped when there is no control of that id.
void set_control_visible(const KIX_GF::G_WINDOW& window, int id, bool visible);

// The global manager's window of that name, cast to the class (or null).
template <class WINDOW>
WINDOW* find_window_as(const std::string& name);
KIX_GF::G_WINDOW* find_window(const std::string& name);
bool window_is_open(const std::string& name);
bool window_is_opened(const std::string& name);  // fully open (WS_OPENED)
// One of the comic pages of worlds 1 to 3 is open over the menus.
bool world_comics_open();

template <class WINDOW>
WINDOW* find_window_as(const std::string& name)
{
    return dynamic_cast<WINDOW*>(find_window(name));
}

}  // namespace game
