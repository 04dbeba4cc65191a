// The level scene's links into the windows of the menus' side while it
// runs: the shop's purchase, press upgrade and closing, and the close-up
// window's slide-out of the HUD and its hand-over to the finish window.
// They go back to their defaults with the scene, so that no window calls
// into a scene that is gone.
#include "game/play/scene_level.h"

#include "game/screens/hud_panel_press.h"
#include "game/screens/menu_links.h"
#include "game/screens/screen_hooks.h"

namespace game {

void CScene_Level::link_windows()
{
    gScreen_Hooks& hooks = screen_hooks();
    hooks.on_shop_purchase = [this](int item) { on_shop_purchase(item); };
    hooks.press_upgraded = [this] {
        if (auto* panel = bottom_window<HUD_PANEL_PRESS>("HUD_PRESS"))
            panel->set_upgraded(true);
    };
    hooks.close_shop = &CScene_Level::close_shop;
    gMenu_Links& links = fGetMenuLinks();
    links.hide_hud = [this] { hide_hud(); };
    links.close_up_finished = [this] {
        phase = SCENE_PHASE_FINISHED;
        show_finish_window();
    };
    linkedWindows = true;
}

void CScene_Level::unlink_windows()
{
    if (!linkedWindows)
        return;
    gScreen_Hooks defaults;
    defaults.reset();
    gScreen_Hooks& hooks = screen_hooks();
    hooks.on_shop_purchase = defaults.on_shop_purchase;
    hooks.press_upgraded = defaults.press_upgraded;
    hooks.close_shop = defaults.close_shop;
    gMenu_Links& links = fGetMenuLinks();
    links.hide_hud = nullptr;
    links.close_up_finished = nullptr;
    linkedWindows = false;
}

}  // namespace game
