// What the level scene hands to the windows of the menus' side: the pack of
// the close-up and its clock, and a copy of the results for the finish
// window. Each checks the window's class and does nothing for another.
#include "game/play/scene_level.h"

#include "game/screens/close_up_window.h"
#include "game/screens/finish_panel.h"

namespace game {

void CScene_Level::prepare_close_up(KIX_GF::G_WINDOW* window, int pack)
{
    if (auto* close_up = dynamic_cast<CLOSE_UP_WINDOW*>(window))
        close_up->pack = pack;
}

void CScene_Level::advance_close_up(KIX_GF::G_WINDOW* window, int now_ms)
{
    if (auto* close_up = dynamic_cast<CLOSE_UP_WINDOW*>(window))
        close_up->update(now_ms);
}

// A copy, so the panel never points into a scene that may be gone.
void CScene_Level::hand_results(KIX_GF::G_WINDOW* finish) const
{
    if (auto* panel = dynamic_cast<SG_FINISH_PANEL*>(finish))
        panel->set_results(results);
}

}  // namespace game
