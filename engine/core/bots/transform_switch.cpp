#include "engine/core/bots/transform_switch.h"

#include "engine/core/curves.h"

namespace KIX {

KC_BOT_SWITCH::KC_BOT_SWITCH(KS_TRANSFORM3* target_, float duration_, KS_TRANSFORM3 state_a_, KS_TRANSFORM3 state_b_,
                             float delay_)
    : target(target_), state_a(state_a_), state_b(state_b_), duration(duration_), delay(delay_)
{
    bot_setup(*this, "bot_switch");
    tick_level = 0;  // the running flag: idle
}

void KC_BOT_SWITCH::switch_to(bool to_b) { begin(to_b ? &state_b : &state_a); }

void KC_BOT_SWITCH::toggle() { begin(goal == &state_a ? &state_b : &state_a); }

// Turning back takes as long as the interrupted switch had run.
void KC_BOT_SWITCH::begin(const KS_TRANSFORM3* new_goal)
{
    goal = new_goal;
    if (target != nullptr) {
        float floats[12];
        target->get_floats(floats);
        from.set_floats(floats);
    }
    run_time = tick_level == 1 ? elapsed : duration;
    tick_level = 1;
    elapsed = 0.0f;
    delay_left = delay;
}

int KC_BOT_SWITCH::message(int msg, int, int, int, void* data) { return bot_message<false>(*this, msg, data); }

// The end test comes before the division, so a run time of 0 (a switch
// turned around before its first step) lands on the goal at once.
int KC_BOT_SWITCH::tick()
{
    if (tick_level != 1)
        return 0;
    const float dt = bot_step();
    if (delay_left > 0.0f) {
        delay_left -= dt;
        return 0;
    }
    elapsed += dt;
    float f = 1.0f;
    if (elapsed >= run_time || !(run_time > 0.0f)) {
        tick_level = 0;
    } else {
        f = elapsed / run_time;
    }
    if (target != nullptr)
        lerp_transform(*target, from, *goal, f);
    return 0;
}

}  // namespace KIX
