// The players window: rows, buttons, adding, deleting and choosing.
#include "game/screens/window_players.h"

#include "engine/gui/button.h"
#include "engine/gui/list_box.h"
#include "engine/platform/input.h"
#include "framework/window_editbox.h"
#include "framework/window_manager.h"
#include "game/model/players.h"
#include "game/screens/screen_hooks.h"
#include "game/screens/window_confirm_ex.h"

namespace game {

using namespace KIX;

namespace {

// The place the new-profile button gets when no delete button marks the first empty row, as when
// all 8 rows are filled.
constexpr float PARKED = -500.0f;

// The near edges lie half the size before the button's place, the far edges
// a fixed 20 pixels after it, as the rows are laid out.
bool pointer_on(const KIX_GF::G_WINDOW& window, KC_GUI_OBJECT* button)
{
    // Without a pointer, a button or its transform, the pointer counts as off the button.
    if (!g_mouse_pos || !button || !button->transform)
        return false;
    const KS_VECTOR2 w = window.target.position_xy();
    const KS_VECTOR2 b = button->transform->position_xy();
    const float half_w = 0.5f * button->get_width();
    const float half_h = 0.5f * button->get_height();
    const float mx = static_cast<float>(g_mouse_pos->x);
    const float my = static_cast<float>(g_mouse_pos->y);
    // Example: window at (100,50), button at (200,30), size 40×20: x from 280 to 320, y from 70 to
    // 100.
    return w.x + b.x - half_w <= mx && mx <= w.x + b.x + 20.0f && w.y + b.y - half_h <= my && my <= w.y + b.y + 20.0f;
}

}  // namespace

SG_WINDOW_PLAYERS::SG_WINDOW_PLAYERS(pugi::xml_node description) : gMenu_Window(description)
{
    // The controls are found before the layout runs. At this point the list may still be empty, so
    // every delete button is hidden.
    find_controls();
    layout_rows();
}

SG_WINDOW_PLAYERS::~SG_WINDOW_PLAYERS() { delete_buttons.clear(); }

void SG_WINDOW_PLAYERS::find_controls()
{
    new_button = control<KC_GUI_BUTTON5>(PLAYERS_NEW);
    for (int id = PLAYERS_DELETE_FIRST; id < PLAYERS_DELETE_FIRST + PLAYERS_ROWS; ++id)
        delete_buttons[id] = control<KC_GUI_BUTTON5>(id);
    list = control<KC_GUI_LISTBOX>(PLAYERS_LIST);
}

void SG_WINDOW_PLAYERS::layout_rows()
{
    const int rows = list ? list->get_item_count() : 0;
    KS_VECTOR2 place(PARKED, PARKED);
    for (int id = PLAYERS_DELETE_FIRST; id < PLAYERS_DELETE_FIRST + PLAYERS_ROWS; ++id) {
        KC_GUI_BUTTON5* button = delete_buttons[id] = control<KC_GUI_BUTTON5>(id);
        if (!button)
            continue;
        // Example: with 3 rows, ids 11–13 are shown and enabled, and 14–18 are hidden and
        // disabled.
        const bool filled = id <= rows + 10;
        if (filled)
            button->set_normal();
        else
            button->set_disabled();
        button->set_visible(filled);
        // The button of the first empty row (with 3 rows, id 14) lends its place to the
        // new-profile button. The new-profile button itself is hidden.
        if (id == rows + PLAYERS_DELETE_FIRST && button->transform)
            place = button->transform->position_xy();
    }
    new_button = control<KC_GUI_BUTTON5>(PLAYERS_NEW);
    if (!new_button)
        return;
    new_button->set_position(place.x, place.y, 0.0f);
    // With 8 rows there is no empty row left, so the new-profile button is disabled and hidden.
    const bool full = rows == PLAYERS_ROWS;
    if (full)
        new_button->set_disabled();
    else
        new_button->set_normal();
    new_button->set_visible(!full);
}

void SG_WINDOW_PLAYERS::fill_list()
{
    if (auto* box = control<KC_GUI_LISTBOX>(PLAYERS_LIST)) {
        // The list is rebuilt from the registry's names, then the rows are laid out again because
        // the count may have changed.
        box->clear();
        for (const std::wstring& name : fGetPlayers()->names())
            box->add_item(name.c_str());
    }
    layout_rows();
}

void SG_WINDOW_PLAYERS::select_current()
{
    // Selects the current profile by name, or the first item when none is current. Does nothing
    // when the registry is empty.
    if (!list || fGetPlayers()->profiles.empty())
        return;
    if (const gPlayer_Flumo* current = fGetPlayers()->current)
        list->select_item(current->get_name());
    else
        list->select_item(list->get_item(0));
}

bool SG_WINDOW_PLAYERS::select_name(const std::wstring& name)
{
    if (!list)
        return false;
    // Returns false only when there is no list. It does not report whether the name was found.
    list->select_item(name);
    return true;
}

std::wstring SG_WINDOW_PLAYERS::selected_name() const
{
    const wchar_t* name = list ? list->get_selected_item() : nullptr;
    // With no list or no selection, the result is an empty string.
    return name ? std::wstring(name) : std::wstring();
}

void SG_WINDOW_PLAYERS::on_open_started()
{
    // The list is filled before the selection is made, so the names exist to be selected.
    fill_list();
    select_current();
    play_window_sound();
}

void SG_WINDOW_PLAYERS::on_closed() { screen_hooks().show_title(); }

int SG_WINDOW_PLAYERS::resolve_by_pointer(int id) const
{
    // The new-profile button wins over any delete button beneath the pointer. Example: a click
    // reported as the list (4) while the pointer is on button 13 becomes 13.
    if (new_button && new_button->enabled && pointer_on(*this, new_button))
        return PLAYERS_NEW;
    // Row 1's button acts through its own click report only.
    for (int other = PLAYERS_DELETE_FIRST + 1; other < PLAYERS_DELETE_FIRST + PLAYERS_ROWS; ++other) {
        auto* button = control<KC_GUI_BUTTON5>(other);
        if (button && button->enabled && button->visible && pointer_on(*this, button))
            return other;
    }
    return id;
}

void SG_WINDOW_PLAYERS::on_click(int id)
{
    // The click is resolved by the pointer before dispatch, so a click the list swallowed still
    // reaches the button under the pointer.
    id = resolve_by_pointer(id);
    if (id == PLAYERS_NEW) {
        play_click_sound();
        ask_new_profile();
        play_window_sound();
    } else if (id == PLAYERS_CHOOSE) {
        play_click_sound();
        choose_and_close();
        play_window_sound();
    } else if (id >= PLAYERS_DELETE_FIRST && id < PLAYERS_DELETE_FIRST + PLAYERS_ROWS) {
        play_click_sound();
        // The control id becomes a zero-based list row. For example, id 13 is row 2, the third
        // name.
        ask_delete(id - PLAYERS_DELETE_FIRST);
    }
}

void SG_WINDOW_PLAYERS::ask_new_profile()
{
    auto* box = dynamic_cast<KIX_GF::G_WINDOW_EDITBOX*>(KIX_GF::fGetWindows()->open("Players_EditBox"));
    // If the window that opens is not an edit box, no callbacks are set and nothing is added.
    if (!box)
        return;
    // Both callbacks get this window as their context. The name arrives later through
    // on_player_name_entered.
    box->set_result_callback(&on_player_name_entered, this);
    box->set_validator(&is_unused_player_name, this);
}

bool SG_WINDOW_PLAYERS::is_unused_player_name(void*, const std::wstring& name)
{
    // A name is unused when the registry cannot find it.
    return fGetPlayers()->find(name) == nullptr;
}

void SG_WINDOW_PLAYERS::on_player_name_entered(void* context, int ok, const std::wstring& name)
{
    // Only a confirmed entry with a context adds a profile.
    if (context && ok)
        static_cast<SG_WINDOW_PLAYERS*>(context)->add_profile(name);
}

bool SG_WINDOW_PLAYERS::add_profile(const std::wstring& name)
{
    // If creating the player fails, the list and the file stay untouched.
    if (!create_player(name))
        return false;
    fill_list();
    select_name(name);
    screen_hooks().save_players();
    return true;
}

void SG_WINDOW_PLAYERS::ask_delete(int row)
{
    if (!list)
        return;
    // The row is kept because the answer arrives later through on_delete_confirmed. The row's name
    // is read again at that point.
    pending_row = row;
    auto* question = dynamic_cast<SG_WINDOW_CONFIRM_EX*>(KIX_GF::fGetWindows()->open("Players_Confirm_Del"));
    if (!question)
        return;
    question->set_callback(&on_delete_confirmed, this);
    question->set_name(list->get_item(row));
}

void SG_WINDOW_PLAYERS::on_delete_confirmed(void* context, int yes)
{
    if (!context || !yes)
        return;
    auto* window = static_cast<SG_WINDOW_PLAYERS*>(context);
    // The selection is read before deleting, because delete_profile refills the list and moves the
    // selection to the current profile.
    const std::wstring selected = window->selected_name();
    const std::wstring doomed = window->list ? window->list->get_item(window->pending_row) : std::wstring();
    if (doomed.empty())
        return;
    window->delete_profile(doomed);
    // If the deleted name was selected, the first row becomes selected; otherwise the earlier
    // selection is restored.
    if (doomed == selected && window->list && window->list->get_item_count() > 0)
        window->list->selected = 0;
    else if (!selected.empty())
        window->select_name(selected);
}

void SG_WINDOW_PLAYERS::delete_profile(const std::wstring& name)
{
    fGetPlayers()->remove(name);
    fill_list();
    select_current();
    screen_hooks().save_players();
}

void SG_WINDOW_PLAYERS::choose_and_close()
{
    // The window closes first. With no selection, the hooks get a null profile.
    close();
    const std::wstring name = selected_name();
    gPlayer_Flumo* profile = name.empty() ? nullptr : fGetPlayers()->find(name);
    screen_hooks().apply_player_settings(profile);
}

}  // namespace game
