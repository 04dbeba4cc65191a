// game::SG_WINDOW_TROPHIES ("WINDOW_TROPHIES"): page 4 of the main panel.
// The 18 trophies on three pages of six, each with the cup of the rank
// reached, pips for the ranks, its description filled with the next target
// and, while a rank remains, that rank's reward and the progress towards
// it. Opening it clears the profile's new-trophy flags.
//
// Depends on the trophy ranks, the menu window habits and the players
// registry. The main panel opens and closes it.
#pragma once

#include "game/screens/menu_window.h"

namespace game {

class gPlayer_Flumo;

class SG_WINDOW_TROPHIES : public gMenu_Window
{
public:
    explicit SG_WINDOW_TROPHIES(pugi::xml_node description) : gMenu_Window(description) {}

    void on_open_begin() override;
    void on_closed() override {}
    void on_click(int id) override;
    // The application's refresh of every window (a new profile, the
    // developer's money key).
    void on_refresh() override { refresh(); }

    void refresh();

    int page = 1;
    int page_count = 3;

private:
    void refresh_trophy(const gPlayer_Flumo& profile, int trophy);
};

}  // namespace game
