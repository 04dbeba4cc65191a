// Straight moves: to a point, by an offset, back and forth, and following.
#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "bot_test_util.h"

namespace KIX::bot_test {
namespace {

// Empty fixture; all shared setup and teardown come from BotTest.
class LinearMove : public BotTest
{};

// The written fraction trails the time by one tick. Tick 1 writes fraction 0 and tick 5 writes 1,
// which is x = 100. Tick 6 answers RC_FINISHED, so only five x values are collected.
TEST_F(LinearMove, MoveWritesEvenFractionsAndFinishesTheTickAfterTheEnd)
{
    KS_TRANSFORM3 t;
    // Arguments as this file uses them: target, duration, speed, end x, y, z, delay.
    KC_BOT_MOVE move(&t, 1, 0, 100, -40, 8, 0);
    g_frame_time = 0.25f;
    std::vector<float> xs;
    int result = 0;
    while ((result = tick(move)) == 0 && xs.size() < 10)
        xs.push_back(t.pos.x);
    EXPECT_EQ(result, RC_FINISHED);
    EXPECT_EQ(xs, (std::vector<float>{0, 25, 50, 75, 100}));  // finished at the sixth tick
    EXPECT_EQ(t.pos, KS_VECTOR3(100, -40, 8));
    EXPECT_EQ(move.target, nullptr);  // forgotten once done
}

// The start is the target's position when the move is made, not the origin. The callback's
// argument is not null here, unlike the sleep's.
TEST_F(LinearMove, MoveStartsFromTheCapturedPositionAndPassesItsSender)
{
    KS_TRANSFORM3 t;
    t.set_position(10, 0, 0);
    CallRecord record;
    std::unique_ptr<KC_BOT_MOVE> move(bot_create_move(&t, 0.3f, 0, 70, 0, 0, 0));
    record.attach(*move);
    g_frame_time = 0.1f;
    tick(*move);
    // The first tick writes fraction 0, which is the captured start of 10.
    EXPECT_EQ(t.pos, KS_VECTOR3(10, 0, 0));
    EXPECT_GT(ticks_to_finish(*move, 0.1f), 0);
    EXPECT_EQ(t.pos, KS_VECTOR3(70, 0, 0));
    EXPECT_EQ(record.calls, 1);
    EXPECT_EQ(record.argument, &record);  // the sender, twice
}

// Duration is derived as follows. Speed alone gives the distance from the captured start over the
// speed, so 500 / 50 is 10. Neither gives 1 s. A given duration beats a speed. After a delay the
// distance is measured when the delay ends: 50 (a 30, 40 triangle) over 10 is 5.
TEST_F(LinearMove, MoveDurationComesFromDurationOrSpeed)
{
    struct Case
    {
        const char* label;
        float duration, speed, delay;
        KS_VECTOR3 from, to;
        float expected_duration;
    };
    const Case cases[] = {
        // Distance from the captured start, not from the origin: 500 / 50.
        {"speed", 0, 50, 0, {0, 100, 0}, {0, 600, 0}, 10},
        {"neither", 0, 0, 0, {0, 0, 0}, {5, 0, 0}, 1},
        {"both: duration wins", 2, 50, 0, {0, 0, 0}, {5, 0, 0}, 2},
        {"speed after a delay", 0, 10, 0.5f, {0, 0, 0}, {30, 40, 0}, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        KS_TRANSFORM3 t;
        t.pos = c.from;
        KC_BOT_MOVE move(&t, c.duration, c.speed, c.to.x, c.to.y, c.to.z, c.delay);
        // Setting the step to the delay lets one tick use it up exactly; with no delay the
        // duration is already set at construction.
        g_frame_time = c.delay;
        if (c.delay > 0)
            tick(move);
        EXPECT_FLOAT_EQ(move.duration, c.expected_duration);
        // inv_duration is kept as the reciprocal so that each step can multiply instead of divide.
        EXPECT_FLOAT_EQ(move.inv_duration, 1.0f / c.expected_duration);
    }
}

// Tick 1 uses 0.25 of the 0.5 s delay. Tick 2 ends the delay and captures x = 60. Tick 3 writes
// fraction 0, which is 60. Tick 4 writes 60 + 0.25 × 40 = 70.
TEST_F(LinearMove, MoveWithADelayStartsFromWhereTheTargetIsWhenItEnds)
{
    KS_TRANSFORM3 t;
    KC_BOT_MOVE move(&t, 1, 0, 100, 0, 0, 0.5f);
    g_frame_time = 0.25f;
    tick(move);
    EXPECT_EQ(t.pos.x, 0.0f);
    t.pos.x = 60;
    tick(move);  // the delay ends here and the start is taken
    tick(move);
    EXPECT_EQ(t.pos.x, 60.0f);
    tick(move);
    EXPECT_FLOAT_EQ(t.pos.x, 70.0f);
}

// A zero distance at a speed would give a zero duration. The move still ends at its first tick on
// the end point, even at step 0, and inv_duration stays finite.
TEST_F(LinearMove, MoveOntoItsOwnPositionAtASpeedEndsAtOnceOnTheEnd)
{
    for (float step : {0.1f, 0.0f}) {
        SCOPED_TRACE(step);
        KS_TRANSFORM3 t;
        t.set_position(3, 4, 0);
        CallRecord record;
        KC_BOT_MOVE move(&t, 0, 25, 3, 4, 0, 0);
        record.attach(move);
        EXPECT_EQ(ticks_to_finish(move, step, 3), 1);
        EXPECT_EQ(t.pos, KS_VECTOR3(3, 4, 0));
        EXPECT_TRUE(std::isfinite(move.inv_duration));
        EXPECT_EQ(record.calls, 1);
    }
}

// The early finish writes the end and fires. The two 0.2 ticks then use up the 0.3 delay and the
// third ends the move. No start is captured and the end is not written again, so the 7 set by hand
// stays.
TEST_F(LinearMove, MoveFinishedDuringItsDelayCapturesNothing)
{
    KS_TRANSFORM3 t;
    KC_BOT_MOVE move(&t, 0, 10, 50, 0, 0, 0.3f);
    move.message(MSG_FINISH_NOW, 0, 0, 0, nullptr);
    EXPECT_EQ(t.pos.x, 50.0f);
    t.pos.x = 7;
    EXPECT_EQ(ticks_to_finish(move, 0.2f), 3);  // two delay ticks, then the end
    EXPECT_EQ(t.pos.x, 7.0f);
}

// The offset's length is 500. At speed 100 that gives 5 s. With neither value the move takes 1 s,
// so the speed becomes 500. A duration of 2 gives a speed of 250. When both are given, both are
// kept as they are, and the move still arrives on the offset. The last two constructor arguments
// do not move z.
TEST_F(LinearMove, MoveOnSpreadsItsOffsetOverItsTime)
{
    struct Case
    {
        const char* label;
        float duration, speed, dx, dy;
        float expected_duration, expected_speed;
    };
    const Case cases[] = {
        {"speed", 0, 100, 300, 400, 5, 100},
        {"neither: one second at the offset's length", 0, 0, 300, 400, 1, 500},
        {"duration", 2, 0, 300, 400, 2, 250},
        {"both", 2, 7, 300, 400, 2, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        KS_TRANSFORM3 t;
        t.set_position(1, 2, 9);
        KC_BOT_MOVE_ON move(&t, c.duration, c.speed, c.dx, c.dy, 123, 456);
        EXPECT_FLOAT_EQ(move.duration, c.expected_duration);
        EXPECT_FLOAT_EQ(move.speed, c.expected_speed);
        // These are whole 0.25 steps; the finishing tick comes one after them.
        const int steps = static_cast<int>(c.expected_duration / 0.25f);
        EXPECT_EQ(ticks_to_finish(move, 0.25f), steps + 1);
        EXPECT_NEAR(t.pos.x, 1 + c.dx, 1e-3);
        EXPECT_NEAR(t.pos.y, 2 + c.dy, 1e-3);
        EXPECT_EQ(t.pos.z, 9.0f);  // z never changes
    }
}

TEST_F(LinearMove, MoveOnAppliesWholeStepsOnly)
{
    KS_TRANSFORM3 t;
    KC_BOT_MOVE_ON move(&t, 1, 0, 100, 0, 0, 0);
    // Only whole steps are applied: three steps of 30 give 90, and the remaining 0.1 s is never
    // added.
    EXPECT_EQ(ticks_to_finish(move, 0.3f), 4);  // time left 0.7, 0.4, 0.1, then < 0
    EXPECT_NEAR(t.pos.x, 90.0f, 1e-3);
    KS_TRANSFORM3 u;
    KC_BOT_MOVE_ON exact(&u, 1, 0, 100, 0, 0, 0);
    // 1 s divides evenly into 0.5 steps, so two steps reach exactly 100 and the third tick ends.
    EXPECT_EQ(ticks_to_finish(exact, 0.5f), 3);
    EXPECT_EQ(u.pos.x, 100.0f);
}

// A zero offset ends at the first tick, even at step 0, without moving the target. It fires with a
// null argument.
TEST_F(LinearMove, MoveOnOfNoLengthEndsAtOnceWithoutMoving)
{
    for (float step : {0.1f, 0.0f}) {
        SCOPED_TRACE(step);
        KS_TRANSFORM3 t;
        t.set_position(5, 5, 0);
        CallRecord record;
        KC_BOT_MOVE_ON move(&t, 0, 100, 0, 0, 0, 0);
        record.attach(move);
        EXPECT_EQ(ticks_to_finish(move, step, 3), 1);
        EXPECT_EQ(t.pos, KS_VECTOR3(5, 5, 0));
        EXPECT_EQ(record.calls, 1);
        EXPECT_EQ(record.argument, nullptr);
    }
}

// The positions a loop's target visits at the end of each leg.
std::vector<KS_VECTOR3> leg_ends(KC_BOT_MOVE_LOOP& loop, const KS_TRANSFORM3& t, int legs)
{
    // Each leg runs as a new inner KC_BOT_MOVE, so a change in the inner pointer marks the end of
    // a leg. The position at that tick is that leg's end.
    std::vector<KS_VECTOR3> ends;
    g_frame_time = 0.25f;
    KC_BOT_MOVE* leg = loop.inner.get();
    for (int i = 0; i < 100 && static_cast<int>(ends.size()) < legs; ++i) {
        // A loop never finishes by itself, so every tick must answer 0.
        EXPECT_EQ(tick(loop), 0);
        if (loop.inner.get() != leg) {
            ends.push_back(t.pos);
            leg = loop.inner.get();
        }
    }
    return ends;
}

// point_a is the captured start and point_b lies 5 above it, at smaller y. Legs alternate b then a
// with no end.
TEST_F(LinearMove, LoopUpBobsAboveTheStartForEver)
{
    KS_TRANSFORM3 t;
    t.set_position(100, 200, 0);
    std::unique_ptr<KC_BOT_MOVE_LOOP> loop(bot_create_move_loop_up(&t, 0.5f, 5, 5, 0));
    EXPECT_EQ(loop->point_a, KS_VECTOR3(100, 200, 0));
    EXPECT_EQ(loop->point_b, KS_VECTOR3(100, 195, 0));
    const KS_VECTOR3 up(100, 195, 0), home(100, 200, 0);
    EXPECT_EQ(leg_ends(*loop, t, 4), (std::vector<KS_VECTOR3>{up, home, up, home}));
}

// A quarter turn about z rotates the upward offset of (0, -5) into (+5, 0). A null target gives no
// object at all.
TEST_F(LinearMove, LoopUpOnATurnedTransformMovesSideways)
{
    KS_TRANSFORM3 t;
    t.set_position(100, 200, 0);
    t.rotation.z = std::numbers::pi_v<float> / 2;
    std::unique_ptr<KC_BOT_MOVE_LOOP> loop(bot_create_move_loop_up(&t, 0.5f, 0, 5, 0));
    EXPECT_NEAR(loop->point_b.x, 105.0f, 1e-4);
    EXPECT_NEAR(loop->point_b.y, 200.0f, 1e-4);
    EXPECT_EQ(bot_create_move_loop_up(nullptr, 0.5f, 5, 5, 0), nullptr);
}

// A 0.5 s leg at 0.25 writes x = 0, 5 and then 10 over the first three ticks. The hand-set x = 4
// is overwritten because the finishing step writes b exactly, and the next leg runs back to a.
TEST_F(LinearMove, LoopDisturbedMidLegHeadsForPointA)
{
    KS_TRANSFORM3 t;
    KC_BOT_MOVE_LOOP loop(&t, 0.5f, 0, 0, 0, 0, 10, 0, 0, 0);
    g_frame_time = 0.25f;
    tick(loop);
    tick(loop);
    tick(loop);
    t.pos.x = 4;  // the leg still ends exactly on b
    tick(loop);
    EXPECT_EQ(t.pos.x, 10.0f);
    KC_BOT_MOVE* leg = loop.inner.get();
    while (loop.inner.get() == leg)
        tick(loop);
    EXPECT_EQ(t.pos.x, 0.0f);
}

// Three ticks of a 1 s leg reach fraction 0.5, which is x = 5. MSG_FINISH_NOW fires and stops
// there rather than jumping to b. A second message does not fire again, and the next tick ends the
// loop with x still 5.
TEST_F(LinearMove, LoopFinishedNowStopsMidLegAndEndsAtTheNextTick)
{
    KS_TRANSFORM3 t;
    CallRecord record;
    KC_BOT_MOVE_LOOP loop(&t, 1, 0, 0, 0, 0, 10, 0, 0, 0);
    record.attach(loop);
    g_frame_time = 0.25f;
    tick(loop);
    tick(loop);
    tick(loop);
    loop.message(MSG_FINISH_NOW, 0, 0, 0, nullptr);
    EXPECT_EQ(t.pos.x, 5.0f);
    EXPECT_EQ(record.calls, 1);
    loop.message(MSG_FINISH_NOW, 0, 0, 0, nullptr);
    EXPECT_EQ(record.calls, 1);
    EXPECT_EQ(tick(loop), RC_FINISHED);
    EXPECT_EQ(t.pos.x, 5.0f);
}

// Each frame closes rate × step = 2 × 0.25 = half the gap: 0 goes to 50, then to 75. step keeps
// the last move of 25. A duration of 1 s allows four steps, so after the two done here, two more
// steps and then the end make 3 ticks.
TEST_F(LinearMove, FollowClosesAShareOfTheGapEachFrame)
{
    KS_TRANSFORM3 follower, leader;
    leader.set_position(100, 0, 0);
    KC_BOT_FOLLOW follow(&follower, &leader, 2, 1, false, 0);
    g_frame_time = 0.25f;
    tick(follow);
    EXPECT_FLOAT_EQ(follower.pos.x, 50.0f);
    tick(follow);
    EXPECT_FLOAT_EQ(follower.pos.x, 75.0f);
    EXPECT_EQ(follow.step, KS_VECTOR3(25, 0, 0));
    EXPECT_EQ(ticks_to_finish(follow, 0.25f), 3);  // four steps in its second
}

// The gap before a step is rebuilt from the current position plus the step just taken. The loop is
// capped at 100 ticks.
TEST_F(LinearMove, FollowStoppingWhenCloseEndsTheTickAfterTheGapFallsBelowOne)
{
    KS_TRANSFORM3 follower, leader;
    leader.set_position(8, 0, 0);
    KC_BOT_FOLLOW follow(&follower, &leader, 2, 0, true, 0);
    g_frame_time = 0.25f;
    int ticks = 0;
    float gap_before_last_step = 0;
    while (tick(follow) == 0 && ticks < 100) {
        gap_before_last_step = 8 - follower.pos.x + follow.step.x;
        ++ticks;
    }
    // Gaps 8, 4, 2, 1, 0.5: the step on 0.5 is the last.
    EXPECT_EQ(ticks, 5);
    EXPECT_FLOAT_EQ(gap_before_last_step, 0.5f);
}

// A duration of 0 without stopping when close makes the follow endless. MSG_FINISH_NOW is ignored,
// so 200 ticks give no end.
TEST_F(LinearMove, EndlessFollowNeverEnds)
{
    KS_TRANSFORM3 follower, leader;
    KC_BOT_FOLLOW follow(&follower, &leader, 2, 0, false, 0);
    follow.message(MSG_FINISH_NOW, 0, 0, 0, nullptr);
    EXPECT_EQ(ticks_to_finish(follow, 0.25f, 200), 0);
}

}  // namespace
}  // namespace KIX::bot_test
