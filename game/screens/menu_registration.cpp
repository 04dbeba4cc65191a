// Hands the application the menu windows' operations it asks for by name
// (the main panel's pages and money, the refreshes of the worlds and levels
// pages, the comics opened from the title), and points the menu links at
// the application object. Filled from static initialisers; tests replace
// the links with fakes.
#include "game/app/application.h"
#include "game/app/scene_hooks.h"
#include "game/screens/comics_window.h"
#include "game/screens/main_panel.h"
#include "game/screens/menu_links.h"
#include "game/screens/save_notice.h"
#include "game/screens/screen_hooks.h"
#include "game/screens/window_confirm_ex.h"
#include "game/screens/window_controls.h"
#include "game/screens/window_levels.h"
#include "game/screens/window_title.h"
#include "game/screens/window_worlds.h"

namespace game {

namespace {

template <class WINDOW>
WINDOW* as(KIX_GF::G_WINDOW* window)
{
    return dynamic_cast<WINDOW*>(window);
}

void show_page(KIX_GF::G_WINDOW* panel, int page)
{
    if (auto* main = as<SG_MAIN_PANEL>(panel))
        main->show_page(page);
}

void refresh_money(KIX_GF::G_WINDOW* panel)
{
    if (auto* main = as<SG_MAIN_PANEL>(panel))
        main->refresh_money();
    else if (panel)
        panel->on_refresh();  // a window of another class refreshes its own way
}

void refresh_worlds(KIX_GF::G_WINDOW* window)
{
    if (auto* worlds = as<SG_WINDOW_WORLDS>(window))
        worlds->refresh();
    else if (window)
        window->on_refresh();
}

void refresh_levels(KIX_GF::G_WINDOW* window)
{
    if (auto* levels = as<SG_WINDOW_LEVELS>(window))
        levels->refresh();
    else if (window)
        window->on_refresh();
}

void comics_from_title(KIX_GF::G_WINDOW* window)
{
    if (auto* comics = as<COMICS_WINDOW>(window))
        comics->from_title = true;
}

void level_refused_set_name(KIX_GF::G_WINDOW* window, const std::wstring& level)
{
    if (auto* message = as<SG_WINDOW_CONFIRM_EX>(window))
        message->set_name(level);
}

void title_request_first_player(KIX_GF::G_WINDOW* window)
{
    if (auto* title = as<SG_WINDOW_TITLE>(window))
        title->request_first_player(title);
}

const bool kRegistered = [] {
    gMenu_Hooks& hooks = menu_hooks();
    gApp_Window_Hooks& app_windows = app_window_hooks();
    app_windows.level_refused_set_name = &level_refused_set_name;
    app_windows.title_request_first_player = &title_request_first_player;
    app_windows.open_save_notice = &open_save_notice;
    hooks.main_panel_show_page = &show_page;
    hooks.main_panel_refresh_money = &refresh_money;
    hooks.worlds_refresh = &refresh_worlds;
    hooks.levels_refresh = &refresh_levels;
    hooks.comics_opened_from_title = &comics_from_title;
    // The shop and trophies reach the main panel through their own hooks.
    gScreen_Hooks& screens = screen_hooks();
    screens.refresh_main_panel_money = [] {
        if (auto* panel = find_window_as<SG_MAIN_PANEL>("WINDOW_MAIN_PANEL"))
            panel->refresh_money();
    };
    screens.show_new_trophy_marker = [] {
        if (auto* panel = find_window_as<SG_MAIN_PANEL>("WINDOW_MAIN_PANEL"))
            panel->show_new_trophy_marker();
    };
    return true;
}();

}  // namespace

void link_menus_to_application(gMenu_Links& links)
{
    links.start_level = [] { fGetApplication()->start_level(); };
    links.next_level = [] { fGetApplication()->next_level(); };
    links.restart_level = [] { fGetApplication()->restart_level(); };
    links.resume_level = [] { fGetApplication()->resume_level(); };
    links.leave_to_level_select = [] { fGetApplication()->leave_to_level_select(); };
    links.leave_level = [](bool comics) { fGetApplication()->leave_level(comics); };
    links.show_title = [] { fGetApplication()->show_title(); };
}

}  // namespace game
