// stat.txt: the statistics of the last finished level, written next to
// players.xml for whoever looks. Nothing in the game reads it back.
#include "game/model/player_flumo.h"

#include "framework/atomic_file.h"
#include "game/model/game_globals.h"
#include "game/model/players.h"
#include "game/model/save_folder.h"

#include <cstdio>

namespace game {

namespace {

void add_line(std::string& text, const char* format, int value)
{
    char line[128];
    std::snprintf(line, sizeof line, format, value);
    text += line;
}

}  // namespace

std::string gPlayer_Flumo::stat_text(int level, int completion_uses, int destruction_uses, int press_uses,
                                     int seconds) const
{
    // The report names the current player, which is the one who played.
    const gPlayer_Flumo* player = fGetPlayers()->current ? fGetPlayers()->current : this;
    std::string text = "\n\nPlayer: " + player->get_name_utf8() + "\n";
    add_line(text, "World: %i\n", g_current_world);
    // Six, not the pack size five: the report has always counted so.
    add_line(text, "Pack: %i\n", level / 6 + 1);
    add_line(text, "Level: %i\n", level);
    add_line(text, "Number of use of completion bonus: %i\n", completion_uses);
    add_line(text, "Number of use of destruction bonus: %i\n", destruction_uses);
    add_line(text, "Number of use of press: %i\n", press_uses);
    add_line(text, "Time of level completion: %i seconds\n", seconds);
    return text;
}

bool gPlayer_Flumo::write_stat_file_to(const std::string& folder, int level, int completion_uses, int destruction_uses,
                                       int press_uses, int seconds) const
{
    if (folder.empty())
        return false;
    std::string problem;
    return KIX_GF::write_file_atomically(
        folder + "stat.txt", stat_text(level, completion_uses, destruction_uses, press_uses, seconds), problem);
}

void gPlayer_Flumo::write_stat_file(int level, int completion_uses, int destruction_uses, int press_uses,
                                    int seconds) const
{
    write_stat_file_to(save_folder_path(), level, completion_uses, destruction_uses, press_uses, seconds);
}

}  // namespace game
