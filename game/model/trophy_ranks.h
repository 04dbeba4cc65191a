// The rank of a trophy as the trophies window shows it: the ranks reached
// by the trophy's statistic against its configured conditions, the next
// rank's target and reward, and the progress towards it.
//
// The three pack trophies read their first condition as a pack number (five
// levels to a pack), as the level's end awards them: their progress is the
// number of packs the profile has finished, capped at the target.
//
// Depends on the configuration and the profile; nothing here draws.
#pragma once

#include <string>

namespace game {

class gPlayer_Flumo;

// "trophy_" followed by the number: the front of every trophy key.
std::wstring trophy_key(const std::wstring& number);

struct gTrophy_Rank
{
    int ranks = 0;     // configured ranks, 0 to 3
    int reached = 0;   // R: leading conditions met
    int shown = 0;     // v: the next rank, or the top one when all are reached
    int target = 0;    // J: the condition of the shown rank
    int reward = 0;    // the reward of the shown rank
    int progress = 0;  // the value shown against the target
};

// Conditions c1..c3 (those past `ranks` unused) against the statistic.
gTrophy_Rank trophy_rank_of(int ranks, const int conditions[3], const int rewards[3], int statistic);
// Trophy t (1..18) of the profile, with the configuration's values.
gTrophy_Rank trophy_rank(const gPlayer_Flumo& profile, int trophy);

}  // namespace game
