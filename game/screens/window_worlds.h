// SG_WINDOW_WORLDS ("WINDOW_WORLDS"): page 1 of the main panel. One button
// per world, open or locked by the player's progress, with up to three
// progress marks each; choosing a world sets the current world, starts its
// music and turns the main panel to the levels page.
//
// Depends on the current profile, the global window manager and the menu
// links (sounds). Keeps no state: the chosen world is g_current_world.
#pragma once

#include "framework/window.h"

namespace game {

class SG_WINDOW_WORLDS : public KIX_GF::G_WINDOW
{
public:
    explicit SG_WINDOW_WORLDS(pugi::xml_node description) : G_WINDOW(description) {}

    void on_open_begin() override;
    void on_closed() override;
    void on_click(int id) override;

    void refresh();
    // Consecutive world buttons from id 1 (at most 9).
    int count_world_buttons() const;
};

}  // namespace game
