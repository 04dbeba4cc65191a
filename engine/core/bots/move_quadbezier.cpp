/*
 * Implements the quadratic Bezier move with its own tick. Time is taken off before each step, so
 * the partial last step is skipped, and finish() writes the end point so the move lands on it
 * exactly.
 */
#include "engine/core/bots/move_quadbezier.h"

#include "engine/core/curves.h"

namespace KIX {

KC_BOT_MOVE_QUADBEZIER::KC_BOT_MOVE_QUADBEZIER(KS_TRANSFORM3* target_, const KS_VECTOR3& control_,
                                               const KS_VECTOR3& end_, float duration, float speed, float delay)
    : target(target_), end(end_), control(control_), run(duration, speed, delay)
{
    bot_setup(*this, "bot_move_quadbezier");
    if (delay == 0.0f)
        capture_start();
}

int KC_BOT_MOVE_QUADBEZIER::message(int msg, int, int, int, void* data) { return bot_message<true>(*this, msg, data); }

// Time is counted first: the tick that would run past the end finishes
// instead of stepping.
int KC_BOT_MOVE_QUADBEZIER::tick()
{
    switch (run.consume_delay()) {
    case KS_BOT_CURVE_RUN::WAITING:
        return 0;
    case KS_BOT_CURVE_RUN::STARTING:
        capture_start();
        return 0;
    case KS_BOT_CURVE_RUN::RUNNING:
        break;
    }
    if (run.time_left > 0.0f) {
        run.time_left -= bot_step();
        // Example: 0.25 s left and a 0.1 s step give two steps; the third tick leaves -0.05 and
        // finishes.
        if (run.time_left > 0.0f) {
            run.advance(target, [this](float t) { return quad_bezier_vec3(run.start, control, end, t); });
            return 0;
        }
    }
    finish();
    return RC_FINISHED;
}

void KC_BOT_MOVE_QUADBEZIER::finish()
{
    run.finished = true;
    run.time_left = 0.0f;
    // Unlike the shared curve finish, this one sets the end position and fires the callback
    // without the sender argument.
    if (target != nullptr)
        target->pos = end;
    bot_fire(on_finish);
}

}  // namespace KIX
