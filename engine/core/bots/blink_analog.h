// KC_BOT_BLINK_ANALOG: a smooth random flicker: the alpha of a vertex array
// glides from one random level to the next over random segment lengths, in
// bursts separated by pauses. Depends on the shared run of blink_run.h.
// Owns neither the array nor the callback (which it never fires).
#pragma once

#include "engine/core/bots/blink_run.h"

namespace KIX {

class KC_BOT_BLINK_ANALOG : public KC_BASE
{
public:
    KC_BOT_BLINK_ANALOG(KS_VERTEX_ARRAY* target, int alpha_low, int alpha_high, float segment_low, float segment_high,
                        int bursts, float pause, bool endless, float total_time, float delay);

    int message(int msg, int a, int b, int c, void* data) override;
    int tick();

    KS_BOT_BLINK_RUN run;
    KS_CALLBACK* on_finish = nullptr;       // stored, never fired
    float alpha_from, alpha_to, alpha_now;  // all start at the alpha of vertex 0
    float alpha_rate = 0.0f;                // levels per second of this segment
};

}  // namespace KIX
