#include "engine/core/bots/move_loop.h"

namespace KIX {

namespace {

std::unique_ptr<KC_BOT_MOVE> make_leg(KS_TRANSFORM3* target, float duration, float speed, const KS_VECTOR3& to,
                                      float delay)
{
    return std::make_unique<KC_BOT_MOVE>(target, duration, speed, to.x, to.y, to.z, delay);
}

}  // namespace

KC_BOT_MOVE_LOOP::KC_BOT_MOVE_LOOP(KS_TRANSFORM3* target_, float duration_, float speed_, float ax, float ay, float az,
                                   float bx, float by, float bz, float delay_)
    : target(target_), point_a(ax, ay, az), point_b(bx, by, bz), duration(duration_), speed(speed_), delay(delay_)
{
    bot_setup(*this, "bot_move_loop");
    inner = make_leg(target, duration, speed, point_b, delay);
}

int KC_BOT_MOVE_LOOP::message(int msg, int, int, int, void* data) { return bot_message<true>(*this, msg, data); }

// Each leg ends exactly on its point, so comparing the position with point a
// tells which way the next leg goes; a target moved by someone else meanwhile
// heads for point a.
int KC_BOT_MOVE_LOOP::tick()
{
    if (!inner)
        return RC_FINISHED;
    if (inner->message(MSG_TICK, 0, 0, 0, nullptr) != RC_FINISHED)
        return 0;
    const bool at_a = target != nullptr && target->pos == point_a;
    inner = make_leg(target, duration, speed, at_a ? point_b : point_a, delay);
    return 0;
}

void KC_BOT_MOVE_LOOP::finish()
{
    if (!inner)
        return;
    inner.reset();
    bot_fire(on_finish);
}

}  // namespace KIX
