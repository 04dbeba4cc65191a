/*
 * Computes a fade's colour from time. capture_start stores the start colour and a signed
 * difference to the end for each channel. begin_tick sorts each tick into wait, capture, write or
 * finish. color_now interpolates all four channels at the elapsed time, and end_tick advances the
 * clock.
 */
#include "engine/core/bots/color_fade.h"

#include <cstdint>

namespace KIX {

KS_BOT_FADE::KS_BOT_FADE(float duration_, KS_COLOR end, float delay_)
    : end_color(end), duration(duration_), time_left(duration_), delay(delay_)
{}

void KS_BOT_FADE::capture_start(KS_COLOR start)
{
    start_color = start;
    // The deltas are signed ints, so a channel can fall as well as rise: red going from 200 to 50
    // gives -150.
    delta_r = end_color.red() - start.red();
    delta_g = end_color.green() - start.green();
    delta_b = end_color.blue() - start.blue();
    delta_a = end_color.alpha() - start.alpha();
}

namespace {

int channel_at(float elapsed, int delta, float duration, int start)
{
    // Example: elapsed 0.5, duration 2, delta -150 and start 200 give 0.5 * -150 / 2 + 200 =
    // 162.5, truncated to 162. Only the low 8 bits of the result are kept.
    const int value = bot_truncate(elapsed * static_cast<float>(delta) / duration + static_cast<float>(start));
    return static_cast<u8>(static_cast<std::int16_t>(value));
}

}  // namespace

KS_COLOR KS_BOT_FADE::color_now() const
{
    // The channels are passed in alpha, red, green, blue order.
    return KS_COLOR(channel_at(elapsed, delta_a, duration, start_color.alpha()),
                    channel_at(elapsed, delta_r, duration, start_color.red()),
                    channel_at(elapsed, delta_g, duration, start_color.green()),
                    channel_at(elapsed, delta_b, duration, start_color.blue()));
}

// A step is only written while time is left, and time_left starts at the
// duration, so the division in color_now always has a positive duration.
KS_BOT_FADE::STEP KS_BOT_FADE::begin_tick()
{
    if (delay > 0.0f) {
        delay -= bot_step();
        // The tick on which the delay runs out returns CAPTURE instead of WRITE. Example: delay
        // 0.5 with steps of 0.25 gives WAIT, then CAPTURE.
        return delay <= 0.0f ? CAPTURE : WAIT;
    }
    return time_left > 0.0f ? WRITE : FINISH;
}

void KS_BOT_FADE::end_tick()
{
    const float step = bot_step();
    // elapsed and time_left move together, so their sum stays equal to the duration.
    elapsed += step;
    time_left -= step;
}

}  // namespace KIX
