// The menu windows' shared habits.
#include "game/screens/menu_window.h"

#include "engine/gui/button.h"
#include "engine/gui/wide_label.h"
#include "framework/sound_manager.h"

namespace game {

using namespace KIX;

// Both sounds go straight to the sound manager, not through the replaceable menu links, so a test
// fake of the links does not catch them.
void play_click_sound() { KIX_GF::fGetSounds()->play("sound_button_click"); }
void play_window_sound() { KIX_GF::fGetSounds()->play("sound_gui_window"); }

bool turn_page(int id, int& page, int count)
{
    if (id != PAGE_PREVIOUS && id != PAGE_NEXT)
        return false;
    play_click_sound();
    // PAGE_NEXT steps one on and PAGE_PREVIOUS one back, and then the clamp applies. With count 3,
    // next from page 3 stays at 3. The upper bound is checked first, so a count of 0 still ends on
    // page 1.
    page += id == PAGE_NEXT ? 1 : -1;
    if (page > count)
        page = count;
    if (page < 1)
        page = 1;
    return true;
}

// This goes through the shared helper, which always starts from the label's template, so repeated
// fills never use up the placeholders.
void gMenu_Window::fill_label(int id, const std::vector<int>& numbers) const { fill_label_numbers(*this, id, numbers); }

void gMenu_Window::set_label_text(int id, const std::wstring& text)
{
    if (auto* label = control<KC_GUI_WLABEL>(id))
        label->set_text(text);
}

void gMenu_Window::show(int id, bool shown) const
{
    if (auto* object = control<KC_GUI_OBJECT>(id))
        object->set_visible(shown);
}

void gMenu_Window::show_and_enable(int id, bool on) const
{
    // Both flags follow the same value, so a hidden control is never left enabled.
    if (auto* object = control<KC_GUI_OBJECT>(id)) {
        object->set_visible(on);
        object->set_enabled(on);
    }
}

void gMenu_Window::set_button_enabled(int id, bool enabled) const
{
    // Only a KC_GUI_BUTTON5 is changed; any other control under the id is left as it is.
    if (auto* button = control<KC_GUI_BUTTON5>(id)) {
        if (enabled)
            button->set_normal();
        else
            button->set_disabled();
    }
}

}  // namespace game
