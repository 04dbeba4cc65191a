/*
 * Scales a transform to a goal scale: the given duration and speed wait in rate until
 * capture_start measures the change from the current scale, tick then steps the scale each frame,
 * and finish writes the exact goal and fires the callback.
 */
#include "engine/core/bots/scale.h"

namespace KIX {

KC_BOT_SCALE::KC_BOT_SCALE(KS_TRANSFORM3* target_, float duration, float speed, float sx, float sy, float sz,
                           float delay_)
    : target(target_), goal_x(sx), goal_y(sy), goal_z(sz), delay(delay_)
{
    bot_setup(*this, "bot_scale");
    rate.time_left = duration;
    rate.speed = speed;
    // With no delay the change is measured at once; otherwise tick measures it when the delay runs
    // out.
    if (delay == 0.0f)
        capture_start();
}

int KC_BOT_SCALE::message(int msg, int, int, int, void* data) { return bot_message<true>(*this, msg, data); }

void KC_BOT_SCALE::capture_start()
{
    // A finish during the delay set finished, so a later start does not replace the zeroed time
    // left.
    if (finished)
        return;
    const KS_VECTOR3 goal(goal_x, goal_y, goal_z);
    const KS_VECTOR3 change = target != nullptr ? goal - target->scale : KS_VECTOR3();
    rate = bot_settle_rate(change, rate.time_left, rate.speed, true);
}

int KC_BOT_SCALE::tick()
{
    const float dt = bot_step();
    if (delay > 0.0f) {
        delay -= dt;
        if (delay <= 0.0f)
            capture_start();
        return 0;
    }
    if (!(rate.time_left > 0.0f)) {
        finish();
        return RC_FINISHED;
    }
    if (target != nullptr)
        target->scale += rate.axis * (rate.speed * dt);
    rate.time_left -= dt;
    return 0;
}

void KC_BOT_SCALE::finish()
{
    finished = true;
    rate.time_left = 0.0f;
    if (target != nullptr)
        target->scale.set(goal_x, goal_y, goal_z);
    bot_fire(on_finish);
}

}  // namespace KIX
