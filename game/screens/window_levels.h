// SG_WINDOW_LEVELS ("WINDOW_LEVELS"): page 2 of the main panel. The fifteen
// levels of the current world with their numbers and stars (locked ones
// shown by their locked look), the marks of the world's three packs, a
// band along the top that opens the world's comic pages, and the start of
// the level the player clicks.
//
// Depends on the current profile, the game-wide current world and level,
// the mouse position, the global window manager and the menu links (start
// the level, sounds).
#pragma once

#include "framework/window.h"

namespace game {

class SG_WINDOW_LEVELS : public KIX_GF::G_WINDOW
{
public:
    explicit SG_WINDOW_LEVELS(pugi::xml_node description) : G_WINDOW(description) {}

    KIX::KS_GUI_EVENT* on_key_down(int code) override;
    void on_open_begin() override;
    void on_opened() override;
    void on_closed() override;
    void on_click(int id) override;

    void refresh();

    int clicked_id = 0;
    bool comics_request = false;
};

// How many of world w's fifteen levels are playable with r levels reached:
// 0 for a world not yet reached, never more than 15.
int playable_levels_in_world(int reached, int world);
// Packs whose first level is unlocked with r levels reached.
int open_packs(int reached);

}  // namespace game
