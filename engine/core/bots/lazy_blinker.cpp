/*
 * Implements the blinker. The start operations set the count, delay and direction and capture the
 * array's colour. Each tick then fades the alpha, then holds, then flips the direction to begin
 * the next fade.
 */
#include "engine/core/bots/lazy_blinker.h"

namespace KIX {

KC_BOT_LAZY_BLINKER::KC_BOT_LAZY_BLINKER(KS_VERTEX_ARRAY* target_, int direction_, float transition_time_,
                                         float hold_time_, float)
    : target(target_), transition_time(transition_time_), hold_time(hold_time_), direction(direction_),
      transition_left(transition_time_), hold_left(hold_time_)
{
    bot_setup(*this, "bot_lazy_blinker");
}

void KC_BOT_LAZY_BLINKER::start(int count_, float delay_)
{
    count = count_;
    delay = delay_;
    // With a count of 0 the blinker runs for ever; otherwise the tick stops doing anything once
    // count falls to 0.
    endless = count_ == 0;
    if (delay_ == 0.0f)
        capture_start();
}

void KC_BOT_LAZY_BLINKER::start_in_direction(int direction_, float delay_)
{
    direction = direction_;
    start(1, delay_);
}

void KC_BOT_LAZY_BLINKER::toggle(float delay_)
{
    direction = direction == 0 ? 1 : 0;
    start(1, delay_);
}

void KC_BOT_LAZY_BLINKER::start_once(float delay_) { start(1, delay_); }

int KC_BOT_LAZY_BLINKER::message(int msg, int, int, int, void*) { return msg == MSG_TICK ? tick() : 0; }

void KC_BOT_LAZY_BLINKER::capture_start()
{
    from_color = KS_COLORF(bot_array_color(target));
    // Only the alpha moves toward its goal; red, green and blue keep their captured values.
    const KS_COLORF goal(from_color.r, from_color.g, from_color.b, direction == 0 ? 1.0f : 0.0f);
    delta_color = goal - from_color;
}

// The fraction never reaches 1 inside a fade, so the alpha stops just short
// of its goal; the next fade starts from what the vertices show.
int KC_BOT_LAZY_BLINKER::tick()
{
    const float dt = bot_step();
    if (delay > 0.0f) {
        delay -= dt;
        if (delay <= 0.0f)
            capture_start();
        return 0;
    }
    if (count <= 0 && !endless)
        return 0;
    if (transition_left > 0.0f) {
        // With transition_time 1 and transition_left 0.25, the colour is three quarters of the way
        // to the goal.
        const KS_COLORF now = from_color + delta_color * ((transition_time - transition_left) / transition_time);
        if (target != nullptr)
            target->set_color(now.argb());
        transition_left -= dt;
    } else if (hold_left > 0.0f) {
        hold_left -= dt;
    } else {
        // After the hold, the direction flips and the next fade starts from the colour shown now.
        // Both timers restart and one fade is counted off, so a count of 1 stops here.
        direction = direction == 0 ? 1 : 0;
        capture_start();
        transition_left = transition_time;
        hold_left = hold_time;
        count -= 1;
    }
    return 0;
}

}  // namespace KIX
