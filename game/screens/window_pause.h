// SG_WINDOW_PAUSE ("WINDOW_PAUSE"): shown over a paused level. Restart (1),
// options (2), help (3), leave to the level select (4) and resume (5); the
// leaving buttons act when the window's close has finished.
//
// Depends on the global window manager (options, help) and the menu links
// (resume, restart, leave, sounds).
#pragma once

#include "framework/window.h"

namespace game {

class SG_WINDOW_PAUSE : public KIX_GF::G_WINDOW
{
public:
    explicit SG_WINDOW_PAUSE(pugi::xml_node description) : G_WINDOW(description) {}

    void on_open_begin() override;
    void on_closed() override;
    void on_click(int id) override;

    int clicked_id = 0;
};

}  // namespace game
