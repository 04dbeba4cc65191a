/*
 * Settles a change, a duration and a speed into an axis, a speed and a time. The raw change is
 * kept when both are given, or, under the scale rule, when neither is.
 */
#include "engine/core/bots/rate.h"

namespace KIX {

KS_BOT_RATE bot_settle_rate(const KS_VECTOR3& change, float duration, float speed, bool scale_rule)
{
    KS_BOT_RATE rate;
    rate.axis = change;
    rate.time_left = duration;
    rate.speed = speed;
    if (duration != 0.0f && speed != 0.0f)
        return rate;
    if (duration == 0.0f && speed == 0.0f && scale_rule) {
        rate.time_left = 1.0f;
        rate.speed = 1.0f;
        return rate;
    }
    // Normalising leaves a zero change as it is.
    const float length = rate.axis.normalize();
    if (duration != 0.0f) {
        // Example: a change of length 10 over 2 seconds gives speed 5 along the unit axis.
        rate.speed = length / duration;
    } else if (speed != 0.0f) {
        rate.time_left = length / speed;
    } else {
        rate.time_left = 1.0f;
        rate.speed = length;
    }
    return rate;
}

}  // namespace KIX
