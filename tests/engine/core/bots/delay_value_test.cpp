// Sleeps, the held-value sleep, the float driver and the chart marker.
#include <memory>

#include "bot_test_util.h"
#include "engine/core/base_list.h"

namespace KIX::bot_test {
namespace {

class DelayValue : public BotTest
{};

// Each case runs one sleep with a fixed step, capped at 20 ticks. A step of 0 never uses up a
// positive time, so 1 s at step 0 never ends and ticks_to_finish answers 0. A negative time is
// already used up, so it ends at the first tick even at step 0. An unfired record still holds the
// pointer value 1, so nullptr shows that the sleep fired with a null argument.
TEST_F(DelayValue, SleepEndsInTheTickWhoseStepsAddUpToItsTime)
{
    struct Case
    {
        // seconds is the sleep's length; step is the frame time given to each tick.
        float seconds, step;
        // 0 means no finish within the 20-tick cap.
        int ends_at;
    };
    // 0.5 s at 0.2 s: time left 0.3, 0.1, then -0.1. A sleep of 0 ends at once.
    const Case cases[] = {{0.5f, 0.2f, 3}, {0.5f, 0.25f, 2}, {0.0f, 0.1f, 1}, {1.0f, 0.0f, 0}, {-1.0f, 0.0f, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds);
        int value = 0;
        CallRecord record;
        // The value 42 is written through the target pointer only when the sleep ends.
        KC_BOT_SLEEP sleep(&value, &record.callback, c.seconds, 42);
        EXPECT_EQ(ticks_to_finish(sleep, c.step, 20), c.ends_at);
        EXPECT_EQ(value, c.ends_at != 0 ? 42 : 0);
        EXPECT_EQ(record.calls, c.ends_at != 0 ? 1 : 0);
        EXPECT_EQ(record.argument, c.ends_at != 0 ? nullptr : reinterpret_cast<void*>(1));
    }
}

// With a null target the sleep only counts down and fires. Once it ends, the list deletes it, so
// the later tick_all calls cannot fire it again.
TEST_F(DelayValue, SleepWithoutTargetIsATimerThatFiresOnce)
{
    CallRecord record;
    auto* sleep = bot_create_sleep(nullptr, &record.callback, 0.3f, 7);
    KC_BASE_LIST list;
    list.add(sleep);
    // tick_all takes no step argument; the list ticks with the global g_frame_time, so it must be
    // set before ticking.
    g_frame_time = 0.1f;
    for (int i = 0; i < 10; ++i)
        list.tick_all();
    EXPECT_EQ(list.size(), 0u);
    EXPECT_EQ(record.calls, 1);
}

// MSG_FINISH_NOW writes the value and fires at once. The test then overwrites the value to show
// that the next tick writes 9 again without a second call.
TEST_F(DelayValue, SleepFinishedNowWritesAgainAtItsNextTickButFiresOnce)
{
    int value = 0;
    CallRecord record;
    KC_BOT_SLEEP sleep(&value, &record.callback, 5.0f, 9);
    sleep.message(MSG_FINISH_NOW, 0, 0, 0, nullptr);
    EXPECT_EQ(value, 9);
    value = 1;
    EXPECT_EQ(ticks_to_finish(sleep, 0.1f), 1);
    EXPECT_EQ(value, 9);
    EXPECT_EQ(record.calls, 1);
}

// The held record carries a parent and a flag as well as the four vectors, to show that the copy
// at the end takes every field and not only the geometry.
TEST_F(DelayValue, TransformSleepReplacesTheWholeRecord)
{
    KS_TRANSFORM3 parent;
    KS_TRANSFORM3 held("1 2 3 4 5 6 0.1 0.2 0.3 7 8 9");
    held.parent = &parent;
    held.flag = 5;
    KS_TRANSFORM3 target;
    target.set_position(-1, -1, -1);
    CallRecord record;
    KT_BOT_SLEEP<KS_TRANSFORM3> sleep(&target, held, 0.3f);
    // The callback is attached after construction.
    record.attach(sleep);
    g_frame_time = 0.2f;
    // 0.2 s is short of 0.3, so the first tick leaves the target alone; the second reaches 0.4 and
    // copies the whole record.
    EXPECT_EQ(tick(sleep), 0);
    EXPECT_EQ(target.pos, KS_VECTOR3(-1, -1, -1));
    EXPECT_EQ(tick(sleep), RC_FINISHED);
    EXPECT_EQ(target.pos, held.pos);
    EXPECT_EQ(target.pivot, held.pivot);
    EXPECT_EQ(target.rotation, held.rotation);
    EXPECT_EQ(target.scale, held.scale);
    EXPECT_EQ(target.parent, &parent);
    EXPECT_EQ(target.flag, 5);
    EXPECT_EQ(record.calls, 1);
    // A finished sleep ticked again does not fire a second time.
    tick(sleep);
    EXPECT_EQ(record.calls, 1);
}

// Unlike KC_BOT_SLEEP, the int sleep neither writes nor ends on MSG_FINISH_NOW. It still ends by
// time: 0.2 s at 0.1 ends at tick 2.
TEST_F(DelayValue, IntSleepIgnoresFinishNow)
{
    int page = 0;
    KT_BOT_SLEEP<int> sleep(&page, 4, 0.2f);
    sleep.message(MSG_FINISH_NOW, 0, 0, 0, nullptr);
    EXPECT_EQ(page, 0);
    EXPECT_EQ(ticks_to_finish(sleep, 0.1f), 2);
    EXPECT_EQ(page, 4);
}

// The float moves by rate times step each tick until the elapsed time passes the settled time, so
// a step that does not divide the time overshoots. Worked cases: rate 10/4 gives 2.5 s, which is
// five 0.5 steps to 10, ending at tick 6; at 0.4 it takes seven steps of 1.6 to 11.2. When both
// time and rate are given the rate is kept, so 1 s at 3 reaches only 3. A 0.5 s delay uses one
// tick before 1 s of steps.
TEST_F(DelayValue, ChangeFloatSettlesRateAndTime)
{
    struct Case
    {
        const char* label;
        // total is the whole change; time and rate of 0 count as not given; delay is seconds
        // waited before the first step.
        float total, time, rate, delay;
        float step;
        int ends_at;    // tick that answers RC_FINISHED
        float reached;  // the float when it ends
    };
    const Case cases[] = {
        // Neither time nor rate: the total per second for one second.
        {"total only", 10, 0, 0, 0, 0.25f, 5, 10},
        {"time given", 10, 2, 0, 0, 0.5f, 5, 10},
        {"rate given", 10, 0, 4, 0, 0.5f, 6, 10},  // 2.5 s
        {"rate given, overshooting", 10, 0, 4, 0, 0.4f, 8, 11.2f},
        {"both given", 10, 1, 3, 0, 0.5f, 3, 3},
        {"after a delay", 10, 1, 0, 0.5f, 0.5f, 4, 10},
        // Total and rate of opposite signs: no time, the float is untouched.
        {"negative time", 10, 0, -4, 0, 0.5f, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        float value = 0;
        KC_BOT_CHANGE_FLOAT change(&value, c.total, c.time, c.rate, c.delay);
        // 100 ticks is the cap; a result of 0 would mean no end.
        EXPECT_EQ(ticks_to_finish(change, c.step, 100), c.ends_at);
        EXPECT_NEAR(value, c.reached, 1e-4f);
    }
}

TEST_F(DelayValue, ChangeFloatHasNoExactEnd)
{
    float value = 0;
    KC_BOT_CHANGE_FLOAT change(&value, 1, 1, 0, 0);
    // 1 s at 0.3 takes steps at 0.3, 0.6, 0.9 and 1.2 elapsed, with no clamp to 1, and the fifth
    // tick answers RC_FINISHED.
    EXPECT_EQ(ticks_to_finish(change, 0.3f), 5);
    EXPECT_FLOAT_EQ(value, 1.2f);  // four whole steps of 0.3
}

// A null second text is stored as an empty string. set returns its number, MSG_FINISH_NOW answers
// 0, and the marker ends at its first tick.
TEST_F(DelayValue, ChartBoostCarriesItsValuesAndLeavesAtTheFirstTick)
{
    std::unique_ptr<KC_BOT_CHART_BOOST> boost(bot_create_chart_boost("score", nullptr, 250));
    EXPECT_EQ(boost->text_a, "score");
    EXPECT_EQ(boost->text_b, "");
    EXPECT_EQ(boost->number, 250);
    EXPECT_EQ(boost->set("x", "y", 3), 3);
    EXPECT_EQ(boost->message(MSG_FINISH_NOW, 0, 0, 0, nullptr), 0);
    EXPECT_EQ(tick(*boost), RC_FINISHED);
}

}  // namespace
}  // namespace KIX::bot_test
