#include "engine/core/bots/swing.h"

#include <cmath>

namespace KIX {

KC_BOT_SWING::KC_BOT_SWING(float* target_, float amplitude_, float phase_, float time_scale_, float delay)
    : target(target_), amplitude(amplitude_), phase(phase_), time_scale(time_scale_), time(-delay),
      rate(time_scale_ != 0.0f ? amplitude_ / time_scale_ : 0.0f)
{
    bot_setup(*this, "bot_swing");
}

int KC_BOT_SWING::message(int msg, int, int, int, void*) { return msg == MSG_TICK ? tick() : 0; }

// Summed over the frames the cosine steps make the target follow
// amplitude x sin(time / time_scale). A time scale of 0 has no usable swing:
// the target is left alone rather than fed infinities.
int KC_BOT_SWING::tick()
{
    const float dt = bot_step();
    if (time < 0.0f) {
        time += dt;
        if (time < 0.0f)
            return 0;
        time = phase;
        if (target != nullptr && time_scale != 0.0f) {
            *target += static_cast<float>(phase / time_scale * amplitude * 0.85);
        }
        return 0;
    }
    time += dt;
    if (target != nullptr && time_scale != 0.0f)
        *target += std::cos(time / time_scale) * rate * dt;
    return 0;
}

}  // namespace KIX
