// game::gStoredPlayer: one player of the archived profile store
// (players_store.h): name, money, score, bonuses, volumes, display wishes,
// trophy values and shop goods. A plain record.
#pragma once

#include <map>
#include <string>

namespace game {

struct gStoredPlayer
{
    std::wstring name;
    unsigned money = 0;
    int score = 0;
    int completion_bonuses = 0;
    int destruction_bonuses = 0;
    float sound_volume = 0.0f;  // gain 0 to 1
    float music_volume = 0.0f;  // gain 0 to 1
    bool is_fullscreen = false;
    bool is_custom_cursor = false;
    std::map<int, int> trophies;  // trophy 1 to 18 -> value
    std::map<int, int> goods;     // item 1 to 18 -> value
};

}  // namespace game
