// Rotations, scale, whole-transform change, the switch and the zoom.
#include <cmath>
#include <numbers>

#include "bot_test_util.h"

namespace KIX::bot_test {
namespace {

// Single-precision π, so that the expected angles match float arithmetic.
constexpr float kPi = std::numbers::pi_v<float>;

// Empty fixture; all shared setup and teardown come from BotTest.
class TurnScale : public BotTest
{};

// Worked rates. π over 2 s is π/2 per second, four 0.5 steps. Both given: 3 × 2 = 6 per second,
// and the 1 s duration still sets four 0.25 steps. At a speed: the angles (0, 3, 4) have length 5,
// so speed 2 takes 2.5 s, giving (0, 1.2, 1.6) per second and five 0.5 steps. Neither: the angles
// in 1 s. To 3 from 1: 2 per second.
TEST_F(TurnScale, RotationsSettleTheirRateFromDurationAndSpeed)
{
    struct Case
    {
        const char* label;
        bool to;  // rotate to, from a start of (0, 0, 1)
        float duration, speed;
        KS_VECTOR3 angles;
        float step;
        int steps;              // ticks that turn before the end
        KS_VECTOR3 per_second;  // turn per second
    };
    const Case cases[] = {
        {"on by pi over 2 s", false, 2, 0, {0, 0, kPi}, 0.5f, 4, {0, 0, kPi / 2}},
        // Both given: the angles times the speed, whatever the duration.
        {"on, both given", false, 1, 2, {0, 0, 3}, 0.25f, 4, {0, 0, 6}},
        {"on at a speed", false, 0, 2, {0, 3, 4}, 0.5f, 5, {0, 1.2f, 1.6f}},
        {"on, neither", false, 0, 0, {0, 0, -2}, 0.25f, 4, {0, 0, -2}},
        {"to, from 1", true, 1, 0, {0, 0, 3}, 0.25f, 4, {0, 0, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        KS_TRANSFORM3 t;
        if (c.to)
            t.rotation.z = 1;
        const KS_VECTOR3 start = t.rotation;
        std::unique_ptr<KC_BASE> bot;
        if (c.to) {
            bot.reset(bot_create_rotate_to(&t, c.duration, c.speed, c.angles.x, c.angles.y, c.angles.z, 0));
        } else {
            bot.reset(bot_create_rotate_on(&t, c.duration, c.speed, c.angles.x, c.angles.y, c.angles.z, 0));
        }
        // Each case turns for steps ticks and ends on the next one.
        EXPECT_EQ(ticks_to_finish(*bot, c.step), c.steps + 1);
        const KS_VECTOR3 turned = t.rotation - start;
        const float seconds = c.steps * c.step;
        EXPECT_NEAR(turned.x, c.per_second.x * seconds, 1e-4);
        EXPECT_NEAR(turned.y, c.per_second.y * seconds, 1e-4);
        EXPECT_NEAR(turned.z, c.per_second.z * seconds, 1e-4);
    }
}

TEST_F(TurnScale, RotationMayPassItsGoalByTheLastStep)
{
    KS_TRANSFORM3 t;
    KC_BOT_ROTATE_ON turn(&t, 1, 0, 0, 0, 1, 0);
    // 1 s at 0.3 makes four steps of 0.3, to 1.2 past the goal of 1. The fifth tick ends without
    // pulling back.
    EXPECT_EQ(ticks_to_finish(turn, 0.3f), 5);
    EXPECT_NEAR(t.rotation.z, 1.2f, 1e-5);
}

TEST_F(TurnScale, RotateToWithADelayMeasuresAtConstruction)
{
    KS_TRANSFORM3 t;
    t.rotation.z = 1;
    // The goal of 2 and the start of 1 are read now, so the turn to make is fixed at 1.
    KC_BOT_ROTATE_TO turn(&t, 1, 0, 0, 0, 2, 0.5f);
    t.rotation.z = 5;  // ignored: the turn to make is 1
    // At 0.25 steps: two ticks for the 0.5 delay, four steps of 0.25, then the end.
    EXPECT_EQ(ticks_to_finish(turn, 0.25f), 7);
    EXPECT_NEAR(t.rotation.z, 6.0f, 1e-5);
}

// The first tick already moves, and the finishing tick writes the goal exactly. Neither value
// means 1 s, so 0.25 of the change of 1 gives 1.25. At speed 0.5 the change's length is √2, so it
// takes √2 / 0.5 ≈ 2.83 s, and one 0.5 step moves each axis by 0.5 / 2.83 ≈ 0.1768.
TEST_F(TurnScale, ScaleEndsExactlyOnItsGoal)
{
    struct Case
    {
        const char* label;
        float duration, speed, step;
        int ends_at;
        KS_VECTOR3 after_first;
    };
    const Case cases[] = {
        {"neither: the change per second", 0, 0, 0.25f, 5, {1.25f, 1.25f, 1}},
        {"duration", 2, 0, 0.5f, 5, {1.25f, 1.25f, 1}},
        // Length sqrt 2 at 0.5 per second: 2.83 s, six steps.
        {"speed", 0, 0.5f, 0.5f, 7, {1.1767767f, 1.1767767f, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        KS_TRANSFORM3 t;
        KC_BOT_SCALE scale(&t, c.duration, c.speed, 2, 2, 1, 0);
        g_frame_time = c.step;
        tick(scale);
        EXPECT_NEAR(t.scale.x, c.after_first.x, 1e-5);
        EXPECT_NEAR(t.scale.y, c.after_first.y, 1e-5);
        EXPECT_EQ(t.scale.z, 1.0f);
        // One tick was already spent above, so it is added back to get the ending tick.
        EXPECT_EQ(ticks_to_finish(scale, c.step) + 1, c.ends_at);
        EXPECT_EQ(t.scale, KS_VECTOR3(2, 2, 1));
    }
}

TEST_F(TurnScale, ScaleMeasuresWhenItsDelayEndsAndStaysFinished)
{
    KS_TRANSFORM3 t;
    KC_BOT_SCALE scale(&t, 1, 0, 2, 2, 2, 0.25f);
    t.set_scale(3, 3, 3);
    g_frame_time = 0.25f;
    // The first tick uses the delay; the second measures from the scale set after construction, 3.
    tick(scale);
    tick(scale);
    EXPECT_NEAR(t.scale.x, 2.75f, 1e-5);  // shrinking from 3 toward 2

    KS_TRANSFORM3 u;
    // MSG_FINISH_NOW writes the goal at once, during the delay.
    KC_BOT_SCALE early(&u, 1, 0, 4, 4, 4, 0.5f);
    early.message(MSG_FINISH_NOW, 0, 0, 0, nullptr);
    EXPECT_EQ(u.scale, KS_VECTOR3(4, 4, 4));
    u.set_scale(1, 1, 1);
    // The tick that ends writes the goal again, so the 1 set by hand becomes 4 once more.
    EXPECT_EQ(ticks_to_finish(early, 0.25f), 3);  // the delay, then the end
    EXPECT_EQ(u.scale, KS_VECTOR3(4, 4, 4));
}

// The goal's position is composed with its parent, so the target heads for (110, 50). A quarter of
// the way from the origin is (27.5, 12.5); scale 1 to 2 gives 1.25 and rotation 0 to 1 gives 0.25.
TEST_F(TurnScale, TransformGoesTowardTheGoalsComposedValues)
{
    KS_TRANSFORM3 parent;
    parent.set_position(100, 50, 0);
    KS_TRANSFORM3 goal;
    goal.set_position(10, 0, 0);
    goal.set_scale(2, 2, 2);
    goal.rotation.z = 1;
    goal.parent = &parent;
    KS_TRANSFORM3 t;
    t.set_pivot(3, 3, 3);
    KC_BOT_TRANSFORM change(&t, goal, 1, 0);
    g_frame_time = 0.25f;
    tick(change);  // the time grows first: already a quarter of the way
    EXPECT_FLOAT_EQ(t.pos.x, 27.5f);
    EXPECT_FLOAT_EQ(t.pos.y, 12.5f);
    EXPECT_FLOAT_EQ(t.scale.x, 1.25f);
    EXPECT_FLOAT_EQ(t.rotation.z, 0.25f);
    // Three more steps reach the goal and the fourth tick ends.
    EXPECT_EQ(ticks_to_finish(change, 0.25f), 4);
    EXPECT_EQ(t.pos, KS_VECTOR3(110, 50, 0));
    EXPECT_EQ(t.scale, KS_VECTOR3(2, 2, 2));
    EXPECT_EQ(t.pivot, KS_VECTOR3(3, 3, 3));  // never touched
    EXPECT_EQ(change.target, nullptr);
}

// A duration of 0 ends at the first tick on the goal, even at step 0.
TEST_F(TurnScale, TransformWithoutDurationEndsOnTheGoalEvenOnAZeroStep)
{
    for (float step : {0.1f, 0.0f}) {
        SCOPED_TRACE(step);
        KS_TRANSFORM3 goal;
        goal.set_position(7, 8, 9);
        KS_TRANSFORM3 t;
        KC_BOT_TRANSFORM change(&t, goal, 0, 0);
        EXPECT_EQ(ticks_to_finish(change, step, 3), 1);
        EXPECT_EQ(t.pos, KS_VECTOR3(7, 8, 9));
    }
}

TEST_F(TurnScale, SwitchTurnedBackTakesAsLongAsItHadRun)
{
    KS_TRANSFORM3 a, b;
    b.set_position(100, 0, 0);
    KS_TRANSFORM3 t;
    KC_BOT_SWITCH sw(&t, 1, a, b, 0);
    g_frame_time = 0.25f;
    sw.toggle();  // toward b
    // The switch runs 1 s from a to b, and time grows before the write: two 0.25 ticks reach
    // fraction 0.5, which is x = 50.
    tick(sw);
    tick(sw);
    EXPECT_FLOAT_EQ(t.pos.x, 50.0f);
    // Going back takes the run time of 0.5 s instead of the full second.
    sw.toggle();  // back toward a, over the half second it had run
    EXPECT_FLOAT_EQ(sw.run_time, 0.5f);
    tick(sw);
    // From 50 toward a over 0.5 s, each 0.25 tick covers half: 25, then 0.
    EXPECT_FLOAT_EQ(t.pos.x, 25.0f);
    tick(sw);
    EXPECT_EQ(t.pos.x, 0.0f);
    EXPECT_EQ(sw.tick_level, 0);
    // Reaching a goal sets tick level 0 and answers 0, not RC_FINISHED.
    EXPECT_EQ(tick(sw), 0);  // idle, and never finished
}

TEST_F(TurnScale, SwitchRequestedTwiceBeforeAStepLandsOnItsGoal)
{
    KS_TRANSFORM3 a, b;
    b.set_position(100, 0, 0);
    KS_TRANSFORM3 t;
    // Duration 1, delay 0.5.
    KC_BOT_SWITCH sw(&t, 1, a, b, 0.5f);
    sw.switch_to(true);
    sw.switch_to(true);  // run time 0: no division, straight to b after the delay
    g_frame_time = 0.25f;
    tick(sw);
    // These two 0.25 ticks use up the 0.5 delay without moving.
    tick(sw);
    EXPECT_EQ(t.pos.x, 0.0f);
    g_frame_time = 0.0f;
    // With a run time of 0 the next tick lands on b even with a zero step.
    tick(sw);
    EXPECT_EQ(t.pos.x, 100.0f);
    EXPECT_EQ(sw.tick_level, 0);
}

// Restores the default screen size source after each test, so that one test's source cannot reach
// the next.
class Zoom : public BotTest
{
protected:
    void TearDown() override
    {
        bot_set_screen_size_source(nullptr);
        BotTest::TearDown();
    }
};

TEST_F(Zoom, ShiftsAndZoomComeFromThePointOnTheScreen)
{
    struct Case
    {
        float x, y;
        float shift_x, shift_y, zoom;
    };
    // With the default source the centre is (512, 384) and the ratios use 1024 by 768. For (800,
    // 600) the shifts are −288 and −216, and both ratios are 0.28125. For (100, 600) the zoom
    // comes from |100 − 512| = 412, as 412/1024. The centre itself gives all zeros.
    const Case cases[] = {
        {800, 600, -288, -216, 0.28125f},
        // Left of the centre: no x shift, the zoom still from the larger ratio.
        {100, 600, 0, -216, 412.0f / 1024},
        {512, 384, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        KS_TRANSFORM3 root;
        KC_BOT_ZOOM_INTO zoom(&root, KS_VECTOR2(c.x, c.y), 1, nullptr, 0);
        EXPECT_FLOAT_EQ(zoom.shift_x, c.shift_x);
        EXPECT_FLOAT_EQ(zoom.shift_y, c.shift_y);
        EXPECT_FLOAT_EQ(zoom.zoom, c.zoom);
    }
}

TEST_F(Zoom, GrowsAndSlidesThenRestoresTheRootBeforeItsCallback)
{
    KS_TRANSFORM3 root;
    root.set_position(10, 20, 5);
    root.set_pivot(1, 2, 3);
    struct Seen
    {
        KS_TRANSFORM3* root;
        KS_VECTOR3 pos, scale;
    } seen{&root, {}, {}};
    // The callback copies the root's position and scale at the moment it runs, to show that the
    // restore happens before it.
    KS_CALLBACK callback(
        [](void* object, void*) {
            auto* s = static_cast<Seen*>(object);
            s->pos = s->root->pos;
            s->scale = s->root->scale;
            return 0;
        },
        nullptr, &seen);
    auto* zoom = new KC_BOT_ZOOM_INTO(&root, KS_VECTOR2(800, 600), 1, &callback, 0);
    // g_zoom_active is set while a zoom exists and cleared by its destructor.
    EXPECT_TRUE(g_zoom_active);
    g_frame_time = 0.5f;
    // The first tick writes fraction 0, so two 0.5 ticks reach halfway: scale 1 + 0.28125 / 2 and
    // shifts of −144 and −108.
    tick(*zoom);
    tick(*zoom);
    EXPECT_FLOAT_EQ(root.scale.x, 1.140625f);
    EXPECT_FLOAT_EQ(root.pos.x, 10 - 144);
    EXPECT_FLOAT_EQ(root.pos.y, 20 - 108);
    EXPECT_EQ(root.scale.z, 0.0f);
    EXPECT_EQ(ticks_to_finish(*zoom, 0.5f), 1);
    EXPECT_EQ(seen.pos, KS_VECTOR3(10, 20, 5));
    EXPECT_EQ(seen.scale, KS_VECTOR3(1, 1, 0));
    EXPECT_EQ(root.pivot, KS_VECTOR3(1, 2, 3));
    delete zoom;
    EXPECT_FALSE(g_zoom_active);
}

TEST_F(Zoom, ReadsTheScreenSizeFromItsSource)
{
    // A 2000 by 1000 screen has its centre at (1000, 500), so x = 1500 shifts by −500 and zooms by
    // 500 / 2000.
    bot_set_screen_size_source([] { return KS_VECTOR2I(2000, 1000); });
    KS_TRANSFORM3 root;
    KC_BOT_ZOOM_INTO zoom(&root, KS_VECTOR2(1500, 500), 1, nullptr, 0);
    EXPECT_FLOAT_EQ(zoom.shift_x, -500);
    EXPECT_FLOAT_EQ(zoom.zoom, 0.25f);
    // A screen without size gives no ratio rather than a division by zero.
    bot_set_screen_size_source([] { return KS_VECTOR2I(0, 0); });
    KC_BOT_ZOOM_INTO flat(&root, KS_VECTOR2(10, 10), 1, nullptr, 0);
    EXPECT_EQ(flat.zoom, 0.0f);
}

TEST_F(Zoom, NoRootOrNoDurationOrAnEarlyFinishLeaveTheRootSound)
{
    CallRecord record;
    // A null root acts as a timer: 0.5 s at 0.25 ends at tick 3 and fires once.
    KC_BOT_ZOOM_INTO timer(nullptr, KS_VECTOR2(800, 600), 0.5f, &record.callback, 0);
    EXPECT_EQ(ticks_to_finish(timer, 0.25f), 3);
    EXPECT_EQ(record.calls, 1);

    KS_TRANSFORM3 root;
    root.set_position(10, 20, 0);
    // A duration of 0 ends at the first tick at step 0, with the root as it was and a finite
    // working scale.
    KC_BOT_ZOOM_INTO instant(&root, KS_VECTOR2(800, 600), 0, nullptr, 0);
    EXPECT_EQ(ticks_to_finish(instant, 0.0f, 3), 1);
    EXPECT_EQ(root.pos, KS_VECTOR3(10, 20, 0));
    EXPECT_EQ(root.scale, KS_VECTOR3(1, 1, 0));
    EXPECT_TRUE(std::isfinite(instant.work.scale.x));

    KS_TRANSFORM3 other;
    other.set_position(30, 40, 0);
    KC_BOT_ZOOM_INTO early(&other, KS_VECTOR2(800, 600), 1, nullptr, 0.5f);
    early.message(MSG_FINISH_NOW, 0, 0, 0, nullptr);
    EXPECT_EQ(other.pos, KS_VECTOR3(30, 40, 0));  // nothing captured yet to restore
    // Two ticks use up the 0.5 delay; the third ends without restoring anything over the position.
    EXPECT_EQ(ticks_to_finish(early, 0.25f), 3);
    EXPECT_EQ(other.pos, KS_VECTOR3(30, 40, 0));
}

}  // namespace
}  // namespace KIX::bot_test
