// The game's player profile: construction, progress updates and the
// progress questions of the menus.
#include "game/model/player_flumo.h"

#include "game/model/config.h"
#include "game/model/game_globals.h"
#include "game/model/model_hooks.h"
#include "game/model/unlock_switch.h"

#include <algorithm>
#include <climits>

namespace game {

namespace {

// Scores and stars come from a file a player can edit: a sum past the int
// range stops at its end instead of wrapping.
int clamp_to_int(long long sum) { return static_cast<int>(std::clamp<long long>(sum, INT_MIN, INT_MAX)); }

}  // namespace

// Nothing is read here: reset_progress gives the new profile one record per level, with only level
// 1 opened.
gPlayer_Flumo::gPlayer_Flumo() { reset_progress(); }

gPlayer_Flumo::gPlayer_Flumo(const std::wstring& name) : gPlayer(name) { reset_progress(); }

// The qualified call reads only the framework's name and settings. This class's own load, which
// also fills progress, is not used, because reset_progress follows and would wipe that progress
// anyway.
gPlayer_Flumo::gPlayer_Flumo(const pugi::xml_node& element)
{
    gPlayer::load(element);
    reset_progress();
}

gPlayer_Flumo::gPlayer_Flumo(const gPlayer_Flumo& other)
    : gPlayer(other), money(other.money), score(other.score), completion_bonuses(other.completion_bonuses),
      destruction_bonuses(other.destruction_bonuses), last_comics_showed(other.last_comics_showed),
      tutorial_completed(other.tutorial_completed), trophy_stats(other.trophy_stats)
{}

gPlayer_Flumo::~gPlayer_Flumo() = default;

void gPlayer_Flumo::reset_progress()
{
    money = 0;
    score = 0;
    // A fresh profile starts with the configured maximum of each bonus, not a starting number.
    completion_bonuses = fGetConfig()->get_int("maximumNumberOfCompletionBonus");
    destruction_bonuses = fGetConfig()->get_int("maximumNumberOfDestructionBonus");
    last_comics_showed = 0;
    tutorial_completed = false;
    trophy_stats.fill(0);
    shop_levels.fill(0);
    new_trophies.fill(0);
    levels.clear();
    // Records are keyed by level number, 1 to 45, so level_record(n) finds level n directly.
    for (int n = 1; n <= LEVEL_COUNT; ++n)
        levels[n] = std::make_unique<gLevel_Progress>(n);
    levels[1]->lock = false;
    first_start = false;
}

int gPlayer_Flumo::record_level_result(int level_score, int level_stars, bool bonuses_flag, bool press_flag)
{
    gLevel_Progress* record = current_level_record();
    // Only a hand-edited file can leave the level without a record: nothing
    // is invented for it.
    if (!record)
        return score;
    record->score = level_score;
    record->stars = level_stars;
    // The flag stays set only while every result recorded for the level used bonuses. One result
    // without them clears it for good.
    record->bonusesUsed = record->bonusesUsed && bonuses_flag;
    record->pressUsed = record->pressUsed && press_flag;
    // The last level has no next record, so finishing level 45 unlocks nothing.
    if (g_current_level < level_record_count())
        if (gLevel_Progress* next = level_record(g_current_level + 1))
            next->lock = false;
    // The total is summed again rather than added to, so a replay replaces the level's old score.
    // If level 3 held 100 and scores 150 on replay, the total rises by 50; if it scores 80, the
    // total falls by 20.
    score = total_score();
    return score;
}

void gPlayer_Flumo::add_collected_coin(int x, int y)
{
    if (gLevel_Progress* record = current_level_record()) {
        // Keys run 1, 2, 3 in collection order: with two coins stored, the next goes under 3.
        int index = static_cast<int>(record->coins.size()) + 1;
        record->coins[index] = gCoin_Cell{x, y};
    }
}

void gPlayer_Flumo::flag_new_trophy(int t)
{
    // A trophy number outside 1..18 plays no sound and sets no flag.
    if (t < 1 || t > TROPHY_COUNT)
        return;
    model_play_sound("sound_get_trophy");
    new_trophies[t - 1] = 1;
}

bool gPlayer_Flumo::has_new_trophies() const
{
    for (int flag : new_trophies)
        if (flag)
            return true;
    return false;
}

void gPlayer_Flumo::clear_new_trophies() { new_trophies.fill(0); }

bool gPlayer_Flumo::is_new_trophy(int t) const { return t >= 1 && t <= TROPHY_COUNT && new_trophies[t - 1] != 0; }

int gPlayer_Flumo::reached_levels() const
{
    if (unlock_all_levels())
        return level_record_count();
    // A key missing between 1 and the count (a hand-edited file) ends the
    // walk as a locked level would.
    int reached = 0;
    // Counts unlocked levels from 1 up to the first locked one. With levels 1 to 4 open and 5
    // locked, the result is 4.
    for (int n = 1;; ++n) {
        gLevel_Progress* record = level_record(n);
        if (!record || record->lock)
            return reached;
        reached = n;
    }
}

bool gPlayer_Flumo::is_world_open(int w) const
{
    // World 2 opens when 15 < reached, that is, once level 16 is reached.
    return unlock_all_levels() || (w - 1) * LEVELS_PER_WORLD < reached_levels();
}

// 45 records give 3 worlds; a file with 44 records gives 2, because the division drops the partial
// world.
int gPlayer_Flumo::world_count() const { return level_record_count() / LEVELS_PER_WORLD; }

bool gPlayer_Flumo::is_level_locked(int n) const
{
    if (unlock_all_levels())
        return false;
    gLevel_Progress* record = level_record(n);
    // A level with no record counts as unlocked.
    return record && record->lock;
}

int gPlayer_Flumo::level_score(int n) const
{
    gLevel_Progress* record = level_record(n);
    return record ? record->score : 0;
}

int gPlayer_Flumo::level_stars(int n) const
{
    gLevel_Progress* record = level_record(n);
    return record ? record->stars : 0;
}

gLevel_Progress* gPlayer_Flumo::level_record(int n) const
{
    auto found = levels.find(n);
    return found == levels.end() ? nullptr : found->second.get();
}

gLevel_Progress* gPlayer_Flumo::current_level_record() const { return level_record(g_current_level); }

template <class F>
int gPlayer_Flumo::count_reached(F rule) const
{
    // Sums in long long over levels 1..reached_levels, then clamps to the int range.
    long long sum = 0;
    int reached = reached_levels();
    for (int n = 1; n <= reached; ++n)
        if (const gLevel_Progress* record = level_record(n))
            sum += rule(*record);
    return clamp_to_int(sum);
}

int gPlayer_Flumo::total_score() const
{
    return count_reached([](const gLevel_Progress& r) { return r.score; });
}

int gPlayer_Flumo::total_stars() const
{
    return count_reached([](const gLevel_Progress& r) { return r.stars; });
}

int gPlayer_Flumo::count_two_star_levels() const
{
    return count_reached([](const gLevel_Progress& r) { return r.stars == 2 ? 1 : 0; });
}

int gPlayer_Flumo::count_three_star_levels() const
{
    return count_reached([](const gLevel_Progress& r) { return r.stars == 3 ? 1 : 0; });
}

int gPlayer_Flumo::count_bonuses_used() const
{
    return count_reached([](const gLevel_Progress& r) { return r.has_result() && r.bonusesUsed ? 1 : 0; });
}

int gPlayer_Flumo::count_press_used() const
{
    return count_reached([](const gLevel_Progress& r) { return r.has_result() && r.pressUsed ? 1 : 0; });
}

int gPlayer_Flumo::world_stars(int w) const
{
    long long sum = 0;
    // World 2 covers levels 16 to 30; locked levels add no stars.
    for (int n = (w - 1) * LEVELS_PER_WORLD + 1; n <= w * LEVELS_PER_WORLD; ++n)
        if (!is_level_locked(n))
            sum += level_stars(n);
    return clamp_to_int(sum);
}

int gPlayer_Flumo::world_progress(int w) const
{
    int worlds = world_count();
    if (worlds == 0)
        return 0;
    // LEVEL_COUNT is used here, not the record count. With 3 worlds, per_mark is 15, so 31 stars
    // in world 2 give 2.
    float per_mark = static_cast<float>(LEVEL_COUNT) / static_cast<float>(worlds);
    return static_cast<int>(static_cast<float>(world_stars(w)) / per_mark);
}

// Reached 4 gives pack 1; reached 5 already gives pack 2.
int gPlayer_Flumo::reached_pack() const { return reached_levels() / LEVELS_PER_PACK + 1; }

bool gPlayer_Flumo::is_first_start()
{
    // Once set, the flag stays true even after the player scores, until reset_progress clears it.
    if (reached_levels() == 1 && level_score(1) == 0)
        first_start = true;
    return first_start;
}

}  // namespace game
