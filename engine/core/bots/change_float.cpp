#include "engine/core/bots/change_float.h"

namespace KIX {

KC_BOT_CHANGE_FLOAT::KC_BOT_CHANGE_FLOAT(float* target_, float total_, float time, float rate_, float delay_)
    : target(target_), rate(rate_), time_left(time), total(total_), delay(delay_)
{
    bot_setup(*this, "bot_blink_change_float");
    bot_settle_time(total, time_left, rate);
}

int KC_BOT_CHANGE_FLOAT::message(int msg, int, int, int, void* data) { return bot_message<true>(*this, msg, data); }

// A time that came out zero or negative (total and rate of opposite signs)
// ends at the first tick after the delay without touching the float.
int KC_BOT_CHANGE_FLOAT::tick()
{
    const float step = bot_step();
    if (delay > 0.0f) {
        delay -= step;
        return 0;
    }
    if (!(time_left > 0.0f)) {
        finish();
        return RC_FINISHED;
    }
    if (target != nullptr)
        *target += step * rate;
    time_left -= step;
    return 0;
}

void KC_BOT_CHANGE_FLOAT::finish()
{
    time_left = 0.0f;
    bot_fire(on_finish);
}

}  // namespace KIX
