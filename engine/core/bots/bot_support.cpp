/*
 * Implements the helpers that behaviours share. These are the one-time set-up of the base fields,
 * the frame step, one-shot callback firing and the settling of time against speed. The file also
 * holds the colour read and alpha write, plus the priority comparison used for sorting.
 */
#include "engine/core/bots/bot_support.h"

#include "engine/core/frame_time.h"
#include "engine/core/held_int.h"

namespace KIX {

void bot_setup(KC_BASE& bot, const char* type_name)
{
    bot.name = type_name;
    bot.priority = BOT_PRIORITY;
    bot.draw_level = 0;
}

// Reads the global frame time, so gate and end_tick in one tick see the same step unless
// g_frame_time changes between them.
float bot_step() { return g_frame_time; }

void bot_fire(KS_CALLBACK*& on_finish, BOT_FIRE how)
{
    if (on_finish == nullptr)
        return;
    // Cleared before the call: the callback may finish this behaviour again.
    KS_CALLBACK* callback = on_finish;
    on_finish = nullptr;
    // SENDER passes the callback's own sender field; NO_ARGUMENT passes nullptr.
    callback_invoke(callback, how == BOT_FIRE::SENDER ? callback->sender : nullptr);
}

void bot_settle_time(float distance, float& duration, float& speed)
{
    // Example with distance 10: duration 2 and speed 0 give speed 5. Duration 0 and speed 4 give
    // duration 2.5. Both 0 give duration 1 and speed 10. When both are set, neither changes, even
    // if they disagree with the distance.
    if (duration != 0.0f) {
        if (speed == 0.0f)
            speed = distance / duration;
    } else if (speed != 0.0f) {
        duration = distance / speed;
    } else {
        duration = 1.0f;
        speed = distance;
    }
}

u32 bot_array_color(const KS_VERTEX_ARRAY* array)
{
    if (array == nullptr || array->vertex(0) == nullptr)
        return 0xFFFFFFFFu;
    return array->color();
}

int bot_truncate(float value) { return held_int(value); }

// Example: 0x12345678 with alpha 0x80 gives 0x80345678, and alpha -1 gives an alpha byte of 0xFF.
u32 bot_with_alpha(u32 argb, int alpha) { return (argb & 0x00FFFFFFu) | (static_cast<u32>(alpha & 0xFF) << 24); }

}  // namespace KIX

namespace KIX {

bool priority_greater(const KC_BASE* a, const KC_BASE* b)
{
    // The comparison is strict, so equal priorities give false, as does a null on either side.
    return a != nullptr && b != nullptr && a->priority > b->priority;
}

}  // namespace KIX
