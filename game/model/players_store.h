// game::gPlayersStore: an older, self-contained store of up to eight
// numbered players, kept in its own players.xml (a format of its own) under
// the per-user folder's "Olvane/Flumo/Saves", with its own statistics
// report. The game's profiles live in gPlayer_Flumo and gPlayers_List; this
// store is offered for tools and older saves, and nothing in the game makes
// one. The file is written atomically and a file that does not parse is kept
// aside (players.xml.bad), never read in part nor overwritten.
// Depends on pugixml, the engine's file system, the framework's atomic file
// and players-file helpers, the configuration (starting bonuses) and
// g_current_player_number.
#pragma once

#include <map>
#include <string>

#include <pugixml.hpp>

#include "game/model/stored_player.h"

namespace game {

inline constexpr int STORED_PLAYERS_MAX = 8;
inline constexpr int STORED_TROPHIES = 18;
inline constexpr int STORED_GOODS = 18;

class gPlayersStore
{
public:
    // Registers itself in g_players_store, then init.
    gPlayersStore();
    ~gPlayersStore();
    gPlayersStore(const gPlayersStore&) = delete;
    gPlayersStore& operator=(const gPlayersStore&) = delete;

    // The folders (per-user folder + "/Olvane/Flumo", its "Saves" and
    // "Statistics"); a first run gets player 1 and a saved file. False, with
    // the store left without a folder (it then neither loads nor saves), when
    // the system gives no per-user folder or it cannot be made.
    bool init();

    // A new player under number n (1 to 8 only), replacing one of that
    // number; count covers the numbers in use.
    void add_player(int n);
    // Writes players.xml atomically; false (the old file whole) on failure.
    bool save();
    // Reads players.xml; a missing file gives no players, a damaged one is
    // renamed aside and gives no players. Of a file that parses, players
    // are read in order until the first whose number is past the count (at
    // most eight); a repeated number replaces the earlier player, and a
    // number below 1 is read under that number though save writes only 1 to
    // the count. When any player is left unread, replaced or below 1, the
    // file is first copied aside (players.xml.bad).
    bool load();

    gStoredPlayer* player(int n) const;
    // For the player numbered g_current_player_number, when there is one.
    // Sums stop at the type's limits instead of wrapping.
    void add_money(unsigned value);
    void add_score(int value);
    void set_trophy(int trophy, int value);
    int get_trophy(int trophy) const;

    // Replaces Statistics/stat.txt; nothing when it cannot be opened.
    void write_stat_file(int pack, int level, int completion_uses, int destruction_uses, int press_uses,
                         int seconds) const;

    int get_count() const { return count; }
    const std::string& get_folder() const { return folder; }
    std::string file_path() const;
    // What the last load or save had to say (a damaged file, a failed write).
    const std::string& last_report() const { return report; }

    pugi::xml_document document;
    std::map<int, gStoredPlayer*> players;  // owned
    int count = 0;
    std::string folder;

private:
    void clear_players();
    gStoredPlayer* current() const;
    void read_player(const pugi::xml_node& node, int number);
    void keep_copy(int unread, int replaced, int unsaved);

    std::string report;
};

// The one store, while it exists.
extern gPlayersStore* g_players_store;

}  // namespace game
