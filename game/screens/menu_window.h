// game::gMenu_Window: the habits every menu window of the game shares.
// Controls are reached by id and class each time (a missing control or one
// of another class gives null, and the caller skips it); a wide label that
// shows numbers keeps its template, the localised text it had the first
// time it was filled, so refilling it never consumes the placeholders, even
// when the label rebuilds its font in between; the click and window sounds.
//
// Depends on G_WINDOW, the control tree and the sound library. Keeps no
// pointer to a control between calls.
#pragma once

#include <string>
#include <vector>

#include "engine/gui/gui_root.h"
#include "framework/window.h"
#include "game/screens/window_controls.h"

namespace KIX {
class KC_GUI_WLABEL;
}

namespace game {

// The game's one control lookup (window_control), under the menus' name.
template <class CONTROL>
CONTROL* find_control(const KIX_GF::G_WINDOW& window, int id)
{
    return window_control<CONTROL>(window, id);
}

// The paged windows' page label and buttons.
inline constexpr int PAGE_LABEL = 10000;
inline constexpr int PAGE_PREVIOUS = 20000;
inline constexpr int PAGE_NEXT = 30000;

void play_click_sound();
void play_window_sound();

// For a click on a page button: the click sound and the page one step on
// or back, kept within 1..count; true. Any other id: false.
bool turn_page(int id, int& page, int count);

class gMenu_Window : public KIX_GF::G_WINDOW
{
public:
    explicit gMenu_Window(pugi::xml_node description) : G_WINDOW(description) {}

    template <class CONTROL>
    CONTROL* control(int id) const
    {
        return find_control<CONTROL>(*this, id);
    }

    // Label id shows its template with each "%i" or "%d" replaced by the
    // next number (fill_label_numbers on this window).
    void fill_label(int id, const std::vector<int>& numbers) const;
    // Label id shows the text as it stands (never read as a format).
    void set_label_text(int id, const std::wstring& text);
    void show(int id, bool shown) const;
    // Visible and enabled together.
    void show_and_enable(int id, bool on) const;
    // A button's normal or disabled state; nothing when it is no button.
    void set_button_enabled(int id, bool enabled) const;
};

}  // namespace game
