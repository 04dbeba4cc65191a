// KT_BOT_SLEEP<T>: waits, then copies a held value over its target (an int
// page number, or a whole transform that puts a page in its final place).
// Depends on bot_support.h. Holds its value by copy; owns neither the target
// nor the callback.
#pragma once

#include "engine/core/bots/bot_support.h"

namespace KIX {

template <class T>
class KT_BOT_SLEEP : public KC_BASE
{
public:
    // target may be null (a pure wait).
    KT_BOT_SLEEP(T* target_, const T& value_, float seconds) : target(target_), time_left(seconds)
    {
        // Assigned rather than copy-constructed: a transform's assignment carries
        // the whole record, its leading flag byte included.
        value = value_;
        bot_setup(*this, "bot_sleep_template");
    }

    int message(int msg, int, int, int, void* data) override { return bot_message<false>(*this, msg, data); }

    int tick()
    {
        time_left -= bot_step();
        if (time_left > 0.0f)
            return 0;
        if (target != nullptr)
            *target = value;
        bot_fire(on_finish);
        return RC_FINISHED;
    }

    T* target;
    T value{};
    float time_left;
    KS_CALLBACK* on_finish = nullptr;
};

}  // namespace KIX
