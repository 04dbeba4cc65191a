// KC_BOT_BLINK_PULSE: random alpha jumps of a vertex array after random
// segment lengths, in bursts separated by pauses. Depends on the shared run
// of blink_run.h. Owns neither the array nor the callback (never fired).
#pragma once

#include "engine/core/bots/blink_run.h"

namespace KIX {

class KC_BOT_BLINK_PULSE : public KC_BASE
{
public:
    KC_BOT_BLINK_PULSE(KS_VERTEX_ARRAY* target, int alpha_low, int alpha_high, float segment_low, float segment_high,
                       int bursts, float pause, bool endless, float total_time, float delay);

    int message(int msg, int a, int b, int c, void* data) override;
    int tick();

    KS_BOT_BLINK_RUN run;
    KS_CALLBACK* on_finish = nullptr;  // stored, never fired
    int alpha = 0;                     // the level last chosen
};

}  // namespace KIX
