// The game's start-up files and display settings: "xml game.xml" (the four
// texts that also name the save folder), the per-user Settings.xml (copied
// from the default on the first run; its full-screen wish holds until a
// profile exists), the extra packs of "xml resource_list.xml", the logical
// screen size (1024 x 768, or 1366 x 768 on a wide desktop in full screen)
// and a profile's display mode, cursor and volumes.
//
// Depends on the repository, the file system, the game service, the window
// and sound libraries, the save folder and the application. Main thread only.
#pragma once

#include <string>
#include <vector>

namespace game {

class gPlayer_Flumo;

// Loads the configuration, the game description and Settings.xml; false
// (and nothing after the configuration) without the game description.
bool game_info_load(const char* resource_name);
// The Settings.xml rules: copy the default when nothing is at path, then
// read the full-screen wish and decide the logical size.
void settings_load(const std::string& path);
// A profile's display mode, cursor and volumes, or the defaults for none;
// also makes the profile the registry's current one.
void apply_player_settings(gPlayer_Flumo* profile);
// The splash screen's hand-over: the title and its music.
void enter_title_screen();

// Registers the packs named by the list's entries; false without the list.
bool resource_list_load(const char* resource_name);
// Removes every pack the last list registered, in order.
void resource_list_unload();
// The packs registered by the last list, in file order.
const std::vector<std::string>& resource_list_names();

// The default Settings.xml under the data root.
inline constexpr const char* DEFAULT_SETTINGS_PATH = "xml/Settings.xml";

}  // namespace game
