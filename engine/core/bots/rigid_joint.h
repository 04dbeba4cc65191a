// KC_BOT_RIGID_JOINT: keeps one transform at a fixed offset (x, y, z) from
// another, the offset measured when the delay ends. Depends on
// bot_support.h. Owns neither transform nor the callback.
#pragma once

#include "engine/core/bots/bot_support.h"
#include "engine/core/transform.h"

namespace KIX {

class KC_BOT_RIGID_JOINT : public KC_BASE
{
public:
    // A duration of 0 holds for ever and ignores MSG_FINISH_NOW.
    KC_BOT_RIGID_JOINT(KS_TRANSFORM3* moved, KS_TRANSFORM3* anchor, float duration, float delay);

    int message(int msg, int a, int b, int c, void* data) override;
    int tick();
    void finish();
    void measure();
    // Rewrites the moved transform from the anchor.
    void hold();

    KS_TRANSFORM3* moved;
    KS_TRANSFORM3* anchor;
    float delay;
    float time_left;
    bool endless;
    KS_VECTOR3 offset;
    KS_CALLBACK* on_finish = nullptr;
};

}  // namespace KIX
