// KC_BOT_SWITCH: flips a transform between two stored states whenever asked
// (switch_to, toggle); a request during a switch turns it around at once.
// Never finishes: idle between switches with tick level 0, so a list with
// the default filter does not even tick it. Depends on bot_support.h and the
// curves. Owns neither the transform nor the callback (never fired).
#pragma once

#include "engine/core/bots/bot_support.h"
#include "engine/core/transform.h"

namespace KIX {

class KC_BOT_SWITCH : public KC_BASE
{
public:
    KC_BOT_SWITCH(KS_TRANSFORM3* target, float duration, KS_TRANSFORM3 state_a, KS_TRANSFORM3 state_b, float delay);

    // Toward state b (true) or state a (false).
    void switch_to(bool to_b);
    // Toward the state that is not the current goal.
    void toggle();

    int message(int msg, int a, int b, int c, void* data) override;
    int tick();

    KS_TRANSFORM3* target;
    KS_TRANSFORM3 state_a, state_b;
    KS_TRANSFORM3 from;                    // the target when the last switch began
    const KS_TRANSFORM3* goal = &state_a;  // points into this object
    float duration;
    float elapsed = 0.0f;
    float run_time = 0.0f;
    float delay, delay_left = 0.0f;
    KS_CALLBACK* on_finish = nullptr;  // stored, never fired

private:
    void begin(const KS_TRANSFORM3* new_goal);
};

}  // namespace KIX
