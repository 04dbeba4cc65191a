// KC_BOT_BLOB: pulses a transform's scale: a linear rise from a base scale
// to a peak, then a damped wobble around the peak, once or over and over
// with a pause before each pulse. Scale z is held at 0. Depends on
// bot_support.h and the damped oscillation of the curves. Owns neither the
// transform nor the callback.
#pragma once

#include "engine/core/bots/bot_support.h"
#include "engine/core/transform.h"

namespace KIX {

class KC_BOT_BLOB : public KC_BASE
{
public:
    // Sets the target's scale to (base, base, 0) at once.
    KC_BOT_BLOB(KS_TRANSFORM3* target, float duration, float amplitude, float frequency, float damping,
                float base_scale, float peak_scale, float pause, bool loop);

    int message(int msg, int a, int b, int c, void* data) override;
    int tick();
    void finish();

    float duration;
    float frequency;
    float amplitude;
    float damping;
    float base_scale, peak_scale;
    float pause;
    bool loop;
    bool peak_reached = false;
    KS_CALLBACK* on_finish = nullptr;
    KS_TRANSFORM3* target;
    float elapsed = 0.0f;
    float pause_left;

private:
    void set_scale(float s);
};

}  // namespace KIX
