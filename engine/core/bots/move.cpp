#include "engine/core/bots/move.h"

#include "engine/core/curves.h"

namespace KIX {

KC_BOT_MOVE::KC_BOT_MOVE(KS_TRANSFORM3* target_, float duration_, float speed_, float x, float y, float z, float delay_)
    : target(target_), end(x, y, z), delay(delay_), duration(duration_), speed(speed_)
{
    bot_setup(*this, "bot_move");
    if (duration != 0.0f) {
        speed = 0.0f;
    } else if (speed == 0.0f) {
        duration = 1.0f;
    }
    if (duration != 0.0f)
        inv_duration = 1.0f / duration;
    if (delay == 0.0f)
        capture_start();
}

int KC_BOT_MOVE::message(int msg, int, int, int, void* data) { return bot_message<true>(*this, msg, data); }

void KC_BOT_MOVE::capture_start()
{
    if (target == nullptr)
        return;  // finished during its delay
    start = target->pos;
    if (speed != 0.0f) {
        duration = (end - start).length() / speed;
        inv_duration = duration != 0.0f ? 1.0f / duration : 0.0f;
    }
}

// The first step writes the start itself, the step whose progress reaches
// the duration writes the end, and the tick after that finishes.
int KC_BOT_MOVE::tick()
{
    if (delay > 0.0f) {
        delay -= bot_step();
        if (delay <= 0.0f)
            capture_start();
        return 0;
    }
    // A duration that came out 0 or less from a speed (start on the end) has
    // nothing to divide by: the move ends at once on its end point. The
    // negated test also ends a move whose duration is not a number.
    if (!(progress <= duration) || !(duration > 0.0f)) {
        finish();
        return RC_FINISHED;
    }
    if (target != nullptr)
        target->pos = lerp_vec3(start, end, progress * inv_duration);
    progress += bot_step();
    return 0;
}

void KC_BOT_MOVE::finish()
{
    progress = duration + 1.0f;
    if (target != nullptr) {
        target->pos = end;
        target = nullptr;
    }
    bot_fire(on_finish, BOT_FIRE::SENDER);
}

}  // namespace KIX
