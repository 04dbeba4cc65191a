// The scale pulse and the endless swing.
#include <cmath>
#include <numbers>
#include <vector>

#include "bot_test_util.h"

namespace KIX::bot_test {
namespace {

// Empty fixture; all shared setup and teardown come from BotTest.
class PulseSwing : public BotTest
{};

TEST_F(PulseSwing, BlobRisesToItsPeakWobblesAndEndsOnThePeak)
{
    KS_TRANSFORM3 t;
    CallRecord record;
    // Pulse time 1 s, wobble 0.1, frequency 2, base 1 by 1, peak 1.5, no pause, no loop.
    KC_BOT_BLOB blob(&t, 1, 0.1f, 2, 1, 1, 1.5f, 0, false);
    record.attach(blob);
    EXPECT_EQ(t.scale, KS_VECTOR3(1, 1, 0));
    g_frame_time = 0.125f;
    // The rise reaches the peak after duration / frequency.
    for (float expected : {1.0f, 1.125f, 1.25f, 1.375f, 1.5f}) {
        tick(blob);
        EXPECT_FLOAT_EQ(t.scale.x, expected);
    }
    EXPECT_TRUE(blob.peak_reached);
    tick(blob);
    const float x = 0.625f;
    // After the peak the scale is the peak plus a sine at the frequency, damped by exp(2πx), here
    // at x = 0.625.
    const float wobble =
        0.1f * std::sin(2 * std::numbers::pi_v<float> * 2 * x) / std::exp(2 * std::numbers::pi_v<float> * x);
    EXPECT_NEAR(t.scale.x, 1.5f + wobble, 1e-5);
    EXPECT_EQ(t.scale.z, 0.0f);
    // The last tick writes the peak exactly, without the wobble.
    EXPECT_EQ(ticks_to_finish(blob, 0.125f), 4);  // x = 0.75, 0.875, 1, then the end
    EXPECT_EQ(t.scale, KS_VECTOR3(1.5f, 1.5f, 0));
    EXPECT_EQ(record.calls, 1);
}

// Pulse time 0.5 s, frequency 1, base 1, peak 2, a 0.5 s pause before every pulse, looping. A loop
// never finishes, so each tick answers 0.
TEST_F(PulseSwing, LoopingBlobPausesBeforeEveryPulseAndResetsToItsBase)
{
    KS_TRANSFORM3 t;
    KC_BOT_BLOB blob(&t, 0.5f, 0.1f, 1, 1, 1, 2, 0.5f, true);
    g_frame_time = 0.25f;
    std::vector<float> scales;
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(tick(blob), 0);
        scales.push_back(t.scale.x);
    }
    // pause, pause, rise 1 -> 1.5 -> 2 (x = 1), end of pulse: reset to base.
    const std::vector<float> expected{1, 1, 1, 1.5f, 2, 1, 1, 1, 1, 1.5f, 2, 1};
    EXPECT_EQ(scales, expected);
    blob.message(MSG_FINISH_NOW, 0, 0, 0, nullptr);  // a loop ignores it
    EXPECT_EQ(ticks_to_finish(blob, 0.25f, 40), 0);
}

// A pulse time of 0 ends at the first tick on the peak, even at step 0. The looping form never
// ends and stays at its base.
TEST_F(PulseSwing, BlobWithoutDurationEndsOnItsPeakWithoutDividing)
{
    for (float step : {0.1f, 0.0f}) {
        SCOPED_TRACE(step);
        KS_TRANSFORM3 t;
        KC_BOT_BLOB blob(&t, 0, 0.1f, 2, 1, 1, 1.5f, 0, false);
        EXPECT_EQ(ticks_to_finish(blob, step, 3), 1);
        EXPECT_EQ(t.scale, KS_VECTOR3(1.5f, 1.5f, 0));
    }
    KS_TRANSFORM3 t;
    KC_BOT_BLOB looping(&t, 0, 0.1f, 2, 1, 1, 1.5f, 0, true);
    EXPECT_EQ(ticks_to_finish(looping, 0.1f, 3), 0);
    EXPECT_EQ(t.scale, KS_VECTOR3(1, 1, 0));
}

TEST_F(PulseSwing, SwingFollowsASineAroundItsStart)
{
    float value = 10;
    // Amplitude 2, phase 5, time scale 1, no delay.
    KC_BOT_SWING swing(&value, 2, 5, 1, 0);  // no delay: the phase is never applied
    g_frame_time = 0.001f;
    // 1000 ticks of 0.001 make 1 s of the sine.
    for (int i = 0; i < 1000; ++i)
        tick(swing);
    EXPECT_NEAR(value, 10 + 2 * std::sin(1.0f), 5e-3);
    // 3142 ticks in all is about π s, where the sine is back at 0.
    for (int i = 0; i < 2142; ++i)
        tick(swing);  // on to about pi
    EXPECT_NEAR(value, 10.0f, 1e-2);
    // A swing has no end within 50 ticks.
    EXPECT_EQ(ticks_to_finish(swing, 0.1f, 50), 0);
}

TEST_F(PulseSwing, SwingAfterADelayPushesByItsPhaseAndGoesOnFromIt)
{
    float value = 0;
    // Amplitude 2, phase 0.5, time scale 2, delay 1.
    KC_BOT_SWING swing(&value, 2, 0.5f, 2, 1);
    g_frame_time = 0.5f;
    // At 0.5 s steps, the first tick uses half the delay and writes nothing.
    tick(swing);
    EXPECT_EQ(value, 0.0f);
    tick(swing);  // the delay ends here
    EXPECT_FLOAT_EQ(value, static_cast<float>(0.5f / 2 * 2 * 0.85));
    EXPECT_FLOAT_EQ(swing.time, 0.5f);
    const float before = value;
    // Later ticks add an increment to the current value instead of writing an absolute one, so the
    // push made when the delay ended is kept.
    tick(swing);
    EXPECT_FLOAT_EQ(value, before + std::cos(1.0f / 2) * 1 * 0.5f);
}

// A time scale of 0 leaves the target untouched and never ends.
TEST_F(PulseSwing, SwingWithoutTimeScaleLeavesItsTargetAlone)
{
    float value = 3;
    KC_BOT_SWING swing(&value, 2, 1, 0, 0.5f);
    EXPECT_EQ(ticks_to_finish(swing, 0.25f, 10), 0);
    EXPECT_EQ(value, 3.0f);
}

}  // namespace
}  // namespace KIX::bot_test
