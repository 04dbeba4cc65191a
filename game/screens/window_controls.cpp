/*
 * Reaches a window's control by id through window_control, fills or sets label text, and shows or
 * hides controls; each of these does nothing when the lookup gives null. It also asks the global
 * window manager whether a named window exists and how far it is open.
 */
#include "game/screens/window_controls.h"

#include "engine/gui/wide_label.h"
#include "framework/window_manager.h"
#include "game/model/text_functions.h"

namespace game {

void fill_label_numbers(const KIX_GF::G_WINDOW& window, int id, const std::vector<int>& numbers)
{
    if (auto* label = window_control<KIX::KC_GUI_WLABEL>(window, id))
        label->set_text(wstring_format_ints(label->get_template(), numbers));
}

void set_label_text(const KIX_GF::G_WINDOW& window, int id, const std::wstring& text)
{
    if (auto* label = window_control<KIX::KC_GUI_WLABEL>(window, id))
        label->set_text(text);
}

void set_control_visible(const KIX_GF::G_WINDOW& window, int id, bool visible)
{
    if (auto* control = window_control<KIX::KC_GUI_OBJECT>(window, id))
        control->set_visible(visible);
}

KIX_GF::G_WINDOW* find_window(const std::string& name) { return KIX_GF::fGetWindows()->find(name); }

bool window_is_open(const std::string& name)
{
    const KIX_GF::G_WINDOW* window = find_window(name);
    // A name unknown to the manager counts as not open.
    return window && window->is_open();
}

bool window_is_opened(const std::string& name)
{
    const KIX_GF::G_WINDOW* window = find_window(name);
    return window && window->get_state() == KIX_GF::WS_OPENED;
}

bool world_comics_open()
{
    // The check stops at the first of the three comic windows that is open.
    return window_is_open("WINDOW_COMICS1") || window_is_open("WINDOW_COMICS2") || window_is_open("WINDOW_COMICS3");
}

}  // namespace game
