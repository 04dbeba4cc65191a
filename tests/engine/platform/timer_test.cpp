// Frame timer and clock: time is driven by a fake clock, never the real one.
#include <gtest/gtest.h>

#include "engine/platform/clock.h"
#include "engine/platform/timer.h"

using namespace KIX;

namespace {
// This is the fake time in milliseconds; SetUp resets it to 1000, so every test starts from a
// known instant.
unsigned g_fake_now = 0;
unsigned fake_clock() { return g_fake_now; }
// Requested sleep durations are added up here instead of really sleeping.
int g_slept = 0;
void fake_sleep(int ms) { g_slept += ms; }

class TimerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        g_fake_now = 1000;
        g_slept = 0;
        // The setters return the previous functions, which TearDown puts back; without that, later
        // tests would keep the fake clock and sleep.
        m_old_clock = clock_set_source(fake_clock);
        m_old_sleep = clock_set_sleep(fake_sleep);
    }
    void TearDown() override
    {
        clock_set_source(m_old_clock);
        clock_set_sleep(m_old_sleep);
    }
    KIX_CLOCK_FUNC m_old_clock = nullptr;
    KIX_SLEEP_FUNC m_old_sleep = nullptr;
};
}  // namespace

TEST_F(TimerTest, StepsFollowTheClock)
{
    struct Case
    {
        unsigned advance_ms;
        float max_step;
        float step;
        int step_ms;
    };
    // A fresh timer is built for each case while g_fake_now keeps growing, so the step depends
    // only on advance_ms. A max_step of 0 leaves the step unbounded (3000 ms gives 3.0); with
    // 0.05, 200 ms is cut to 0.05 s and step_ms to 50.
    const Case cases[] = {
        {16, 0.0f, 0.016f, 16}, {3000, 0.0f, 3.0f, 3000},  // first tick long after construction
        {0, 0.0f, 0.0f, 0},     {200, 0.05f, 0.05f, 50},   // bounded step
        {20, 0.05f, 0.02f, 20},                            // below the bound
    };
    for (const Case& c : cases) {
        // The constructor reads the clock, so the first tick measures from construction.
        KC_TIMER timer;
        float out = -1.0f;
        timer.output = &out;
        timer.max_step = c.max_step;
        g_fake_now += c.advance_ms;
        EXPECT_FLOAT_EQ(timer.tick(), c.step) << c.advance_ms;
        EXPECT_EQ(timer.step_ms, c.step_ms) << c.advance_ms;
        EXPECT_FLOAT_EQ(out, c.step) << c.advance_ms;
        EXPECT_FLOAT_EQ(timer.total, c.step) << c.advance_ms;
    }
}

TEST_F(TimerTest, TotalAccumulatesAndTicksMeasureFromThePrevious)
{
    KC_TIMER timer;
    EXPECT_EQ(timer.start_ms, 1000u);
    g_fake_now += 16;
    timer.tick();
    g_fake_now += 34;
    // The second tick measures 34 ms from the previous tick, and total becomes 0.016 + 0.034 =
    // 0.050.
    EXPECT_FLOAT_EQ(timer.tick(), 0.034f);
    EXPECT_FLOAT_EQ(timer.total, 0.050f);
    EXPECT_EQ(timer.now_ms, 1050u);
    EXPECT_EQ(timer.last_ms, 1050u);
}

TEST_F(TimerTest, ClockWrapGivesTheTrueStep)
{
    // The timer is built 16 ms before the 32-bit clock wraps; after the wrap the clock reads 16,
    // and unsigned subtraction gives 16 + 16 = 32 ms.
    g_fake_now = 0xFFFFFFF0u;
    KC_TIMER timer;
    g_fake_now = 0x10u;  // wrapped past 2^32
    // The comma operator ticks first and then reads step_ms.
    EXPECT_EQ((timer.tick(), timer.step_ms), 32);
}

TEST_F(TimerTest, GlobalFrameTimeIsWrittenThroughOutput)
{
    KC_TIMER timer;
    timer.output = &g_frame_time;
    g_fake_now += 25;
    timer.tick();
    EXPECT_FLOAT_EQ(g_frame_time, 0.025f);
    EXPECT_FLOAT_EQ(frame_time_shared(), 0.025f);
    // g_frame_time is global, so it is reset to keep it from leaking into other tests.
    g_frame_time = 0.0f;
}

TEST_F(TimerTest, SleepGoesThroughTheReplaceableFunction)
{
    platform_sleep(11);
    platform_sleep(0);
    // Zero and negative durations add nothing, so g_slept stays at 11.
    platform_sleep(-3);
    EXPECT_EQ(g_slept, 11);
    int stored = 0;
    // time_ms_into both returns the clock and stores it; the fake clock reads 1000.
    EXPECT_EQ(time_ms_into(&stored), 1000u);
    EXPECT_EQ(stored, 1000);
}

TEST(Clock, RealClockIsBackWhenTheSourceIsCleared)
{
    const KIX_CLOCK_FUNC old = clock_set_source(nullptr);
    const unsigned a = time_ms();
    const unsigned b = clock_real_ms();
    // Unsigned subtraction would wrap to a huge value if b came before a, so a difference under
    // 1000 ms shows both calls read the same clock.
    EXPECT_LE(b - a, 1000u);  // the same clock, not a fake one
    clock_set_source(old);
}
