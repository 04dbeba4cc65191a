/*
 * Implements the cubic Bezier move on the shared curve tick and finish. The curve runs from the
 * start captured when the delay ends, through both control points, to the end.
 */
#include "engine/core/bots/move_cubebezier.h"

#include "engine/core/curves.h"

namespace KIX {

KC_BOT_MOVE_CUBEBEZIER::KC_BOT_MOVE_CUBEBEZIER(KS_TRANSFORM3* target_, const KS_VECTOR3& control_1_,
                                               const KS_VECTOR3& control_2_, const KS_VECTOR3& end_, float duration,
                                               float speed, float delay)
    : target(target_), control_1(control_1_), control_2(control_2_), end(end_), run(duration, speed, delay)
{
    bot_setup(*this, "bot_move_cubebezier");
    if (delay == 0.0f)
        capture_start();
}

int KC_BOT_MOVE_CUBEBEZIER::message(int msg, int, int, int, void* data) { return bot_message<true>(*this, msg, data); }

int KC_BOT_MOVE_CUBEBEZIER::tick()
{
    // The lambda reads run.start on each call, so it uses the start captured when the move began.
    return bot_curve_tick(*this,
                          [this](float t) { return cubic_bezier_vec3(run.start, control_1, control_2, end, t); });
}

void KC_BOT_MOVE_CUBEBEZIER::finish() { bot_curve_finish(*this); }

}  // namespace KIX
