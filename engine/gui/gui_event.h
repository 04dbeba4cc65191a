// The event record every control carries, its event codes and the control
// type codes. Plain data; depends on nothing. It does not dispatch anything:
// the walks live in gui_object.h.
#pragma once

#include <cstdint>

namespace KIX {

// {id, code} of a control's last reaction. Walks hand out its address, so it
// stays at one place for the control's whole life.
struct KS_GUI_EVENT
{
    int32_t id = 0;
    int32_t code = 0;
};

enum : int32_t
{
    EVT_NONE = 0,
    EVT_TAKE_FOCUS = 2,  // focus-taking code that no control reports
    EVT_ENTER = 3,
    EVT_LEAVE = 4,
    EVT_PRESS = 7,
    EVT_CLICK = 8,
    EVT_DRAG = 9,
    EVT_CHANGED = 10,
    EVT_FOCUS = 11,
};

// A reaction with one of these codes moves the keyboard focus to the
// reporting branch of the tree.
inline bool is_focus_taking(int32_t code)
{
    return code == EVT_TAKE_FOCUS || code == EVT_PRESS || code == EVT_CLICK || code == EVT_FOCUS;
}

enum : int
{
    GUI_TYPE_OBJECT = 0,
    GUI_TYPE_BUTTON = 1,
    GUI_TYPE_CHECKBOX = 2,
    GUI_TYPE_TEXTBOX = 3,
    GUI_TYPE_LINEBOX = 4,
    GUI_TYPE_PROGRESS_BAR = 5,
    GUI_TYPE_PANEL = 7,
    GUI_TYPE_LABEL = 8,
    GUI_TYPE_IMAGE = 9,
    GUI_TYPE_SLIDER = 11,
    GUI_TYPE_WLABEL = 13,
    GUI_TYPE_LISTBOX = 14,
    GUI_TYPE_PANEL9 = 15,
    GUI_TYPE_CHECKBOX_IOS = 16,
};

}  // namespace KIX
