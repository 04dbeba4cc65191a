// The change per second that the rotation and scale behaviours share: how a
// change to make, a duration and a speed settle into a direction (axis), a
// speed and a time. Depends on the vector type only.
#pragma once

#include "engine/core/vector3.h"

namespace KIX {

struct KS_BOT_RATE
{
    KS_VECTOR3 axis;
    float time_left = 0.0f;
    float speed = 0.0f;
};

// Both given: the change per second is change x speed for the duration.
// Otherwise the whole change is spread over the time: a missing speed or
// time comes from the length of the change, neither gives one second.
// With neither, rotations keep a unit axis at the change's length per second
// while the scale keeps the raw change at speed 1 (scale_rule).
KS_BOT_RATE bot_settle_rate(const KS_VECTOR3& change, float duration, float speed, bool scale_rule);

}  // namespace KIX
