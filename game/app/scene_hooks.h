// The seams through which the application reaches the level scene and the
// menu windows without knowing their classes: the level scene's module and
// the menus' module each register a small table of plain functions from a
// static initialiser. The application builds and runs with either missing:
// a missing function turns its call into nothing (and a missing scene maker
// makes start_level start nothing).
//
// Depends on CScene and G_WINDOW only. Holds no state beyond the two tables.
#pragma once

class CScene;

namespace KIX_GF {
class G_WINDOW;
}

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

// The one table of each; a module fills in its own fields from a static
// initialiser, e.g. `level_scene_hooks().make = &make_level_scene;`.
gLevel_Scene_Hooks& level_scene_hooks();
gMenu_Hooks& menu_hooks();

}  // namespace game
