// game::SG_WINDOW_HELP ("Help"): the help page laid out in its description,
// opened over the pause window; its one button (1) closes it and nothing
// else. game::SG_WINDOW_LEVEL_SCORE: a window that closes itself as soon as
// it has opened and then runs its callback (not in the factory's table).
//
// Depends on G_WINDOW and the menu window habits.
#pragma once

#include "engine/core/callback.h"
#include "game/screens/menu_window.h"

namespace game {

class SG_WINDOW_HELP : public gMenu_Window
{
public:
    explicit SG_WINDOW_HELP(pugi::xml_node description) : gMenu_Window(description) {}
    void on_click(int id) override;
};

class SG_WINDOW_LEVEL_SCORE : public gMenu_Window
{
public:
    explicit SG_WINDOW_LEVEL_SCORE(pugi::xml_node description) : gMenu_Window(description) {}
    void on_open_begin() override {}
    void on_opened() override { close(); }
    void on_closed() override;
    void on_click(int) override {}

    KIX::KS_CALLBACK* on_closed_callback = nullptr;
};

}  // namespace game
