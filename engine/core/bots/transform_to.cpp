#include "engine/core/bots/transform_to.h"

#include "engine/core/curves.h"

namespace KIX {

KC_BOT_TRANSFORM::KC_BOT_TRANSFORM(KS_TRANSFORM3* target_, KS_TRANSFORM3 end_, float duration_, float delay_)
    : target(target_), end(end_.world(false, false, false)), delay(delay_), duration(duration_)
{
    bot_setup(*this, "bot_transform");
    if (delay == 0.0f && target != nullptr)
        start = *target;
}

int KC_BOT_TRANSFORM::message(int msg, int, int, int, void* data) { return bot_message<true>(*this, msg, data); }

namespace {

KS_VECTOR3 lerp_each(const KS_VECTOR3& a, const KS_VECTOR3& b, float f)
{
    return {lerp(a.x, b.x, f), lerp(a.y, b.y, f), lerp(a.z, b.z, f)};
}

}  // namespace

// The time grows before the step, so the first step is already at one frame
// step's fraction. A duration of 0 or less ends at once rather than divide.
int KC_BOT_TRANSFORM::tick()
{
    const float dt = bot_step();
    if (delay > 0.0f) {
        delay -= dt;
        if (delay <= 0.0f && target != nullptr)
            start = *target;
        return 0;
    }
    elapsed += dt;
    if (!(elapsed <= duration) || !(duration > 0.0f)) {
        finish();
        return RC_FINISHED;
    }
    if (target != nullptr) {
        const float f = elapsed / duration;
        target->pos = lerp_each(start.pos, end.pos, f);
        target->scale = lerp_each(start.scale, end.scale, f);
        target->rotation = lerp_each(start.rotation, end.rotation, f);
    }
    return 0;
}

void KC_BOT_TRANSFORM::finish()
{
    if (target != nullptr) {
        target->pos = end.pos;
        target->rotation = end.rotation;
        target->scale = end.scale;
        target = nullptr;
    }
    bot_fire(on_finish);
    elapsed = duration + 1.0f;
}

}  // namespace KIX
