// The per-user save folder: the user's data folder ($XDG_DATA_HOME, else
// ~/.local/share), then the company and the product names of game.xml. It
// holds Settings.xml, players.xml and stat.txt.
//
// The two names come from a data file, so each must be one plain folder
// name: no separator, no "..", no control character, not empty. Without a
// usable folder the game still runs, and save_folder_problem says why its
// progress cannot be saved.
//
// Depends on the engine's file system and the game.xml texts of
// game_globals.h. Makes the folder only when asked to.
#pragma once

#include <string>

namespace game {

struct gSave_Folder
{
    std::string path;     // ends with "/"; empty when there is no usable folder
    std::string problem;  // why path is empty; empty when it is not
};

// Why a company or product text cannot name a folder, or null when it can.
const char* save_folder_part_problem(const std::wstring& part);

// The folder under data_folder (which must be an absolute path) for these
// names; the names become UTF-8. With make_it the folder and its missing
// parents are created, and a folder that cannot be made is not usable.
gSave_Folder save_folder_for(const char* data_folder, const std::wstring& company, const std::wstring& product,
                             bool make_it);

// The game's own folder from the user's data folder and game.xml's texts.
gSave_Folder save_folder(bool make_it);
// save_folder(false).path: "" when the game cannot save.
std::string save_folder_path();

}  // namespace game
