// KC_BOT_MOVE_QUADBEZIER: moves a transform along a quadratic Bezier curve
// with one control point, from where it stands when the move begins, and
// lands exactly on its end point (the partial last step is skipped).
// Depends on curve_run.h and the curves. Owns neither the transform nor the
// callback.
#pragma once

#include "engine/core/bots/curve_run.h"

namespace KIX {

class KC_BOT_MOVE_QUADBEZIER : public KC_BASE
{
public:
    // The control point comes first, the end second.
    KC_BOT_MOVE_QUADBEZIER(KS_TRANSFORM3* target, const KS_VECTOR3& control, const KS_VECTOR3& end, float duration,
                           float speed, float delay);

    int message(int msg, int a, int b, int c, void* data) override;
    int tick();
    void finish();
    void capture_start() { run.capture(target, end); }

    KS_TRANSFORM3* target;
    KS_VECTOR3 end, control;
    KS_BOT_CURVE_RUN run;
    KS_CALLBACK* on_finish = nullptr;
};

}  // namespace KIX
