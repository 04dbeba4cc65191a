/*
 * Adapts the shared fade to a vertex array: the fade times each step, while the bot supplies the
 * start colour and writes results into the array.
 */
#include "engine/core/bots/color.h"

namespace KIX {

KC_BOT_COLOR::KC_BOT_COLOR(KS_VERTEX_ARRAY* target_, float duration, KS_COLOR end, float delay)
    : target(target_), fade(duration, end, delay)
{
    bot_setup(*this, "bot_color");
    // Only a zero delay reads the start colour here. When a positive delay runs out, begin_tick
    // reports CAPTURE on that tick.
    if (delay == 0.0f)
        capture_start();
}

int KC_BOT_COLOR::message(int msg, int, int, int, void* data) { return bot_message<true>(*this, msg, data); }

void KC_BOT_COLOR::write_color(u32 argb)
{
    if (target != nullptr)
        target->set_color(argb);
}

}  // namespace KIX
