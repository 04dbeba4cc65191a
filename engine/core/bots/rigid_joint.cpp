/*
 * Implements the rigid joint on the shared joint tick. measure() records the moved transform's
 * full offset from the anchor, and hold() writes anchor plus that offset, so the moved transform
 * copies every motion of the anchor.
 */
#include "engine/core/bots/rigid_joint.h"

#include "engine/core/bots/joint_run.h"

namespace KIX {

KC_BOT_RIGID_JOINT::KC_BOT_RIGID_JOINT(KS_TRANSFORM3* moved_, KS_TRANSFORM3* anchor_, float duration, float delay_)
    : moved(moved_), anchor(anchor_), delay(delay_), time_left(duration), endless(duration == 0.0f)
{
    bot_setup(*this, "bot_rigid_joint");
    // Measuring here means a joint with no delay keeps the offset it had at construction.
    measure();
}

int KC_BOT_RIGID_JOINT::message(int msg, int, int, int, void* data) { return bot_message<true>(*this, msg, data); }

void KC_BOT_RIGID_JOINT::measure()
{
    if (moved != nullptr && anchor != nullptr)
        offset = moved->pos - anchor->pos;
}

int KC_BOT_RIGID_JOINT::tick() { return bot_joint_tick(*this); }

void KC_BOT_RIGID_JOINT::finish() { bot_joint_finish(*this); }

void KC_BOT_RIGID_JOINT::hold()
{
    if (moved != nullptr && anchor != nullptr)
        moved->pos = anchor->pos + offset;
}

}  // namespace KIX
