/*
 * Builds the fade for one colour word and passes its messages on; with no delay, the start colour
 * is read at construction.
 */
#include "engine/core/bots/color_js.h"

namespace KIX {

KC_BOT_COLOR_JS::KC_BOT_COLOR_JS(u32* target_, float duration, KS_COLOR end, float delay)
    : target(target_), fade(duration, end, delay)
{
    bot_setup(*this, "bot_color");
    if (delay == 0.0f)
        capture_start();
}

int KC_BOT_COLOR_JS::message(int msg, int, int, int, void* data) { return bot_message<true>(*this, msg, data); }

}  // namespace KIX
