/*
 * Implements the follow behaviour. Each tick after the delay moves the follower by speed times dt
 * of its current gap to the leader, so it slows as it closes in and never lands exactly on the
 * leader.
 */
#include "engine/core/bots/follow.h"

namespace KIX {

KC_BOT_FOLLOW::KC_BOT_FOLLOW(KS_TRANSFORM3* follower_, KS_TRANSFORM3* leader_, float speed_, float duration,
                             bool stop_when_close_, float delay_)
    : follower(follower_), leader(leader_), speed(speed_), delay(delay_), time_left(duration),
      endless(duration == 0.0f), stop_when_close(stop_when_close_)
{
    bot_setup(*this, "bot_follow");
}

int KC_BOT_FOLLOW::message(int msg, int, int, int, void* data) { return bot_message<true>(*this, msg, data); }

int KC_BOT_FOLLOW::tick()
{
    const float dt = bot_step();
    if (delay > 0.0f) {
        delay -= dt;
        return 0;
    }
    if (!endless && time_left <= 0.0f) {
        finish();
        return RC_FINISHED;
    }
    if (follower != nullptr && leader != nullptr) {
        const KS_VECTOR3 gap = leader->pos - follower->pos;
        // With speed 2 and a 0.1 s step, the follower covers a fifth of the gap in this frame.
        step = gap * dt * speed;
        follower->pos += step;
        // Measured on the gap before this step; the next tick ends.
        if (stop_when_close && gap.length() < 1.0f) {
            time_left = 0.0f;
            endless = false;
        }
    }
    time_left -= dt;
    return 0;
}

void KC_BOT_FOLLOW::finish()
{
    // An endless follower ignores the request and fires no callback.
    if (endless)
        return;
    time_left = 0.0f;
    bot_fire(on_finish);
}

}  // namespace KIX
