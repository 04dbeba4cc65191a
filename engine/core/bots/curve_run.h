// What the three curve moves share: the start captured when the move begins,
// the time settled from the straight distance, and the step that adds the
// curve's increment to the position (so other moves of the same transform
// add up with it). Depends on bot_support.h. Owns nothing.
#pragma once

#include "engine/core/bots/bot_support.h"
#include "engine/core/transform.h"

namespace KIX {

struct KS_BOT_CURVE_RUN
{
    KS_BOT_CURVE_RUN(float duration, float speed, float delay);

    // The start is the target's position; the time comes from the straight
    // distance to `end` when not given. Does nothing once finished.
    void capture(const KS_TRANSFORM3* target, const KS_VECTOR3& end);

    enum PHASE
    {
        WAITING,
        STARTING,
        RUNNING
    };
    // Consumes the delay; STARTING in the tick that ends it.
    PHASE consume_delay();

    // Adds curve(t + step share) - curve(t) to the target and advances t.
    template <class CURVE>
    void advance(KS_TRANSFORM3* target, CURVE curve)
    {
        const float share = bot_step() / duration;
        step = curve(t + share) - curve(t);
        if (target != nullptr)
            target->pos += step;
        t += share;
    }

    float duration, speed, delay;
    KS_VECTOR3 start, chord, step;
    float t = 0.0f;
    float time_left = 0.0f;
    bool finished = false;  // a finish during the delay is not undone by the start
};

// The tick of the two moves that apply every step and stop near their end.
template <class BOT, class CURVE>
int bot_curve_tick(BOT& bot, CURVE curve)
{
    KS_BOT_CURVE_RUN& run = bot.run;
    switch (run.consume_delay()) {
    case KS_BOT_CURVE_RUN::WAITING:
        return 0;
    case KS_BOT_CURVE_RUN::STARTING:
        bot.capture_start();
        return 0;
    case KS_BOT_CURVE_RUN::RUNNING:
        break;
    }
    if (!(run.time_left > 0.0f)) {
        bot.finish();
        return RC_FINISHED;
    }
    run.advance(bot.target, curve);
    run.time_left -= bot_step();
    return 0;
}

// Their finish: no end position, the callback gets its own sender.
template <class BOT>
void bot_curve_finish(BOT& bot)
{
    bot.run.finished = true;
    bot.run.time_left = 0.0f;
    bot_fire(bot.on_finish, BOT_FIRE::SENDER);
}

}  // namespace KIX
