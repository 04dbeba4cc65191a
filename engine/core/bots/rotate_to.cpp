/*
 * Turns a transform toward absolute angles by converting them into a remaining turn at
 * construction, then reusing the rotation tick and finish shared with the fixed-angle rotation.
 */
#include "engine/core/bots/rotate_to.h"

namespace KIX {

namespace {

// The turn is the goal minus the current rotation, so a goal of 1.0 from 0.25 gives 0.75; a null
// target keeps the goal itself.
KS_VECTOR3 turn_left(const KS_TRANSFORM3* target, float ax, float ay, float az)
{
    const KS_VECTOR3 goal(ax, ay, az);
    return target != nullptr ? goal - target->rotation : goal;
}

}  // namespace

KC_BOT_ROTATE_TO::KC_BOT_ROTATE_TO(KS_TRANSFORM3* target_, float duration, float speed, float ax, float ay, float az,
                                   float delay_)
    : target(target_), rate(bot_settle_rate(turn_left(target_, ax, ay, az), duration, speed, false)), delay(delay_)
{
    bot_setup(*this, "bot_rotate");
}

int KC_BOT_ROTATE_TO::message(int msg, int, int, int, void* data) { return bot_message<true>(*this, msg, data); }

int KC_BOT_ROTATE_TO::tick() { return bot_rotation_tick(*this); }

void KC_BOT_ROTATE_TO::finish() { bot_rotation_finish(*this); }

}  // namespace KIX
