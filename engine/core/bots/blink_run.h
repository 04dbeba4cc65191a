// The run that the two random blinkers (KC_BOT_BLINK_ANALOG gliding,
// KC_BOT_BLINK_PULSE jumping) share: delay, total time, bursts of segments
// separated by pauses, and the random draws. Depends on bot_support.h and
// the current random generator. Changes only the alpha of a vertex array it
// does not own.
#pragma once

#include "engine/core/bots/bot_support.h"

namespace KIX {

struct KS_BOT_BLINK_RUN
{
    KS_BOT_BLINK_RUN(KS_VERTEX_ARRAY* target, int alpha_low, int alpha_high, float segment_low, float segment_high,
                     int bursts, float pause, bool endless, float total_time, float delay);

    // Returned by gate() when the blinker is to take its segment step now.
    static constexpr int STEP = 1;
    // Delay, the end of the run and the pause between bursts: STEP, or the
    // tick's result (0 while waiting, RC_FINISHED at the end).
    int gate();
    // Advances the run and the segment after a segment step.
    void end_tick();

    // Draws from the current generator; a missing generator gives the low bound.
    int random_alpha() const;
    float random_segment() const;
    // Vertex 0's colour with the given alpha, kept in work_color and written
    // into every vertex.
    void write_alpha(int alpha);

    KS_VERTEX_ARRAY* target;
    int alpha_low, alpha_high;
    float segment_low, segment_high;
    int bursts;
    float pause;
    float time_left;
    bool endless;
    float delay;
    float segment_left = 0.0f;
    int count = 0;  // segments begun in this burst
    float pause_left;
    KS_COLOR work_color;  // opaque white until the first step
};

}  // namespace KIX
