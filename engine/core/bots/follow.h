// KC_BOT_FOLLOW: lets one transform close a share of its gap to another
// every frame, for a time, until close, or for ever. Depends on
// bot_support.h. Owns neither transform nor the callback.
#pragma once

#include "engine/core/bots/bot_support.h"
#include "engine/core/transform.h"

namespace KIX {

class KC_BOT_FOLLOW : public KC_BASE
{
public:
    // speed: share of the gap closed per second. A duration of 0 follows for
    // ever (unless stop_when_close ends it).
    KC_BOT_FOLLOW(KS_TRANSFORM3* follower, KS_TRANSFORM3* leader, float speed, float duration, bool stop_when_close,
                  float delay);

    int message(int msg, int a, int b, int c, void* data) override;
    int tick();
    void finish();

    KS_TRANSFORM3* follower;
    KS_TRANSFORM3* leader;
    float speed;
    float delay;
    float time_left;
    bool endless;
    bool stop_when_close;
    KS_CALLBACK* on_finish = nullptr;
    KS_VECTOR3 step;
};

}  // namespace KIX
