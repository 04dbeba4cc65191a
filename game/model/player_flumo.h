// gPlayer_Flumo: the game's player profile: the framework's name and
// settings plus the player's progress: money, score, bonus stock, comic and
// tutorial state, the 18 trophy statistics, the shop levels bought, the
// trophies not yet looked at, and one gLevel_Progress per level. Answers the
// progress questions of the menus (levels reached, worlds open, stars),
// reads and writes its `player` element of players.xml and writes the
// statistics report stat.txt.
//
// Depends on the framework profile, gLevel_Progress, the configuration (bonus
// maxima), the game-wide current level and world, the save folder and the
// sound library (the trophy sound). The file itself is the players
// registry's (players.h); the rules that change the progress are the level
// scene's and the shop's.
#pragma once

#include "framework/player.h"
#include "game/model/level_progress.h"

#include <array>
#include <map>
#include <memory>
#include <string>

namespace game {

inline constexpr int LEVEL_COUNT = 45;
inline constexpr int LEVELS_PER_WORLD = 15;
inline constexpr int LEVELS_PER_PACK = 5;
inline constexpr int TROPHY_COUNT = 18;
inline constexpr int SHOP_ITEM_COUNT = 16;

// Trophy numbers, which are also the numbers of their statistics.
enum
{
    TROPHY_PACK_1 = 1,
    TROPHY_PACK_2,
    TROPHY_PACK_3,
    TROPHY_DESTRUCTIONS_USED,
    TROPHY_COMPLETIONS_USED,
    TROPHY_PIPES_CRUSHED,
    TROPHY_TOTAL_SCORE,
    TROPHY_PIPES_PLACED,
    TROPHY_TOTAL_STARS,
    TROPHY_THREE_STAR_LEVELS,
    TROPHY_BONUS_LEVELS,
    TROPHY_SPECIAL_REWARDS,
    TROPHY_LONGEST_FLOW,
    TROPHY_TWO_STAR_LEVELS,
    TROPHY_PURCHASES,
    TROPHY_BONUSES_IN_LEVEL,
    TROPHY_CELLS_DESTROYED,
    TROPHY_PRESS_LEVELS,
};

class gPlayer_Flumo : public KIX_GF::gPlayer
{
public:
    // Every constructor but the copy ends with reset_progress.
    gPlayer_Flumo();
    explicit gPlayer_Flumo(const std::wstring& name);
    // Name and settings by the framework's load; progress reset.
    explicit gPlayer_Flumo(const pugi::xml_node& element);
    // Settings, money, score, bonus stock, statistics, comics and tutorial
    // state only: shop levels and new-trophy flags are zero and there are no
    // level records. The options window keeps one to undo its changes.
    gPlayer_Flumo(const gPlayer_Flumo& other);
    gPlayer_Flumo& operator=(const gPlayer_Flumo&) = delete;
    ~gPlayer_Flumo() override;

    // players.xml: load replaces the framework's reader; save_profile writes
    // the whole element, framework attributes first.
    void load(const pugi::xml_node& element) override;
    virtual void save_profile(pugi::xml_node element) const;
    void reserved_hook1() override {}
    void reserved_hook2() override {}

    // Progress
    void reset_progress();
    // Stores the result of the level g_current_level, unlocks the next level
    // and returns the new profile score (the sum over the reached levels).
    int record_level_result(int level_score, int level_stars, bool bonuses_flag, bool press_flag);
    void add_collected_coin(int x, int y);
    // Plays the trophy sound and marks trophy t (1..18) as not yet seen.
    void flag_new_trophy(int t);
    bool has_new_trophies() const;
    void clear_new_trophies();
    bool is_new_trophy(int t) const;

    // Queries; levels and worlds are numbered from 1.
    int reached_levels() const;
    bool is_world_open(int w) const;
    int world_count() const;
    bool is_level_locked(int n) const;
    int level_score(int n) const;
    int level_stars(int n) const;
    gLevel_Progress* level_record(int n) const;
    gLevel_Progress* current_level_record() const;
    int level_record_count() const { return static_cast<int>(levels.size()); }
    int total_score() const;
    int total_stars() const;
    int count_two_star_levels() const;
    int count_three_star_levels() const;
    // Levels with a recorded result in which every result used bonuses (the
    // press): a level only just unlocked has no result and does not count.
    int count_bonuses_used() const;
    int count_press_used() const;
    int world_stars(int w) const;
    int world_progress(int w) const;
    int reached_pack() const;
    bool is_first_start();

    // stat.txt in the save folder (nothing happens without one).
    void write_stat_file(int level, int completion_uses, int destruction_uses, int press_uses, int seconds) const;
    // The same into the folder given (ending with a separator); false when
    // it could not be written.
    bool write_stat_file_to(const std::string& folder, int level, int completion_uses, int destruction_uses,
                            int press_uses, int seconds) const;
    std::string stat_text(int level, int completion_uses, int destruction_uses, int press_uses, int seconds) const;

    // Plain fields that the callers read and write directly.
    int money = 0;
    int score = 0;
    int completion_bonuses = 0;
    int destruction_bonuses = 0;
    int last_comics_showed = 0;
    bool tutorial_completed = false;
    std::array<int, TROPHY_COUNT> trophy_stats{};    // [t - 1]: statistic of trophy t
    std::array<int, SHOP_ITEM_COUNT> shop_levels{};  // [i - 1]: level bought of shop item i

private:
    template <class F>
    int count_reached(F rule) const;

    std::array<int, TROPHY_COUNT> new_trophies{};  // [t - 1]: 1 while trophy t is unseen
    std::map<int, std::unique_ptr<gLevel_Progress>> levels;
    bool first_start = false;
};

}  // namespace game
