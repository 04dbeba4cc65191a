// Helpers for the behaviour tests: a fixed frame step, ticking by messages,
// and a finish callback that records how it was fired.
#pragma once

#include <gtest/gtest.h>

#include "engine/core/bots/bot_factories.h"
#include "engine/platform/timer.h"

namespace KIX::bot_test {

inline int tick(KC_BASE& bot) { return bot.message(MSG_TICK, 0, 0, 0, nullptr); }

// Ticks at a fixed step until the bot answers RC_FINISHED; the number of the
// tick that finished (from 1), or 0 when it ran `max_ticks` without ending.
inline int ticks_to_finish(KC_BASE& bot, float step, int max_ticks = 1000)
{
    g_frame_time = step;
    for (int i = 1; i <= max_ticks; ++i) {
        if (tick(bot) == RC_FINISHED)
            return i;
    }
    return 0;
}

// A finish callback whose sender is the record itself: `argument` tells
// whether the bot passed the sender (the record) or nothing (null).
struct CallRecord
{
    int calls = 0;
    void* argument = reinterpret_cast<void*>(1);
    KS_CALLBACK callback{&CallRecord::on_call, nullptr, this};

    CallRecord() = default;
    CallRecord(const CallRecord&) = delete;

    static int on_call(void* object, void* argument)
    {
        auto* record = static_cast<CallRecord*>(object);
        record->calls += 1;
        record->argument = argument;
        return 0;
    }
    void attach(KC_BASE& bot) { bot.message(MSG_SET_FINISH_CALLBACK, 0, 0, 0, &callback); }
};

// Every test starts with no frame step set by an earlier test.
class BotTest : public ::testing::Test
{
protected:
    void SetUp() override { g_frame_time = 0.0f; }
    void TearDown() override { g_frame_time = 0.0f; }
};

}  // namespace KIX::bot_test
