// The file players.xml that holds every player profile: where it lies in a
// save folder, reading it so that a damaged file is kept aside rather than
// half used, and writing it atomically.
//
// Depends on pugixml, the engine's file system and atomic_file.h. Knows
// nothing of what a profile element holds: gPlayers_List and the profile
// classes fill and read the document.
#pragma once

#include <string>

#include <pugixml.hpp>

namespace KIX_GF {

inline constexpr const char* PLAYERS_FILE_NAME = "players.xml";
// A damaged players.xml is renamed to players.xml.bad (or .bad.2, ...).
inline constexpr const char* PLAYERS_FILE_ASIDE_SUFFIX = ".bad";

// Results of read_players_file.
inline constexpr int PLAYERS_READ_MISSING = 0;       // no file: a first run
inline constexpr int PLAYERS_READ_OK = 1;            // doc holds the file
inline constexpr int PLAYERS_READ_SET_ASIDE = -1;    // damaged, renamed aside
inline constexpr int PLAYERS_READ_BROKEN_KEPT = -2;  // damaged, could not be moved

// folder + "players.xml", with a separator put between when folder lacks
// one; "" for an empty folder (no save folder is known).
std::string players_file_path(const std::string& folder);

// Parses the file into doc. A file that does not parse whole, or has no root
// element, is renamed aside and doc is left empty; report then says what
// happened and where the file went. Temporary files of a save that was
// killed before it finished are removed first.
int read_players_file(const std::string& path, pugi::xml_document& doc, std::string& report);

// Makes the folder when missing and writes doc to players.xml in it: UTF-8
// with a byte-order mark, the XML declaration, one tab per level. The old
// file stays whole unless the new one was written completely.
bool write_players_file(const std::string& folder, const pugi::xml_document& doc, std::string& report);

}  // namespace KIX_GF
