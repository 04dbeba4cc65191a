// The arithmetic of a solved level: the results record handed to the finish
// window, the star limits lengthened by the shop, the stars a water timer
// earns, the score for the time left, and the shop levels the level reads.
//
// Pure functions over the configuration and the current profile's shop
// levels; no window, no scene, no profile writes. Every time fraction is
// computed in floating point, so a limit of 0 gives a defined answer.
#pragma once

namespace game {

class gPlayer_Flumo;

// Handed by address to the finish window, which reads the first five in order.
struct gLevel_Results
{
    int specialMoney = 0;     // money that can be found in this level's special cells
    int moneyCollected = 0;   // money collected in this level
    int score = 0;            // score earned in this level
    int bestScoreBefore = 0;  // the stored score of the level when it was (re)started
    int stars = 0;            // 0 until the level is solved
    int bonusesUsed = 0;      // completion and destruction bonuses used
    int pressDrops = 0;       // pipes dropped into the press
};

// The configured value of the level bought of a shop item ("shop_" item
// "_upgrade" level "_value"), 0 when nothing is bought or there is no profile.
int shop_upgrade_value(const gPlayer_Flumo* player, int item);

// A star limit in milliseconds lengthened by percent: f x (t x 1000) + t x 1000
// as a 32-bit float (f = percent / 100).
float star_limit_ms(int seconds, int percent);

// 3 below the two-star limit, 2 below twice that, else 1.
int stars_for(float two_star_limit_ms, int water_ms);

// Whole seconds left before the three-star limit (never below 0), times the
// points per second.
int time_score(float three_star_limit_ms, int water_ms, int points_per_second);

// One frame's step of the water timer: the frame step in milliseconds times
// the water's speed, slowed by the shop's water-time percent.
int water_timer_step(float frame_seconds, float speed, int slow_percent);

}  // namespace game
