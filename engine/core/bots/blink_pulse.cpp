/*
 * Drives a blinker that jumps a vertex array's alpha to a new random level each time its
 * random-length segment runs out. The shared run decides, through gate, whether a tick may act at
 * all. It covers the delay, the end of the run and the pauses between bursts. tick adds only the
 * jump, and end_tick then counts the frame off.
 */
#include "engine/core/bots/blink_pulse.h"

namespace KIX {

// The first segment already has a random length, so the first jump comes
// only after it.
KC_BOT_BLINK_PULSE::KC_BOT_BLINK_PULSE(KS_VERTEX_ARRAY* target, int alpha_low, int alpha_high, float segment_low,
                                       float segment_high, int bursts, float pause, bool endless, float total_time,
                                       float delay)
    : run(target, alpha_low, alpha_high, segment_low, segment_high, bursts, pause, endless, total_time, delay)
{
    bot_setup(*this, "bot_blink_pulse");
    run.segment_left = run.random_segment();
}

// bot_message<false> ignores MSG_FINISH_NOW, so only the run's own end stops this blinker.
int KC_BOT_BLINK_PULSE::message(int msg, int, int, int, void* data) { return bot_message<false>(*this, msg, data); }

int KC_BOT_BLINK_PULSE::tick()
{
    const int gate = run.gate();
    if (gate != KS_BOT_BLINK_RUN::STEP)
        return gate;
    // Each jump draws the next segment length before the alpha and counts toward the burst. When
    // count reaches bursts, the next call to gate starts the pause.
    if (run.segment_left <= 0.0f) {
        run.segment_left = run.random_segment();
        alpha = run.random_alpha();
        run.write_alpha(alpha);
        run.count += 1;
    }
    run.end_tick();
    return 0;
}

}  // namespace KIX
