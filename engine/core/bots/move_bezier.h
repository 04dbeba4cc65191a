// KC_BOT_MOVE_BEZIER: moves a transform along a Bezier curve through any
// number of control points, from where it stands when the move begins to an
// end point. Stops up to one step's share away from the end. Depends on
// curve_run.h and the curves. Owns its list of curve points, not the
// transform nor the callback.
#pragma once

#include <vector>

#include "engine/core/bots/curve_run.h"

namespace KIX {

class KC_BOT_MOVE_BEZIER : public KC_BASE
{
public:
    // The points and the end are copied.
    KC_BOT_MOVE_BEZIER(KS_TRANSFORM3* target, const std::vector<KS_VECTOR3>& points, const KS_VECTOR3& end,
                       float duration, float speed, float delay);

    int message(int msg, int a, int b, int c, void* data) override;
    int tick();
    void finish();
    // Puts the start in front of the points and the end at the back.
    void capture_start();

    KS_TRANSFORM3* target;
    std::vector<KS_VECTOR3> points;
    KS_VECTOR3 end;
    KS_BOT_CURVE_RUN run;
    KS_CALLBACK* on_finish = nullptr;
};

}  // namespace KIX
