/*
 * Keeps the timing and the random draws that the two blinkers share. On each tick a blinker calls
 * gate first and acts only when gate returns STEP. It then calls end_tick, which takes the frame
 * step off both the total time and the current segment. random_alpha and random_segment supply the
 * draws, and write_alpha pushes a level into the array.
 */
#include "engine/core/bots/blink_run.h"

#include "engine/core/random.h"

namespace KIX {

KS_BOT_BLINK_RUN::KS_BOT_BLINK_RUN(KS_VERTEX_ARRAY* target_, int alpha_low_, int alpha_high_, float segment_low_,
                                   float segment_high_, int bursts_, float pause_, bool endless_, float total_time,
                                   float delay_)
    : target(target_), alpha_low(alpha_low_), alpha_high(alpha_high_), segment_low(segment_low_),
      segment_high(segment_high_), bursts(bursts_), pause(pause_), time_left(total_time), endless(endless_),
      delay(delay_), pause_left(pause_)
{}

// With bursts 0 a run whose time is up goes on for ever; the pause keeps
// eating the total time while it waits.
int KS_BOT_BLINK_RUN::gate()
{
    // The delay takes whole steps before anything else is checked, and it does not use up any of
    // the total time.
    const float dt = bot_step();
    if (delay > 0.0f) {
        delay -= dt;
        return 0;
    }
    // Finishing restores full opacity on work_color, keeping the RGB from the last write_alpha.
    // Any later tick returns RC_FINISHED again.
    if (time_left <= 0.0f && !endless && bursts != 0) {
        work_color = bot_with_alpha(work_color.argb(), 255);
        if (target != nullptr)
            target->set_color(work_color.argb());
        return RC_FINISHED;
    }
    // Example: with bursts 3 and pause 0.5, each tick after the third jump returns 0 until
    // pause_left runs out. Then count resets and stepping resumes. A pause of 0 or less resets at
    // once, with no wait.
    if (bursts != 0 && count == bursts) {
        if (pause_left > 0.0f) {
            pause_left -= dt;
            time_left -= dt;
            return 0;
        }
        count = 0;
        // pause_left is refilled when a pause ends, not when it begins, so the constructor's
        // initial value serves the first pause.
        pause_left = pause;
    }
    return STEP;
}

void KS_BOT_BLINK_RUN::end_tick()
{
    const float dt = bot_step();
    time_left -= dt;
    segment_left -= dt;
}

int KS_BOT_BLINK_RUN::random_alpha() const
{
    KC_RANDOM* random = KC_RANDOM::current;
    return random != nullptr ? random->next_int(alpha_low, alpha_high) : alpha_low;
}

float KS_BOT_BLINK_RUN::random_segment() const
{
    KC_RANDOM* random = KC_RANDOM::current;
    return random != nullptr ? random->next_float(segment_low, segment_high) : segment_low;
}

void KS_BOT_BLINK_RUN::write_alpha(int alpha)
{
    // Vertex 0 is read again on each write, so RGB changes made elsewhere are kept. Only alpha &
    // 0xFF is used: 300 becomes 44. work_color is updated even when the target is null.
    work_color = bot_with_alpha(bot_array_color(target), alpha);
    if (target != nullptr)
        target->set_color(work_color.argb());
}

}  // namespace KIX
