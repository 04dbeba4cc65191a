/*
 * Checks the interpolation helpers on scalars, vectors and KS_TRANSFORM3 records: lerp, quadratic
 * and cubic Bezier, the Bernstein form over n control values, clamp, keyframe lookup and a damped
 * sine. It tests worked values, end points that must come back exactly, agreement between the
 * Bernstein and explicit Bezier forms, and which transform fields an interpolation writes and
 * which it leaves alone.
 */
#include "engine/core/curves.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace KIX {
namespace {

TEST(Curves, Scalars)
{
    struct Case
    {
        float got, expected;
    };
    const float v2[] = {3, 7};
    const float v1[] = {9};
    // Scalar lerp extrapolates past 0..1 (t = 1.5 gives 5, t = -1 gives 0), unlike the point lerps
    // below. Bernstein over one value returns that value and over a count of 0 returns 0. Clamp
    // with lo above hi returns lo, so 5 against 8..3 gives 8.
    const Case cases[] = {
        {lerp(2, 4, 0.5f), 3},
        {lerp(2, 4, 1.5f), 5},
        {lerp(2, 4, -1), 0},
        {quad_bezier(0, 1, 0, 0.5f), 0.5f},
        {cubic_bezier(0, 1, 1, 0, 0.5f), 0.75f},
        {bernstein(v2, 2, 0.25f), 4},
        {bernstein(v1, 1, 0.5f), 9},
        {bernstein(v1, 0, 0.5f), 0},
        {clamp(5, 0, 10), 5},
        {clamp(-1, 0, 10), 0},
        {clamp(15, 0, 10), 10},
        {clamp(5, 8, 3), 8},
    };
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_FLOAT_EQ(cases[i].got, cases[i].expected) << "case " << i;
}

TEST(Curves, EndPointsAreExact)
{
    // Values whose general formula would not round-trip exactly.
    const float a = 0.1f, b = 7.3f, c = -2.9f, d = 1e7f + 1;
    EXPECT_EQ(lerp(a, d, 1), d);
    EXPECT_EQ(quad_bezier(a, b, d, 1), d);
    EXPECT_EQ(cubic_bezier(a, b, c, d, 1), d);
    EXPECT_EQ(cubic_bezier(a, b, c, d, 0), a);
    const float values[] = {a, b, c, d};
    EXPECT_EQ(bernstein(values, 4, 1), d);
    EXPECT_EQ(bernstein(values, 4, 0), a);
    KS_VECTOR3 p0(a, a, a), p1(b, b, b), p2(c, c, c), p3(d, d, d);
    // The vector forms share the scalar rule: at t = 1 the last control point comes back bit for
    // bit.
    EXPECT_EQ(cubic_bezier_vec3(p0, p1, p2, p3, 1), p3);
    EXPECT_EQ(quad_bezier_vec3(p0, p1, p3, 1), p3);
    EXPECT_EQ(bernstein_vec3({p0, p1, p2, p3}, 1), p3);
    EXPECT_EQ(lerp_vec3(p0, p3, 1.5f), p3);  // point lerps clamp
    EXPECT_EQ(lerp_vec3(p0, p3, -0.5f), p0);
}

TEST(Curves, BernsteinMatchesBezier)
{
    // The tolerance allows for the two forms summing their terms in different orders.
    for (float t : {0.1f, 0.33f, 0.5f, 0.9f}) {
        const float three[] = {1, 5, -2};
        const float four[] = {1, 5, -2, 8};
        EXPECT_NEAR(bernstein(three, 3, t), quad_bezier(1, 5, -2, t), 1e-5f);
        EXPECT_NEAR(bernstein(four, 4, t), cubic_bezier(1, 5, -2, 8, t), 1e-5f);
        KS_VECTOR2 q[] = {{0, 0}, {1, 2}, {3, -1}, {4, 4}};
        KS_VECTOR2 viaB = bernstein_vec2_array(q, 4, t);
        KS_VECTOR2 viaC = cubic_bezier_vec2(q[0], q[1], q[2], q[3], t);
        EXPECT_NEAR(viaB.x, viaC.x, 1e-5f);
        EXPECT_NEAR(viaB.y, viaC.y, 1e-5f);
    }
    EXPECT_EQ(bernstein_vec2({}, 0.5f), KS_VECTOR2());  // empty: zero, nothing read
}

TEST(Curves, Transforms)
{
    KS_TRANSFORM3 from, to, out, parent;
    from.set_position(0, 10, 0);
    to.set_position(100, 10, 0);
    to.set_scale(3, 1, 1);
    out.set_position(55, 66, 77);
    out.flag = 9;
    out.parent = &parent;
    // Worked: pos.x = 0 + 0.25 * 100 = 25, and scale.x = 1 + 0.25 * (3 - 1) = 1.5. The flag and
    // parent fields of out are left as set.
    lerp_transform(out, from, to, 0.25f);
    EXPECT_FLOAT_EQ(out.pos.x, 25);
    EXPECT_FLOAT_EQ(out.pos.y, 66);  // equal ends: out keeps its own value
    EXPECT_FLOAT_EQ(out.pos.z, 77);
    EXPECT_FLOAT_EQ(out.scale.x, 1.5f);
    EXPECT_EQ(out.flag, 9);  // never touched
    EXPECT_EQ(out.parent, &parent);
    // t = 2 lands exactly on to.pos, so the transform lerp clamps t like the point lerp.
    lerp_transform(out, from, to, 2);
    EXPECT_EQ(out.pos, to.pos);

    KS_TRANSFORM3 same = out;
    // Every component of from and from has equal ends, so out is not written at all.
    lerp_transform(out, from, from, 0.5f);
    EXPECT_EQ(out.pos, same.pos);

    KS_TRANSFORM3 mid;
    mid.set_position(50, 50, 0);
    // At t = 0.5 the weights are 0.25, 0.5 and 0.25: x = 0 + 25 + 25 = 50 and y = 2.5 + 25 + 2.5 =
    // 30.
    quad_bezier_transform(out, from, mid, to, 0.5f);
    EXPECT_FLOAT_EQ(out.pos.x, 50);
    EXPECT_FLOAT_EQ(out.pos.y, 30);
    cubic_bezier_transform(out, from, mid, mid, to, 1.0f);
    EXPECT_EQ(out.pos, to.pos);

    KS_TRANSFORM3 keys[2] = {from, to};
    out.set_position(1, 2, 3);
    // With two keys, t = 0.5 leaves out as it was, while t = 1.0 copies the last key.
    keyframe_clamp(out, keys, 2, 0.5f);
    EXPECT_EQ(out.pos, KS_VECTOR3(1, 2, 3));
    keyframe_clamp(out, keys, 2, 1.0f);
    EXPECT_EQ(out.pos, to.pos);
    keyframe_clamp(out, keys, 0, 0.0f);  // no keys: nothing read
    EXPECT_EQ(out.pos, to.pos);
}

TEST(Curves, DampedOscillation)
{
    // At t = 0 the sine term is zero, whatever the frequency, amplitude and damping.
    EXPECT_EQ(damped_oscillation(0, 3, 10, 1), 0.0f);
    const float t = 0.05f;
    // Reference values: the second argument acts as frequency 2 and the third as amplitude 10.
    // Damping 1 scales the plain wave by exp(-2 pi t) here, and a large negative damping must
    // still give a finite value.
    float plain = 10 * std::sin(2 * std::numbers::pi_v<float> * 2 * t);
    EXPECT_NEAR(damped_oscillation(t, 2, 10, 0), plain, 1e-4f);
    EXPECT_NEAR(damped_oscillation(t, 2, 10, 1), plain * std::exp(-2 * std::numbers::pi_v<float> * t), 1e-4f);
    EXPECT_TRUE(std::isfinite(damped_oscillation(0.3f, 2, 10, -100)));
}

}  // namespace
}  // namespace KIX
