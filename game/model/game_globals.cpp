/*
 * Defines the game-wide variables with their start-up values: a 1024 by 768 logical screen, full
 * screen wished, splash screen active and nothing ready yet. The game.xml texts start empty, and
 * each accessor returns a copy of its text.
 */
#include "game/model/game_globals.h"

namespace game {

int g_current_level = 0;
int g_current_world = 0;
int g_current_player_number = 0;
int g_game_time_ms = 0;
int g_screen_width = 1024;
int g_screen_height = 768;
bool g_settings_full_screen = true;
bool g_widescreen = false;
bool g_game_ready = false;
bool g_loading_screen_active = true;
G_LOADER_SCREEN* g_loading_screen = nullptr;

std::wstring g_game_info_company;
std::wstring g_game_info_product;
std::wstring g_game_info_version;
std::wstring g_game_info_copyright;

std::wstring game_info_company() { return g_game_info_company; }
std::wstring game_info_product() { return g_game_info_product; }
std::wstring game_info_version() { return g_game_info_version; }
std::wstring game_info_copyright() { return g_game_info_copyright; }

}  // namespace game
