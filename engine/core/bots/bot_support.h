// What every behaviour (bot) shares: the set-up of its KC_BASE part, the
// frame step it advances by, firing a borrowed finish callback at most once,
// and the usual answer to the three behaviour messages. Depends on the core
// base object, callbacks and frame step only, so it links without the
// platform.
// Owns nothing: behaviours never own what they animate nor their callbacks.
#pragma once

#include "engine/core/base.h"
#include "engine/core/callback.h"
#include "engine/core/result_codes.h"
#include "engine/core/vector3.h"
#include "engine/core/vertex.h"

namespace KIX {

// 3.4e38 rounded to float (bits 0x7f7fc99e): just below the largest float,
// so a behaviour sorts ahead of ordinary objects yet is still comparable.
inline constexpr float BOT_PRIORITY = 3.4e38f;

// Type name, the behaviour priority and draw level 0 for a named behaviour.
void bot_setup(KC_BASE& bot, const char* type_name);

// The step of the current update, in seconds.
float bot_step();

// How a finishing behaviour passes its callback's argument.
enum class BOT_FIRE
{
    NO_ARGUMENT,
    SENDER
};

// Fires the callback when set and clears the pointer, so it fires once.
void bot_fire(KS_CALLBACK*& on_finish, BOT_FIRE how = BOT_FIRE::NO_ARGUMENT);

// The shared answer: MSG_TICK runs tick(), MSG_SET_FINISH_CALLBACK stores the
// callback, MSG_FINISH_NOW runs finish() when the class accepts it; every
// other code is ignored.
template <bool ACCEPTS_FINISH_NOW, class BOT>
int bot_message(BOT& bot, int msg, void* data)
{
    if (msg == MSG_TICK)
        return bot.tick();
    if (msg == MSG_SET_FINISH_CALLBACK) {
        bot.on_finish = static_cast<KS_CALLBACK*>(data);
    } else if constexpr (ACCEPTS_FINISH_NOW) {
        if (msg == MSG_FINISH_NOW)
            bot.finish();
    }
    return 0;
}

// Settles a time and a speed over a distance: a missing duration comes from
// the speed, a missing speed from the duration, neither gives one second at
// the distance per second. `duration` may come out 0 or negative (a zero
// distance, a negative speed); callers end at once then.
void bot_settle_time(float distance, float& duration, float& speed);

// Colour of vertex 0, opaque white for a missing or empty array.
u32 bot_array_color(const KS_VERTEX_ARRAY* array);

// Truncation toward zero that stays defined for any float: values beyond the
// int range are held at its ends, a value that is not a number gives 0.
int bot_truncate(float value);

// The colour word with its alpha byte replaced by the low 8 bits of `alpha`.
u32 bot_with_alpha(u32 argb, int alpha);

}  // namespace KIX

namespace KIX {

// The ordering rule of KC_BASE_LIST::sort_by_priority as a free function:
// true when both exist and a's priority is greater than b's.
bool priority_greater(const KC_BASE* a, const KC_BASE* b);

}  // namespace KIX
