// The seams through which the application reaches the level scene and the
// menu windows without knowing their classes: the level scene's module and
// the menus' module each register a small table of plain functions from a
// static initialiser. The application builds and runs with either missing:
// a missing function turns its call into nothing (and a missing scene maker
// makes start_level start nothing).
//
// Depends on CScene, G_WINDOW and gWindowManager only. Holds no state beyond
// the three tables.
#pragma once

class CScene;

#include <string>

namespace KIX_GF {
class G_WINDOW;
class gWindowManager;
}  // namespace KIX_GF

namespace game {

// What the application asks of the level scene beyond CScene.
struct gLevel_Scene_Hooks
{
    CScene* (*make)() = nullptr;  // a new level scene (not yet initialised)
    void (*pause)(CScene* scene) = nullptr;
    void (*resume)(CScene* scene) = nullptr;
    void (*close_hud_windows)(CScene* scene) = nullptr;
    void (*refresh_hud_counters)(CScene* scene) = nullptr;
    void (*open_pause_window)(CScene* scene) = nullptr;
    void (*on_screen_width_changed)(CScene* scene, int old_width) = nullptr;
};

// What the application asks of the menu windows. The window handed in is
// the one found by name; each function checks its class itself. A refresh
// without a registered function falls back to the window's on_refresh.
struct gMenu_Hooks
{
    void (*main_panel_show_page)(KIX_GF::G_WINDOW* panel, int page) = nullptr;
    void (*main_panel_refresh_money)(KIX_GF::G_WINDOW* panel) = nullptr;
    void (*worlds_refresh)(KIX_GF::G_WINDOW* worlds) = nullptr;
    void (*levels_refresh)(KIX_GF::G_WINDOW* levels) = nullptr;
    void (*shop_refresh)(KIX_GF::G_WINDOW* shop) = nullptr;
    // Marks "WINDOW_COMICS1" as opened from the title, so that closing it
    // leads to the main panel's worlds page.
    void (*comics_opened_from_title)(KIX_GF::G_WINDOW* comics) = nullptr;
};

// What the application asks of the windows it opens itself: the refused
// level's message, the title and the save notice. Apart from gMenu_Hooks,
// which tests replace with fakes, so that these keep their real windows.
struct gApp_Window_Hooks
{
    // Names the refused level in the "Level_Refused" message.
    void (*level_refused_set_name)(KIX_GF::G_WINDOW* message, const std::wstring& level) = nullptr;
    // The title asks for a first player when there is none.
    void (*title_request_first_player)(KIX_GF::G_WINDOW* title) = nullptr;
    // Opens the notice that nothing will be saved when `problem` is not
    // empty; false when nothing opened.
    bool (*open_save_notice)(KIX_GF::gWindowManager& windows, const std::string& problem) = nullptr;
};

// The one table of each; a module fills in its own fields from a static
// initialiser, e.g. `level_scene_hooks().make = &make_level_scene;`.
gLevel_Scene_Hooks& level_scene_hooks();
gMenu_Hooks& menu_hooks();
gApp_Window_Hooks& app_window_hooks();

}  // namespace game
