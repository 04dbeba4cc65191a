#include "engine/core/bots/curve_run.h"

namespace KIX {

KS_BOT_CURVE_RUN::KS_BOT_CURVE_RUN(float duration_, float speed_, float delay_)
    : duration(duration_), speed(speed_), delay(delay_)
{}

// A start on the end at a speed gives a duration of 0: no time is left and
// the move ends at its first tick without stepping.
void KS_BOT_CURVE_RUN::capture(const KS_TRANSFORM3* target, const KS_VECTOR3& end)
{
    if (finished)
        return;
    if (target != nullptr)
        start = target->pos;
    chord = end - start;
    bot_settle_time(chord.length(), duration, speed);
    time_left = duration;
}

KS_BOT_CURVE_RUN::PHASE KS_BOT_CURVE_RUN::consume_delay()
{
    if (!(delay > 0.0f))
        return RUNNING;
    delay -= bot_step();
    return delay <= 0.0f ? STARTING : WAITING;
}

}  // namespace KIX
