// The fade that KC_BOT_COLOR (all vertices of an array) and KC_BOT_COLOR_JS
// (one colour word) share: per-channel deltas from a start colour captured
// when the fade begins, the colour at the elapsed time, and the timing.
// Depends on bot_support.h and the colour type. Knows nothing of targets.
#pragma once

#include "engine/core/bots/bot_support.h"
#include "engine/core/color.h"

namespace KIX {

struct KS_BOT_FADE
{
    KS_BOT_FADE(float duration, KS_COLOR end, float delay);

    void capture_start(KS_COLOR start);
    // The colour at `elapsed`: each channel truncated toward zero, then cut to
    // 16 and to 8 bits.
    KS_COLOR color_now() const;

    // One tick of the owning behaviour, which captures its start through
    // capture_start() and writes its target through write_color(u32).
    template <class BOT>
    int tick(BOT& bot)
    {
        switch (begin_tick()) {
        case WAIT:
            return 0;
        case CAPTURE:
            bot.capture_start();
            return 0;
        case FINISH:
            finish(bot);
            return RC_FINISHED;
        case WRITE:
            break;
        }
        bot.write_color(color_now().argb());
        end_tick();
        return 0;
    }

    // The end colour is always written exactly.
    template <class BOT>
    void finish(BOT& bot)
    {
        time_left = 0.0f;
        bot.write_color(end_color.argb());
        bot_fire(bot.on_finish);
    }

    KS_COLOR end_color;
    int delta_r = 0, delta_g = 0, delta_b = 0, delta_a = 0;
    KS_COLOR start_color;
    float elapsed = 0.0f;
    float duration;
    float time_left;
    float delay;

private:
    enum STEP
    {
        WAIT,
        CAPTURE,
        FINISH,
        WRITE
    };
    // Consumes the delay, or decides between finishing and writing a step.
    STEP begin_tick();
    // Advances the time after a step has been written.
    void end_tick();
};

}  // namespace KIX
