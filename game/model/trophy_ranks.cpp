// Trophy ranks from the statistics and the configuration.
#include "game/model/trophy_ranks.h"

#include <algorithm>

#include "game/model/config.h"
#include "game/model/level_statistics.h"
#include "game/model/player_flumo.h"

namespace game {

// The front of every trophy key, for example "trophy_4".
std::wstring trophy_key(const std::wstring& number) { return L"trophy_" + number; }

gTrophy_Rank trophy_rank_of(int ranks, const int conditions[3], const int rewards[3], int statistic)
{
    gTrophy_Rank rank;
    // More than three ranks are outside what the window holds.
    rank.ranks = std::clamp(ranks, 0, 3);
    // Counts the leading conditions met and stops at the first unmet one. Example: conditions {5,
    // 10, 20} with statistic 12 give reached 2, shown 3 and target 20.
    while (rank.reached < rank.ranks && conditions[rank.reached] <= statistic)
        ++rank.reached;
    rank.shown = std::min(rank.reached + 1, rank.ranks);
    // With no ranks, shown stays 0 and target and reward stay 0.
    if (rank.shown >= 1) {
        rank.target = conditions[rank.shown - 1];
        rank.reward = rewards[rank.shown - 1];
    }
    rank.progress = statistic;
    return rank;
}

gTrophy_Rank trophy_rank(const gPlayer_Flumo& profile, int trophy)
{
    if (trophy < 1 || trophy > TROPHY_COUNT)
        return {};
    const gConfig& config = *fGetConfig();
    const std::wstring front = trophy_key(std::to_wstring(trophy));
    int conditions[3] = {};
    int rewards[3] = {};
    for (int r = 1; r <= 3; ++r) {
        conditions[r - 1] = gLevel_Statistics::condition(trophy, r);
        // The conditions come from the statistics rules, and only the rewards come from
        // configuration keys such as "trophy_4_rank2_reward".
        rewards[r - 1] = config.get_int_w(front + L"_rank" + std::to_wstring(r) + L"_reward");
    }
    const int statistic = profile.trophy_stats[static_cast<size_t>(trophy - 1)];
    gTrophy_Rank rank = trophy_rank_of(gLevel_Statistics::rank_count(trophy), conditions, rewards, statistic);
    if (trophy <= TROPHY_PACK_3 && rank.ranks >= 1) {
        // The last level reached is taken as not yet finished. Example: 11 levels reached with
        // five to a pack gives 10/5 = 2 packs.
        const int packs = std::max(0, profile.reached_levels() - 1) / LEVELS_PER_PACK;
        rank.progress = std::min(packs, rank.target);
        // Packs can only raise the first rank; the shown rank, target and reward are then read
        // again for the new reached.
        if (packs >= rank.target && rank.reached < 1)
            rank.reached = 1;
        rank.shown = std::min(rank.reached + 1, rank.ranks);
        rank.target = conditions[rank.shown - 1];
        rank.reward = rewards[rank.shown - 1];
    }
    return rank;
}

}  // namespace game
