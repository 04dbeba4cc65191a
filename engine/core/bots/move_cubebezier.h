// KC_BOT_MOVE_CUBEBEZIER: moves a transform along a cubic Bezier curve with
// two control points, from where it stands when the move begins to an end
// point. Stops up to one step's share away from the end. Depends on
// curve_run.h and the curves. Owns neither the transform nor the callback.
#pragma once

#include "engine/core/bots/curve_run.h"

namespace KIX {

class KC_BOT_MOVE_CUBEBEZIER : public KC_BASE
{
public:
    KC_BOT_MOVE_CUBEBEZIER(KS_TRANSFORM3* target, const KS_VECTOR3& control_1, const KS_VECTOR3& control_2,
                           const KS_VECTOR3& end, float duration, float speed, float delay);

    int message(int msg, int a, int b, int c, void* data) override;
    int tick();
    void finish();
    void capture_start() { run.capture(target, end); }

    KS_TRANSFORM3* target;
    KS_VECTOR3 control_1, control_2, end;
    KS_BOT_CURVE_RUN run;
    KS_CALLBACK* on_finish = nullptr;
};

}  // namespace KIX
