/*
 * Evaluates interpolation curves for floats, 2D and 3D vectors and transforms: linear, quadratic
 * and cubic Bézier, general Bernstein curves, a clamp and a damped oscillation. Most entry points
 * return the end values exactly at t of 0 and 1 instead of running the formula, so the endpoints
 * carry no rounding error. The transform versions work on the twelve floats that each transform
 * exports through get_floats and set_floats, blending them one index at a time.
 */
#include "engine/core/curves.h"

#include <cmath>

namespace KIX {

namespace {

float q_curve(float a, float b, float c, float t)
{
    float s = 1.0f - t;
    // Quadratic Bernstein form with s = 1 - t: at t = 0.5 with a = 0, b = 1, c = 0 it gives 2 x
    // 0.5 x 0.5 x 1 = 0.5.
    return s * s * a + 2.0f * t * s * b + t * t * c;
}

float c_curve(float a, float b, float c, float d, float t)
{
    float s = 1.0f - t;
    // The 1, 3, 3, 1 weights sum to 1 for any t, so four equal control values give that value
    // back.
    return s * s * s * a + 3.0f * t * s * s * b + 3.0f * t * t * s * c + t * t * t * d;
}

// Bernstein sum over `count` values read through `get(k)`, evaluated
// incrementally (binomial factor, powers of s and t) without allocating.
template <typename T, typename Get>
T bernstein_sum(int count, float t, Get get)
{
    T sum{};
    if (count < 1)
        return sum;
    float s = 1.0f - t;
    int n = count - 1;
    float binomial = 1.0f;
    // s to the power n is taken once and divided down by s each step; the callers return early at
    // t of 1, where s is 0 and this division could not run.
    float s_power = std::pow(s, static_cast<float>(n));
    float t_power = 1.0f;
    for (int k = 0; k <= n; ++k) {
        sum += get(k) * (binomial * s_power * t_power);
        // Binomial update C(n, k+1) = C(n, k) x (n - k) / (k + 1): for n = 3 it runs 1, 3, 3, 1.
        binomial = binomial * static_cast<float>(n - k) / static_cast<float>(k + 1);
        s_power /= s;
        t_power *= t;
    }
    return sum;
}

template <typename V>
V bernstein_points(const V* points, int count, float t)
{
    if (count < 1)
        return V();
    if (t == 0.0f)
        return points[0];
    if (t == 1.0f)
        return points[count - 1];
    return bernstein_sum<V>(count, t, [points](int k) { return points[k]; });
}

// Applies `f` to each of the twelve floats of the given transforms.
template <typename F>
void per_float(KS_TRANSFORM3& out, std::initializer_list<const KS_TRANSFORM3*> in, F f)
{
    // v has room for four input transforms, the most any caller here passes.
    float o[12], v[4][12];
    out.get_floats(o);
    int n = 0;
    for (const KS_TRANSFORM3* t : in)
        t->get_floats(v[n++]);
    for (int i = 0; i < 12; ++i)
        o[i] = f(o[i], v, i);
    out.set_floats(o);
}

void copy_floats(KS_TRANSFORM3& out, const KS_TRANSFORM3& from)
{
    float v[12];
    from.get_floats(v);
    out.set_floats(v);
}

}  // namespace

float lerp(float a, float b, float t)
{
    if (t == 0.0f)
        return a;
    if (t == 1.0f)
        return b;
    return a + t * (b - a);
}

float quad_bezier(float a, float b, float c, float t)
{
    if (t == 0.0f)
        return a;
    if (t == 1.0f)
        return c;
    return q_curve(a, b, c, t);
}

float cubic_bezier(float a, float b, float c, float d, float t)
{
    if (t == 0.0f)
        return a;
    if (t == 1.0f)
        return d;
    return c_curve(a, b, c, d, t);
}

float bernstein(const float* values, int count, float t) { return bernstein_points(values, count, t); }

// If lo is above hi, values up to lo return lo and larger ones return hi; a NaN v fails both tests
// and passes through.
float clamp(float v, float lo, float hi)
{
    if (lo >= v)
        return lo;
    if (v >= hi)
        return hi;
    return v;
}

float damped_oscillation(float t, float frequency, float amplitude, float damping)
{
    const float two_pi = 6.2831855f;
    // The divisor is e to the power 2 pi t damping: at t = 0 it is 1 and the sine is 0, so the
    // curve starts at 0, and positive damping shrinks the swing as t grows.
    float e = static_cast<float>(std::exp(static_cast<double>(two_pi * t * damping)));
    // A strongly negative damping would make the divisor vanish; hold it at
    // the smallest value the curve is meant to reach.
    if (e < 0.001f)
        e = 0.001f;
    float w = std::sin(two_pi * frequency * t);
    return (w * amplitude) / e;
}

KS_VECTOR2 lerp_vec2(const KS_VECTOR2& p0, const KS_VECTOR2& p1, float t)
{
    // The vector lerps clamp t to 0..1, unlike the float lerp, which extrapolates outside that
    // range.
    if (t <= 0.0f)
        return p0;
    if (t >= 1.0f)
        return p1;
    return p0 + (p1 - p0) * t;
}

KS_VECTOR3 lerp_vec3(const KS_VECTOR3& p0, const KS_VECTOR3& p1, float t)
{
    if (t <= 0.0f)
        return p0;
    if (t >= 1.0f)
        return p1;
    return p0 + (p1 - p0) * t;
}

KS_VECTOR2 quad_bezier_vec2(const KS_VECTOR2& p0, const KS_VECTOR2& p1, const KS_VECTOR2& p2, float t)
{
    if (t == 0.0f)
        return p0;
    if (t == 1.0f)
        return p2;
    return {q_curve(p0.x, p1.x, p2.x, t), q_curve(p0.y, p1.y, p2.y, t)};
}

KS_VECTOR3 quad_bezier_vec3(const KS_VECTOR3& p0, const KS_VECTOR3& p1, const KS_VECTOR3& p2, float t)
{
    if (t == 0.0f)
        return p0;
    if (t == 1.0f)
        return p2;
    return {q_curve(p0.x, p1.x, p2.x, t), q_curve(p0.y, p1.y, p2.y, t), q_curve(p0.z, p1.z, p2.z, t)};
}

KS_VECTOR2 cubic_bezier_vec2(const KS_VECTOR2& p0, const KS_VECTOR2& p1, const KS_VECTOR2& p2, const KS_VECTOR2& p3,
                             float t)
{
    if (t == 0.0f)
        return p0;
    if (t == 1.0f)
        return p3;
    return {c_curve(p0.x, p1.x, p2.x, p3.x, t), c_curve(p0.y, p1.y, p2.y, p3.y, t)};
}

KS_VECTOR3 cubic_bezier_vec3(const KS_VECTOR3& p0, const KS_VECTOR3& p1, const KS_VECTOR3& p2, const KS_VECTOR3& p3,
                             float t)
{
    if (t == 0.0f)
        return p0;
    if (t == 1.0f)
        return p3;
    return {c_curve(p0.x, p1.x, p2.x, p3.x, t), c_curve(p0.y, p1.y, p2.y, p3.y, t), c_curve(p0.z, p1.z, p2.z, p3.z, t)};
}

KS_VECTOR2 bernstein_vec2(const std::vector<KS_VECTOR2>& points, float t)
{
    return bernstein_points(points.data(), static_cast<int>(points.size()), t);
}

KS_VECTOR3 bernstein_vec3(const std::vector<KS_VECTOR3>& points, float t)
{
    return bernstein_points(points.data(), static_cast<int>(points.size()), t);
}

KS_VECTOR2 bernstein_vec2_array(const KS_VECTOR2* points, int count, float t)
{
    return bernstein_points(points, count, t);
}

KS_VECTOR3 bernstein_vec3_array(const KS_VECTOR3* points, int count, float t)
{
    return bernstein_points(points, count, t);
}

void lerp_transform(KS_TRANSFORM3& out, const KS_TRANSFORM3& from, const KS_TRANSFORM3& to, float t)
{
    if (t <= 0.0f)
        return copy_floats(out, from);
    if (t >= 1.0f)
        return copy_floats(out, to);
    // A float equal in from and to keeps whatever out already holds there, even when that differs
    // from both.
    per_float(out, {&from, &to},
              [t](float own, float v[][12], int i) { return v[0][i] == v[1][i] ? own : lerp(v[0][i], v[1][i], t); });
}

void quad_bezier_transform(KS_TRANSFORM3& out, const KS_TRANSFORM3& p0, const KS_TRANSFORM3& p1,
                           const KS_TRANSFORM3& p2, float t)
{
    if (t <= 0.0f)
        return copy_floats(out, p0);
    if (t >= 1.0f)
        return copy_floats(out, p2);
    // The Bézier transforms ignore out's own floats and compute every one from the control
    // transforms.
    per_float(out, {&p0, &p1, &p2}, [t](float, float v[][12], int i) { return q_curve(v[0][i], v[1][i], v[2][i], t); });
}

void cubic_bezier_transform(KS_TRANSFORM3& out, const KS_TRANSFORM3& p0, const KS_TRANSFORM3& p1,
                            const KS_TRANSFORM3& p2, const KS_TRANSFORM3& p3, float t)
{
    if (t <= 0.0f)
        return copy_floats(out, p0);
    if (t >= 1.0f)
        return copy_floats(out, p3);
    per_float(out, {&p0, &p1, &p2, &p3},
              [t](float, float v[][12], int i) { return c_curve(v[0][i], v[1][i], v[2][i], v[3][i], t); });
}

void keyframe_clamp(KS_TRANSFORM3& out, const KS_TRANSFORM3* keys, int count, float t)
{
    // Null keys or a count below 1 leave out unchanged.
    if (!keys || count < 1)
        return;
    // Only a t at or beyond an end writes anything; for t strictly between 0 and 1, out is left as
    // it was.
    if (t <= 0.0f)
        copy_floats(out, keys[0]);
    else if (t >= 1.0f)
        copy_floats(out, keys[count - 1]);
}

}  // namespace KIX
