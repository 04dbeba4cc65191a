// KC_BOT_TRANSFORM: carries the position, rotation and scale of a transform
// to those of a goal transform (composed with its parent chain), ending
// exactly on them. Depends on bot_support.h and the curves. Owns neither
// the transform nor the callback; forgets the target when done.
#pragma once

#include "engine/core/bots/bot_support.h"
#include "engine/core/transform.h"

namespace KIX {

class KC_BOT_TRANSFORM : public KC_BASE
{
public:
    KC_BOT_TRANSFORM(KS_TRANSFORM3* target, KS_TRANSFORM3 end, float duration, float delay);

    int message(int msg, int a, int b, int c, void* data) override;
    int tick();
    void finish();

    KS_TRANSFORM3* target;
    KS_TRANSFORM3 start;
    KS_TRANSFORM3 end;
    float delay;
    float elapsed = 0.0f;
    float duration;
    KS_CALLBACK* on_finish = nullptr;
};

}  // namespace KIX
