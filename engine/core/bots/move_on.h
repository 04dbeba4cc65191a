// KC_BOT_MOVE_ON: pushes a transform's position by an offset spread evenly
// over a time, relative to wherever the transform is (pages of the paged
// item grid). Whole frame steps only: no exact end. Keeps the base defaults
// of KC_BASE (no type name, priority 0). Depends on bot_support.h. Owns
// neither the transform nor the callback.
#pragma once

#include "engine/core/bots/bot_support.h"
#include "engine/core/transform.h"

namespace KIX {

class KC_BOT_MOVE_ON : public KC_BASE
{
public:
    // The two trailing floats have no effect.
    KC_BOT_MOVE_ON(KS_TRANSFORM3* target, float duration, float speed, float dx, float dy, float, float);

    int message(int msg, int a, int b, int c, void* data) override;
    int tick();

    KS_TRANSFORM3* target;
    KS_VECTOR3 offset;
    float time_left;
    float speed;
    KS_CALLBACK* on_finish = nullptr;
    float duration;
};

}  // namespace KIX
