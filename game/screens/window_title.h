// SG_WINDOW_TITLE ("Title"): the menu after the loading pictures, with Play
// (1), Options (2), Players (3) and Exit (5), the current player's name
// (label 10) and a picture (image 6). It makes sure a profile exists before
// anything is played: without one it asks for the first player's name in
// "Players_EditBox", and a profile that has never seen the opening comic is
// sent to "WINDOW_COMICS1" before the main panel.
//
// Depends on the global window manager, the players registry, the start-up
// files (create_player, apply_player_settings) and the application (saving
// the players). The title acts on a click at once; it does not wait for its
// own close.
#pragma once

#include <string>

#include "framework/window.h"

namespace game {

class SG_WINDOW_TITLE : public KIX_GF::G_WINDOW
{
public:
    explicit SG_WINDOW_TITLE(pugi::xml_node description) : G_WINDOW(description) {}

    void on_open_begin() override;
    void on_open_started() override {}
    void on_close_started() override;
    void on_click(int id) override;

    void show_player_name();
    void play();
    void open_options();
    void ask_exit();
    // Asks for the first player's name when there is no current profile;
    // `context` (the title) is handed to the name box's callbacks.
    void request_first_player(KIX_GF::G_WINDOW* context);
};

// The name box's result and validator, and the exit question's answer; the
// context is the title window (null does nothing).
void on_new_player_entered(void* context, int ok, const std::wstring& name);
bool is_new_player_name(void* context, const std::wstring& name);
void on_exit_confirmed(void* context, int yes);

}  // namespace game
