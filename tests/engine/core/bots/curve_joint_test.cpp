// Curve moves and joints.
#include <memory>
#include <numbers>
#include <vector>

#include "bot_test_util.h"

namespace KIX::bot_test {
namespace {

class CurveMove : public BotTest
{};

// At half time the quadratic point is 2·0.5·0.5·(50,100) + 0.25·(100,0) = (50,50). The fourth tick
// snaps exactly to the end and calls back with a null argument.
TEST_F(CurveMove, QuadraticMoveLandsExactlyOnItsEnd)
{
    KS_TRANSFORM3 t;
    CallRecord record;
    KC_BOT_MOVE_QUADBEZIER move(&t, KS_VECTOR3(50, 100, 0), KS_VECTOR3(100, 0, 0), 1, 0, 0);
    record.attach(move);
    g_frame_time = 0.25f;
    tick(move);
    EXPECT_EQ(tick(move), 0);
    EXPECT_NEAR(t.pos.x, 50.0f, 1e-4);
    EXPECT_NEAR(t.pos.y, 50.0f, 1e-4);
    tick(move);
    EXPECT_EQ(tick(move), RC_FINISHED);  // the fourth tick skips its step
    EXPECT_EQ(t.pos, KS_VECTOR3(100, 0, 0));
    EXPECT_EQ(record.calls, 1);
    EXPECT_EQ(record.argument, nullptr);
}

TEST_F(CurveMove, ManyPointMoveWithoutControlPointsIsStraight)
{
    KS_TRANSFORM3 t;
    t.set_position(10, 10, 0);
    // An empty control list leaves only start and end, so the path is a straight line: x = 10 +
    // 40f, y = 10 + 20f.
    KC_BOT_MOVE_BEZIER move(&t, {}, KS_VECTOR3(50, 30, 0), 1, 0, 0);
    EXPECT_EQ(move.points.size(), 2u);  // start in front, end at the back
    g_frame_time = 0.25f;
    for (float f : {0.25f, 0.5f, 0.75f, 1.0f}) {
        tick(move);
        EXPECT_NEAR(t.pos.x, 10 + 40 * f, 1e-3);
        EXPECT_NEAR(t.pos.y, 10 + 20 * f, 1e-3);
    }
    EXPECT_EQ(tick(move), RC_FINISHED);
}

TEST_F(CurveMove, TimeComesFromTheStraightDistance)
{
    struct Case
    {
        const char* label;
        float duration, speed;
        int ends_at;  // at 0.5 s steps
    };
    // Straight distance 200 (the curve itself is longer).
    const Case cases[] = {{"speed", 0, 100, 5}, {"duration wins", 1, 100, 3}, {"neither", 0, 0, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        for (int kind = 0; kind < 3; ++kind) {
            SCOPED_TRACE(kind);
            KS_TRANSFORM3 t;
            const KS_VECTOR3 control(100, 300, 0), end(200, 0, 0);
            auto make = [&]() -> KC_BASE* {
                if (kind == 0)
                    return bot_create_move_bezier(&t, {control}, end, c.duration, c.speed, 0);
                if (kind == 1) {
                    return bot_create_move_cubebezier(&t, control, control, end, c.duration, c.speed, 0);
                }
                return bot_create_move_quadbezier(&t, control, end, c.duration, c.speed, 0);
            };
            std::unique_ptr<KC_BASE> move(make());
            // The quadratic move counts time first and so ends one tick sooner.
            EXPECT_EQ(ticks_to_finish(*move, 0.5f), c.ends_at - (kind == 2 ? 1 : 0));
            EXPECT_NEAR(t.pos.x, 200.0f, 1e-3);
            EXPECT_NEAR(t.pos.y, 0.0f, 1e-3);
        }
    }
}

// The cubic move and the push both act on one transform. The end point (100,0) plus the push's 40
// in y gives (100,40), so the curve moves the transform by its own change each tick rather than
// setting positions outright.
TEST_F(CurveMove, AnotherMoveOfTheSameTransformShiftsTheCurve)
{
    KS_TRANSFORM3 t;
    KC_BOT_MOVE_CUBEBEZIER curve(&t, KS_VECTOR3(0, 50, 0), KS_VECTOR3(100, 50, 0), KS_VECTOR3(100, 0, 0), 1, 0, 0);
    KC_BOT_MOVE_ON push(&t, 1, 0, 0, 40, 0, 0);
    g_frame_time = 0.25f;
    for (int i = 0; i < 4; ++i) {
        tick(curve);
        tick(push);
    }
    EXPECT_NEAR(t.pos.x, 100.0f, 1e-3);
    EXPECT_NEAR(t.pos.y, 40.0f, 1e-3);
}

// Zero distance at a speed means zero time. The move ends on the first tick, even with a zero
// step, and never goes toward the control point.
TEST_F(CurveMove, StartOnTheEndAtASpeedEndsAtOnceWithoutStepping)
{
    KS_TRANSFORM3 t;
    t.set_position(5, 5, 0);
    KC_BOT_MOVE_BEZIER move(&t, {KS_VECTOR3(50, 50, 0)}, KS_VECTOR3(5, 5, 0), 0, 10, 0);
    EXPECT_EQ(ticks_to_finish(move, 0.0f, 3), 1);
    EXPECT_EQ(t.pos, KS_VECTOR3(5, 5, 0));
}

// Finish-now during the delay fires the callback once. The two delay ticks still run, the third
// ends the move, and the transform never leaves the origin.
TEST_F(CurveMove, FinishedDuringTheDelayItDoesNotStartAfterwards)
{
    KS_TRANSFORM3 t;
    CallRecord record;
    KC_BOT_MOVE_CUBEBEZIER move(&t, KS_VECTOR3(0, 50, 0), KS_VECTOR3(100, 50, 0), KS_VECTOR3(100, 0, 0), 1, 0, 0.5f);
    record.attach(move);
    move.message(MSG_FINISH_NOW, 0, 0, 0, nullptr);
    EXPECT_EQ(record.calls, 1);
    EXPECT_EQ(ticks_to_finish(move, 0.25f), 3);  // two ticks of delay, then the end
    EXPECT_EQ(t.pos, KS_VECTOR3(0, 0, 0));
    EXPECT_EQ(record.calls, 1);
}

class Joint : public BotTest
{};

TEST_F(Joint, RigidJointKeepsItsOffsetWhereverTheAnchorGoes)
{
    KS_TRANSFORM3 moved, anchor;
    moved.set_position(110, 50, 3);
    anchor.set_position(100, 40, 1);
    // The offset (10,10,2) is measured from the starting positions and then kept exactly, z
    // included, wherever the anchor goes.
    KC_BOT_RIGID_JOINT joint(&moved, &anchor, 1, 0);
    g_frame_time = 0.25f;
    for (const KS_VECTOR3& at : {KS_VECTOR3(0, 0, 0), KS_VECTOR3(-30, 500, 2)}) {
        anchor.pos = at;
        tick(joint);
        EXPECT_EQ(moved.pos, at + KS_VECTOR3(10, 10, 2));
    }
}

// A distance of 10 is measured at construction; z is then forced to 0 on each tick. With the
// anchor at x=5 the moved transform is pushed along the same line to 15. Placed at (5,3), directly
// above the anchor, it ends up at (5,10).
TEST_F(Joint, DistanceJointPushesBackAlongTheSameLineAndFlattensZ)
{
    KS_TRANSFORM3 moved, anchor;
    moved.set_position(10, 0, 7);
    KC_BOT_DISTANCE_JOINT joint(&moved, &anchor, 0, 0);
    g_frame_time = 0.25f;
    anchor.pos.x = 5;  // 5 units straight toward the moved transform
    tick(joint);
    EXPECT_NEAR(moved.pos.x, 15.0f, 1e-4);
    EXPECT_NEAR(moved.pos.y, 0.0f, 1e-4);
    EXPECT_EQ(moved.pos.z, 0.0f);
    moved.set_position(5, 3, 0);  // pushed off to one side: it turns, keeps 10
    tick(joint);
    EXPECT_NEAR(moved.pos.x, 5.0f, 1e-4);
    EXPECT_NEAR(moved.pos.y, 10.0f, 1e-4);
}

TEST_F(Joint, DistanceJointOnTheAnchorGoesRightOfIt)
{
    // angle_of takes x then y and returns an angle in [0, 2π), with 0 for the zero vector.
    EXPECT_EQ(angle_of(0, 0), 0.0f);
    EXPECT_FLOAT_EQ(angle_of(0, 1), std::numbers::pi_v<float> / 2);
    EXPECT_FLOAT_EQ(angle_of(0, -1), 3 * std::numbers::pi_v<float> / 2);
    EXPECT_FLOAT_EQ(angle_of(-1, 0), std::numbers::pi_v<float>);
    KS_TRANSFORM3 moved, anchor;
    moved.set_position(0, 6, 0);
    // A distance of 6 is measured here. Placed on the anchor, there is no direction left, so angle
    // 0 puts it at (6,0).
    KC_BOT_DISTANCE_JOINT joint(&moved, &anchor, 1, 0);
    moved.set_position(0, 0, 0);
    g_frame_time = 0.25f;
    tick(joint);
    EXPECT_NEAR(moved.pos.x, 6.0f, 1e-4);
    EXPECT_NEAR(moved.pos.y, 0.0f, 1e-4);
}

// A 0.5 s delay at 0.25 s steps ends on the second tick, so the relation is measured with moved at
// 20. Moving the anchor to 1 then puts moved at 21.
TEST_F(Joint, BothJointsHoldTheRelationMeasuredWhenTheDelayEnds)
{
    for (bool rigid : {true, false}) {
        SCOPED_TRACE(rigid);
        KS_TRANSFORM3 moved, anchor;
        moved.set_position(10, 0, 0);
        std::unique_ptr<KC_BASE> joint;
        if (rigid) {
            joint.reset(bot_create_rigid_joint(&moved, &anchor, 1, 0.5f));
        } else {
            joint.reset(bot_create_distance_joint(&moved, &anchor, 1, 0.5f));
        }
        g_frame_time = 0.25f;
        tick(*joint);
        moved.set_position(20, 0, 0);
        tick(*joint);  // the delay ends on this measure
        anchor.set_position(1, 0, 0);
        tick(*joint);
        EXPECT_NEAR(moved.pos.x, 21.0f, 1e-4);
    }
}

TEST_F(Joint, EndlessJointsIgnoreFinishNowAndTimedOnesEnd)
{
    // A duration of 0 makes a joint endless: it ignores finish-now, never finishes within 100
    // ticks and never fires its callback. With 1 s, the rigid joint ends on its first tick after
    // finish-now. The distance joint runs four 0.25 s ticks and ends on the fifth.
    for (float duration : {0.0f, 1.0f}) {
        SCOPED_TRACE(duration);
        KS_TRANSFORM3 moved, anchor;
        CallRecord rigid_record, distance_record;
        KC_BOT_RIGID_JOINT rigid(&moved, &anchor, duration, 0);
        KC_BOT_DISTANCE_JOINT distance(&moved, &anchor, duration, 0);
        rigid_record.attach(rigid);
        distance_record.attach(distance);
        rigid.message(MSG_FINISH_NOW, 0, 0, 0, nullptr);
        EXPECT_EQ(ticks_to_finish(rigid, 0.25f, 100), duration == 0 ? 0 : 1);
        EXPECT_EQ(ticks_to_finish(distance, 0.25f, 100), duration == 0 ? 0 : 5);
        EXPECT_EQ(rigid_record.calls, duration == 0 ? 0 : 1);
        EXPECT_EQ(distance_record.calls, duration == 0 ? 0 : 1);
    }
}

}  // namespace
}  // namespace KIX::bot_test
