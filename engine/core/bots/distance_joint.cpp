/*
 * Implements the distance joint on the shared joint tick. measure() records the planar offset from
 * the anchor and its length and angle, and the shared tick repeats it on every frame of the delay.
 * hold() then puts the moved transform back at that length along whatever direction it has now.
 */
#include "engine/core/bots/distance_joint.h"

#include "engine/core/bots/joint_run.h"

#include <cmath>

namespace KIX {

float angle_of(float x, float y) { return KS_VECTOR2(x, y).angle(); }

KC_BOT_DISTANCE_JOINT::KC_BOT_DISTANCE_JOINT(KS_TRANSFORM3* moved_, KS_TRANSFORM3* anchor_, float duration,
                                             float delay_)
    : moved(moved_), anchor(anchor_), delay(delay_), time_left(duration), endless(duration == 0.0f)
{
    bot_setup(*this, "bot_distance_joint");
    // Measuring here means a joint with no delay holds the distance it was built with.
    measure();
}

int KC_BOT_DISTANCE_JOINT::message(int msg, int, int, int, void* data) { return bot_message<false>(*this, msg, data); }

void KC_BOT_DISTANCE_JOINT::measure()
{
    if (moved == nullptr || anchor == nullptr)
        return;
    offset.set(moved->pos.x - anchor->pos.x, moved->pos.y - anchor->pos.y);
    polar.set(offset.length(), angle_of(offset.x, offset.y));
}

int KC_BOT_DISTANCE_JOINT::tick() { return bot_joint_tick(*this); }

void KC_BOT_DISTANCE_JOINT::finish() { bot_joint_finish(*this); }

// The direction follows wherever the moved transform now is; only the
// distance is held, and z becomes 0.
void KC_BOT_DISTANCE_JOINT::hold()
{
    if (moved == nullptr || anchor == nullptr)
        return;
    angle = angle_of(moved->pos.x - anchor->pos.x, moved->pos.y - anchor->pos.y);
    // Only polar.x, the length, is used here; the angle stored in polar.y plays no part.
    arm.set(std::cos(angle) * polar.x, std::sin(angle) * polar.x);
    moved->pos.set(anchor->pos.x + arm.x, anchor->pos.y + arm.y, 0.0f);
}

}  // namespace KIX
