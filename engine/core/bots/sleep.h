// KC_BOT_SLEEP: waits a number of seconds, then writes an int (when given a
// target) and fires its finish callback. The timer of windows opening and
// closing. Depends on bot_support.h. Owns neither the int nor the callback.
#pragma once

#include "engine/core/bots/bot_support.h"

namespace KIX {

class KC_BOT_SLEEP : public KC_BASE
{
public:
    // target and on_finish may be null: with neither it is a pure wait.
    KC_BOT_SLEEP(int* target, KS_CALLBACK* on_finish, float seconds, int value);

    int message(int msg, int a, int b, int c, void* data) override;
    int tick();
    void finish();

    int* target;
    int value;
    float time_left;
    KS_CALLBACK* on_finish;
};

}  // namespace KIX
