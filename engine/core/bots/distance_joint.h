// KC_BOT_DISTANCE_JOINT: keeps one transform at a fixed distance from
// another in the plane while letting it turn around it (z becomes 0). The
// distance is the one measured when the delay ends. Depends on
// bot_support.h. Owns neither transform nor the callback.
#pragma once

#include "engine/core/bots/bot_support.h"
#include "engine/core/transform.h"
#include "engine/core/vector2.h"

namespace KIX {

// The direction of (x, y) in radians in [0, 2*pi); 0 for (0, 0).
float angle_of(float x, float y);

class KC_BOT_DISTANCE_JOINT : public KC_BASE
{
public:
    // A duration of 0 holds for ever.
    KC_BOT_DISTANCE_JOINT(KS_TRANSFORM3* moved, KS_TRANSFORM3* anchor, float duration, float delay);

    int message(int msg, int a, int b, int c, void* data) override;
    int tick();
    void finish();
    // The offset of the moved transform from the anchor, as distance and angle.
    void measure();
    // Rewrites the moved transform from the anchor.
    void hold();

    KS_TRANSFORM3* moved;
    KS_TRANSFORM3* anchor;
    float delay;
    float time_left;
    bool endless;
    KS_VECTOR2 offset;
    KS_VECTOR2 arm;
    KS_VECTOR2 polar;  // x: distance, y: angle
    float angle = 0.0f;
    KS_CALLBACK* on_finish = nullptr;
};

}  // namespace KIX
