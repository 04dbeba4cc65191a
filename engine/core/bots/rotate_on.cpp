/*
 * Turns a transform by fixed angles: the constructor settles a rate once, and tick and finish hand
 * over to the rotation helpers shared in the header.
 */
#include "engine/core/bots/rotate_on.h"

namespace KIX {

// The angles are used as given, not measured against the target's current rotation.
KC_BOT_ROTATE_ON::KC_BOT_ROTATE_ON(KS_TRANSFORM3* target_, float duration, float speed, float ax, float ay, float az,
                                   float delay_)
    : target(target_), rate(bot_settle_rate(KS_VECTOR3(ax, ay, az), duration, speed, false)), delay(delay_)
{
    bot_setup(*this, "bot_rotate");
}

int KC_BOT_ROTATE_ON::message(int msg, int, int, int, void* data) { return bot_message<true>(*this, msg, data); }

int KC_BOT_ROTATE_ON::tick() { return bot_rotation_tick(*this); }

void KC_BOT_ROTATE_ON::finish() { bot_rotation_finish(*this); }

}  // namespace KIX
