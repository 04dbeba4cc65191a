// KC_BOT_ROTATE_TO: turns a transform toward given angles, measured from the
// rotation it has at construction (even when it waits a delay first). Like
// KC_BOT_ROTATE_ON it writes no end value. Depends on rotate_on.h for the
// shared tick. Owns neither the transform nor the callback.
#pragma once

#include "engine/core/bots/rotate_on.h"

namespace KIX {

class KC_BOT_ROTATE_TO : public KC_BASE
{
public:
    KC_BOT_ROTATE_TO(KS_TRANSFORM3* target, float duration, float speed, float ax, float ay, float az, float delay);

    int message(int msg, int a, int b, int c, void* data) override;
    int tick();
    void finish();

    KS_TRANSFORM3* target;
    KS_BOT_RATE rate;
    float delay;
    KS_CALLBACK* on_finish = nullptr;
};

}  // namespace KIX
