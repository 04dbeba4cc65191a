#include "engine/core/bots/sleep.h"

namespace KIX {

KC_BOT_SLEEP::KC_BOT_SLEEP(int* target_, KS_CALLBACK* on_finish_, float seconds, int value_)
    : target(target_), value(value_), time_left(seconds), on_finish(on_finish_)
{
    bot_setup(*this, "bot_sleep");
}

int KC_BOT_SLEEP::message(int msg, int, int, int, void* data) { return bot_message<true>(*this, msg, data); }

// The step is taken before the test, so a sleep ends in the first tick at
// which the steps since its creation add up to its time.
int KC_BOT_SLEEP::tick()
{
    time_left -= bot_step();
    if (time_left > 0.0f)
        return 0;
    finish();
    return RC_FINISHED;
}

void KC_BOT_SLEEP::finish()
{
    time_left = 0.0f;
    if (target != nullptr)
        *target = value;
    bot_fire(on_finish);
}

}  // namespace KIX
