// The trophy statistics a level keeps in the current profile: counting
// (add) and setting (set) a statistic with the rank check that flags a
// trophy new and, for the counted ones, pays its reward and shows the
// pop-up; the rank of a value; and the end-of-level pass that records the
// result and refreshes the statistics from the profile.
//
// Depends on the configuration (trophy conditions and rewards, the points
// per second, the star-time upgrade) and the profile. The pop-up and the
// report file are reached through hooks, so the rules run in a test
// without a scene or a window. Trophy numbers outside 1-18 do nothing.
#pragma once

#include <functional>

namespace game {

class gPlayer_Flumo;
struct gLevel_Results;

// What the end of a level reads besides the results record.
struct gLevel_Finish
{
    int level = 0;             // number of the level solved
    int timeFor3Stars = 0;     // seconds
    int timeFor2Stars = 0;     // seconds
    int waterMs = 0;           // water timer when solved
    int floodCount = 0;        // pipes in the water's flood list
    int completionsUsed = 0;   // for the report
    int destructionsUsed = 0;  // for the report
    int pressCrushes = 0;      // for the report
    int clockMs = 0;           // level clock, for the report
};

class gLevel_Statistics
{
public:
    // The number of ranks trophy t has, clamped to 0..3.
    static int rank_count(int t);
    // The condition of rank r (1..3) of trophy t; 0 for anything outside.
    static int condition(int t, int r);
    // How many leading conditions the value meets (0..3).
    static int rank(int t, int value);

    explicit gLevel_Statistics(gPlayer_Flumo* player) : player(player) {}

    // statistic t += amount (-1 counts as 1). For the counted trophies (4,
    // 5, 6, 8, 12) a rise of rank flags the trophy and pays and shows it.
    void add(int t, int amount);
    // statistic t = value. For the trophies summed from the profile (7, 9,
    // 10, 11, 14, 18) a rise of rank flags the trophy, nothing else.
    void set(int t, int value);
    int get(int t) const;

    // Stars, pack trophies, time score, the profile's record when the score
    // is at least the best, the statistics and the report; writes stars and
    // score into the results. Saving the players is the caller's.
    void finish_level(gLevel_Results& results, const gLevel_Finish& finish);

    // A counted trophy reached a new rank: pay the reward, show the pop-up.
    std::function<void(int t, int rank)> on_trophy;
    // The statistics report; by default the profile's stat.txt.
    std::function<void(const gLevel_Finish&)> write_report;

private:
    gPlayer_Flumo* player;
};

}  // namespace game
