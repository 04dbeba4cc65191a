// KC_BOT_SWING: swings a float sinusoidally about where it stood, without
// end (amplitude, period 2*pi x time scale). Depends on bot_support.h.
// Owns nothing; never finishes, its owner clears the list.
#pragma once

#include "engine/core/bots/bot_support.h"

namespace KIX {

class KC_BOT_SWING : public KC_BASE
{
public:
    // phase: swing time to start from after a delay; a delay of exactly 0
    // starts at once from the middle and never applies the phase.
    KC_BOT_SWING(float* target, float amplitude, float phase, float time_scale, float delay);

    // MSG_TICK only.
    int message(int msg, int a, int b, int c, void* data) override;
    int tick();

    float* target;
    float amplitude;
    float phase;
    float time_scale;  // seconds per radian of the swing
    float time;        // negative while the delay runs
    float rate;        // amplitude / time_scale
};

}  // namespace KIX
