// KC_BOT_SCALE: scales a transform to a given scale (all three axes) over a
// time or at a speed, ending exactly on it. The change is measured when the
// scaling begins, after any delay. Depends on bot_support.h and rate.h.
// Owns neither the transform nor the callback.
#pragma once

#include "engine/core/bots/bot_support.h"
#include "engine/core/bots/rate.h"
#include "engine/core/transform.h"

namespace KIX {

class KC_BOT_SCALE : public KC_BASE
{
public:
    KC_BOT_SCALE(KS_TRANSFORM3* target, float duration, float speed, float sx, float sy, float sz, float delay);

    int message(int msg, int a, int b, int c, void* data) override;
    int tick();
    void finish();
    void capture_start();

    KS_TRANSFORM3* target;
    KS_BOT_RATE rate;  // holds the given duration and speed until the start
    float goal_x, goal_y, goal_z;
    KS_CALLBACK* on_finish = nullptr;
    float delay;
    bool finished = false;  // a finish during the delay is not undone by the start
};

}  // namespace KIX
