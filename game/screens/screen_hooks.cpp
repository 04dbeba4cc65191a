// The screens' hooks and their defaults: the application object, the
// start-up code's profile settings and the application's seams to the level
// scene and the menus.
#include "game/screens/screen_hooks.h"

#include "framework/window.h"
#include "framework/window_manager.h"
#include "game/app/application.h"
#include "game/app/scene_hooks.h"
#include "game/app/startup_files.h"

namespace game {

namespace {

CScene* level() { return fGetApplication()->level_scene(); }

// The level scene's own shop closing: the shop and its backdrop go, the
// level goes on.
void close_shop_and_resume()
{
    KIX_GF::fGetWindows()->close("Back");
    KIX_GF::fGetWindows()->close("WINDOW_SHOP");
    fGetApplication()->resume_level();
}

void refresh_hud_counters(int)
{
    if (CScene* scene = level(); scene && level_scene_hooks().refresh_hud_counters)
        level_scene_hooks().refresh_hud_counters(scene);
}

void refresh_main_panel_money()
{
    if (KIX_GF::G_WINDOW* panel = KIX_GF::fGetWindows()->find("WINDOW_MAIN_PANEL"))
        if (menu_hooks().main_panel_refresh_money)
            menu_hooks().main_panel_refresh_money(panel);
}

// Until the main panel offers its marker alone, its whole refresh shows the
// profile's new-trophy flag.
void refresh_main_panel()
{
    if (KIX_GF::G_WINDOW* panel = KIX_GF::fGetWindows()->find("WINDOW_MAIN_PANEL"))
        panel->on_refresh();
}

}  // namespace

void gScreen_Hooks::reset()
{
    level_running = [] { return level() != nullptr; };
    save_players = [] { fGetApplication()->save_players(); };
    apply_player_settings = &game::apply_player_settings;
    show_title = [] { fGetApplication()->show_title(); };
    on_shop_purchase = &refresh_hud_counters;
    press_upgraded = [] {};
    close_shop = &close_shop_and_resume;
    refresh_main_panel_money = &game::refresh_main_panel_money;
    show_new_trophy_marker = &refresh_main_panel;
}

gScreen_Hooks& screen_hooks()
{
    static gScreen_Hooks hooks = [] {
        gScreen_Hooks made;
        made.reset();
        return made;
    }();
    return hooks;
}

}  // namespace game
