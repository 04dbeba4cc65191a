// The game-wide variables: the level and world being played, the game clock,
// the logical screen size, the start-up state and the texts of game.xml.
//
// Plain variables, touched by the main thread only. The singleton accessors
// (fGetSounds, fGetConfig, ...) live beside their classes, not here.
#pragma once

#include <string>

namespace game {

class G_LOADER_SCREEN;

extern int g_current_level;           // 1 from the init hook
extern int g_current_world;           // 1 from the init hook
extern int g_current_player_number;   // used only by the archived profile store
extern int g_game_time_ms;            // game clock, advanced by the application
extern int g_screen_width;            // logical width: 1024, or 1366 on a wide full screen
extern int g_screen_height;           // logical height: 768
extern bool g_settings_full_screen;   // Settings.xml's full-screen wish
extern bool g_widescreen;             // the desktop is wider than 1.5 times its height
extern bool g_game_ready;             // set last by the init hook
extern bool g_loading_screen_active;  // the splash screen drives update and draw
extern G_LOADER_SCREEN* g_loading_screen;

// The texts of "xml game.xml", filled once at start-up.
extern std::wstring g_game_info_company;
extern std::wstring g_game_info_product;
extern std::wstring g_game_info_version;
extern std::wstring g_game_info_copyright;

std::wstring game_info_company();
std::wstring game_info_product();
std::wstring game_info_version();
std::wstring game_info_copyright();

}  // namespace game
