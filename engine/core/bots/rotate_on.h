// KC_BOT_ROTATE_ON: turns a transform by given angles (radians, all three
// axes) over a time or at a speed. Writes no end value: the angle reached is
// the sum of whole frame steps. Depends on bot_support.h and rate.h. Owns
// neither the transform nor the callback.
#pragma once

#include "engine/core/bots/bot_support.h"
#include "engine/core/bots/rate.h"
#include "engine/core/transform.h"

namespace KIX {

class KC_BOT_ROTATE_ON : public KC_BASE
{
public:
    KC_BOT_ROTATE_ON(KS_TRANSFORM3* target, float duration, float speed, float ax, float ay, float az, float delay);

    int message(int msg, int a, int b, int c, void* data) override;
    int tick();
    void finish();

    KS_TRANSFORM3* target;
    KS_BOT_RATE rate;  // axis, time left and speed
    float delay;
    KS_CALLBACK* on_finish = nullptr;
};

// The tick and finish that both rotations share.
template <class BOT>
int bot_rotation_tick(BOT& bot)
{
    const float dt = bot_step();
    if (bot.delay > 0.0f) {
        bot.delay -= dt;
        return 0;
    }
    if (!(bot.rate.time_left > 0.0f)) {
        bot.finish();
        return RC_FINISHED;
    }
    if (bot.target != nullptr)
        bot.target->rotation += bot.rate.axis * dt * bot.rate.speed;
    bot.rate.time_left -= dt;
    return 0;
}

template <class BOT>
void bot_rotation_finish(BOT& bot)
{
    bot.rate.time_left = 0.0f;
    bot_fire(bot.on_finish);
}

}  // namespace KIX
