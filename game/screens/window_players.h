// game::SG_WINDOW_PLAYERS ("Players"): the profiles of the players registry,
// one name a row, a delete button beside each filled row and the
// new-profile button in the first empty one (at most 8 profiles are made
// here). New names come from "Players_EditBox", which refuses names in use;
// a deletion is asked in "Players_Confirm_Del" with the row's name. Adding
// and deleting write the players file at once; the close button makes the
// selected profile the current one, and the title shows again when the
// window has closed.
//
// Depends on the menu window habits, the list box and buttons, the input
// state's pointer, the players registry, the framework's edit box, the
// named confirmation and the screens' hooks (profile settings, saving, the
// title).
#pragma once

#include <map>
#include <string>

#include "game/screens/menu_window.h"

namespace KIX {
class KC_GUI_LISTBOX;
class KC_GUI_BUTTON5;
}  // namespace KIX

namespace game {

inline constexpr int PLAYERS_LIST = 4;
inline constexpr int PLAYERS_NEW = 5;
inline constexpr int PLAYERS_CHOOSE = 8;
inline constexpr int PLAYERS_DELETE_FIRST = 11;  // row 1; row n is 10 + n
inline constexpr int PLAYERS_ROWS = 8;

class SG_WINDOW_PLAYERS : public gMenu_Window
{
public:
    explicit SG_WINDOW_PLAYERS(pugi::xml_node description);
    ~SG_WINDOW_PLAYERS() override;

    void on_open_started() override;
    void on_closed() override;
    void on_click(int id) override;

    void find_controls();
    void layout_rows();
    void fill_list();
    void select_current();
    bool select_name(const std::wstring& name);
    void ask_new_profile();
    void ask_delete(int row);
    void choose_and_close();
    void delete_profile(const std::wstring& name);
    bool add_profile(const std::wstring& name);
    std::wstring selected_name() const;

    static void on_player_name_entered(void* context, int ok, const std::wstring& name);
    static bool is_unused_player_name(void* context, const std::wstring& name);
    static void on_delete_confirmed(void* context, int yes);

    int pending_row = 0;
    KIX::KC_GUI_LISTBOX* list = nullptr;
    KIX::KC_GUI_BUTTON5* new_button = nullptr;
    std::map<int, KIX::KC_GUI_BUTTON5*> delete_buttons;

private:
    // The id the pointer's place gives a click: the new-profile or a delete
    // button lying over the list, else the id as reported.
    int resolve_by_pointer(int id) const;
};

}  // namespace game
