#include "engine/core/bots/move_on.h"

namespace KIX {

KC_BOT_MOVE_ON::KC_BOT_MOVE_ON(KS_TRANSFORM3* target_, float duration_, float speed_, float dx, float dy, float, float)
    : target(target_), offset(dx, dy, 0.0f), speed(speed_), duration(duration_)
{
    bot_settle_time(offset.length(), duration, speed);
    time_left = duration;
}

int KC_BOT_MOVE_ON::message(int msg, int, int, int, void* data) { return bot_message<false>(*this, msg, data); }

int KC_BOT_MOVE_ON::tick()
{
    const float step = bot_step();
    time_left -= step;
    // A duration of 0 or less (an offset of length 0 at a speed) ends at the
    // first tick without moving, whatever the frame step.
    if (time_left < 0.0f || !(duration > 0.0f)) {
        bot_fire(on_finish);
        return RC_FINISHED;
    }
    if (target != nullptr) {
        target->pos.x += step * offset.x / duration;
        target->pos.y += step * offset.y / duration;
    }
    return 0;
}

}  // namespace KIX
