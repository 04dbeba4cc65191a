/*
 * Implements the Bezier move on the shared curve run. capture_start() puts the captured start in
 * front of the given control points and the end behind them, and each tick adds the change of the
 * Bernstein curve over that list.
 */
#include "engine/core/bots/move_bezier.h"

#include "engine/core/curves.h"

namespace KIX {

KC_BOT_MOVE_BEZIER::KC_BOT_MOVE_BEZIER(KS_TRANSFORM3* target_, const std::vector<KS_VECTOR3>& points_,
                                       const KS_VECTOR3& end_, float duration, float speed, float delay)
    : target(target_), points(points_), end(end_), run(duration, speed, delay)
{
    bot_setup(*this, "bot_move_bezier");
    if (delay == 0.0f)
        capture_start();
}

int KC_BOT_MOVE_BEZIER::message(int msg, int, int, int, void* data) { return bot_message<true>(*this, msg, data); }

void KC_BOT_MOVE_BEZIER::capture_start()
{
    // After a finish during the delay the list is left as it is, so no start is ever added.
    if (run.finished)
        return;
    run.capture(target, end);
    points.insert(points.begin(), run.start);
    points.push_back(end);
}

int KC_BOT_MOVE_BEZIER::tick()
{
    return bot_curve_tick(*this, [this](float t) { return bernstein_vec3(points, t); });
}

void KC_BOT_MOVE_BEZIER::finish() { bot_curve_finish(*this); }

}  // namespace KIX
