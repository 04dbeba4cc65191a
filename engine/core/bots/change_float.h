// KC_BOT_CHANGE_FLOAT: drives a float at a constant rate for a time. Has no
// exact end: the last step adds a whole frame's change. Depends on
// bot_support.h. Owns neither the float nor the callback.
#pragma once

#include "engine/core/bots/bot_support.h"

namespace KIX {

class KC_BOT_CHANGE_FLOAT : public KC_BASE
{
public:
    // Of time and rate, a missing one comes from total; with neither the
    // change of total runs over one second.
    KC_BOT_CHANGE_FLOAT(float* target, float total, float time, float rate, float delay);

    int message(int msg, int a, int b, int c, void* data) override;
    int tick();
    void finish();

    float* target;
    float rate;
    float time_left;
    float total;
    float delay;
    KS_CALLBACK* on_finish = nullptr;
};

}  // namespace KIX
