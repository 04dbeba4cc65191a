/*
 * Glides a vertex array's alpha toward random levels at a constant rate per segment. The
 * constructor starts all three levels at the alpha in the top byte of the array's colour, so the
 * first glide begins from what is shown. Each tick, once past the run's gate, picks a new segment
 * and goal when the old one is spent, then advances and writes the truncated alpha.
 */
#include "engine/core/bots/blink_analog.h"

namespace KIX {

KC_BOT_BLINK_ANALOG::KC_BOT_BLINK_ANALOG(KS_VERTEX_ARRAY* target, int alpha_low, int alpha_high, float segment_low,
                                         float segment_high, int bursts, float pause, bool endless, float total_time,
                                         float delay)
    : run(target, alpha_low, alpha_high, segment_low, segment_high, bursts, pause, endless, total_time, delay)
{
    bot_setup(*this, "bot_blink_analog");
    alpha_from = alpha_to = alpha_now = static_cast<float>(bot_array_color(target) >> 24);
}

int KC_BOT_BLINK_ANALOG::message(int msg, int, int, int, void* data) { return bot_message<false>(*this, msg, data); }

int KC_BOT_BLINK_ANALOG::tick()
{
    // Any gate answer other than STEP is returned unchanged, and this tick leaves the alpha as it
    // is.
    const int gate = run.gate();
    if (gate != KS_BOT_BLINK_RUN::STEP)
        return gate;
    if (run.segment_left <= 0.0f) {
        run.segment_left = run.random_segment();
        alpha_from = alpha_to;
        alpha_to = static_cast<float>(run.random_alpha());
        run.count += 1;
        if (run.segment_left > 0.0f) {
            // Example: from 100 to 200 over a 0.5 second segment gives a rate of 200 levels per
            // second.
            alpha_rate = (alpha_to - alpha_from) / run.segment_left;
        } else {
            // A segment without length has no rate: the level jumps to its goal.
            alpha_rate = 0.0f;
            alpha_now = alpha_to;
        }
    }
    alpha_now += alpha_rate * bot_step();
    run.write_alpha(bot_truncate(alpha_now));
    run.end_tick();
    return 0;
}

}  // namespace KIX
