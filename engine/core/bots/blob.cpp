/*
 * Animates a scale pulse per cycle. tick first waits out pause_left, then maps elapsed time to x
 * in [0, 1] of the duration. The scale rises linearly until it meets the peak, then follows
 * damped_oscillation around it. Once elapsed passes the duration, a looping blob rewinds and waits
 * again; otherwise finish pins the peak scale and fires on_finish.
 */
#include "engine/core/bots/blob.h"

#include "engine/core/curves.h"

namespace KIX {

KC_BOT_BLOB::KC_BOT_BLOB(KS_TRANSFORM3* target_, float duration_, float amplitude_, float frequency_, float damping_,
                         float base_scale_, float peak_scale_, float pause_, bool loop_)
    : duration(duration_), frequency(frequency_), amplitude(amplitude_), damping(damping_), base_scale(base_scale_),
      peak_scale(peak_scale_), pause(pause_), loop(loop_), target(target_), pause_left(pause_)
{
    bot_setup(*this, "bot_blob");
    set_scale(base_scale);
}

int KC_BOT_BLOB::message(int msg, int, int, int, void* data) { return bot_message<true>(*this, msg, data); }

void KC_BOT_BLOB::set_scale(float s)
{
    if (target != nullptr)
        target->scale.set(s, s, 0.0f);
}

// A pulse without length (duration 0 or less) is over at once instead of
// dividing by its duration.
int KC_BOT_BLOB::tick()
{
    const float dt = bot_step();
    if (pause_left > 0.0f) {
        pause_left -= dt;
        return 0;
    }
    if (elapsed > duration || !(duration > 0.0f)) {
        if (!loop) {
            finish();
            return RC_FINISHED;
        }
        // Rewinding re-arms the rise and snaps the scale back to base_scale, so each pulse starts
        // from the same state.
        peak_reached = false;
        elapsed = 0.0f;
        pause_left = pause;
        set_scale(base_scale);
        return 0;
    }
    const float x = elapsed / duration;
    const float wobble = damped_oscillation(x, frequency, amplitude, damping);
    float s;
    if (!peak_reached) {
        // The rise meets the peak at x = 1 / frequency: base 1, peak 2 and frequency 4 give s = 2
        // at x = 0.25. When peak_scale is not above base_scale, the first frame already counts as
        // the peak, since s equals base_scale at x = 0.
        s = (peak_scale - base_scale) * x * frequency + base_scale;
        if (s >= peak_scale)
            peak_reached = true;  // this frame still writes s
    } else {
        s = peak_scale + wobble;
    }
    set_scale(s);
    // elapsed advances after the write, so the first frame of each pulse uses x = 0.
    elapsed += dt;
    return 0;
}

void KC_BOT_BLOB::finish()
{
    // A looping blob ignores finish, so MSG_FINISH_NOW has no effect on it.
    if (loop)
        return;
    elapsed = duration;
    set_scale(peak_scale);
    // bot_fire clears on_finish, so the finish run by a later tick fires nothing.
    bot_fire(on_finish);
}

}  // namespace KIX
