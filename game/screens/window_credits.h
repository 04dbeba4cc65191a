// SG_WINDOW_CREDITS ("Credits"): shows who made the game; its one button (1)
// closes it once it is fully open.
//
// Depends on the global window manager and the menu links (sounds).
#pragma once

#include "framework/window.h"

namespace game {

class SG_WINDOW_CREDITS : public KIX_GF::G_WINDOW
{
public:
    explicit SG_WINDOW_CREDITS(pugi::xml_node description) : G_WINDOW(description) {}

    void on_click(int id) override;
};

}  // namespace game
