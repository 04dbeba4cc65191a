// The tick and finish that the two joints share: while the delay runs they
// keep measuring the relation they will hold, then they rewrite the moved
// transform every frame for their duration, or for ever when it was 0.
// Depends on bot_support.h. Owns nothing.
#pragma once

#include "engine/core/bots/bot_support.h"

namespace KIX {

// BOT provides measure() and hold() and the fields delay, time_left, endless
// and on_finish.
template <class BOT>
int bot_joint_tick(BOT& bot)
{
    const float dt = bot_step();
    if (bot.delay > 0.0f) {
        bot.delay -= dt;
        bot.measure();
        return 0;
    }
    if (!bot.endless && bot.time_left <= 0.0f) {
        bot.finish();
        return RC_FINISHED;
    }
    bot.hold();
    bot.time_left -= dt;
    return 0;
}

// An endless joint ignores a request to finish.
template <class BOT>
void bot_joint_finish(BOT& bot)
{
    if (bot.endless)
        return;
    bot.time_left = 0.0f;
    bot_fire(bot.on_finish);
}

}  // namespace KIX
