// Interpolation: linear, quadratic and cubic Bezier and Bernstein curves on
// scalars, vectors and the twelve floats of a transform, plus clamps and a
// damped oscillation, evaluated by the behaviours every frame. Free functions
// without state; nothing allocates. Scalar and point Bezier forms return the
// exact end values at t == 0 and t == 1; point lerps and transform forms clamp.
#pragma once

#include <vector>

#include "engine/core/transform.h"
#include "engine/core/vector.h"

namespace KIX {

float lerp(float a, float b, float t);  // not clamped
float quad_bezier(float a, float b, float c, float t);
float cubic_bezier(float a, float b, float c, float d, float t);
// A count below 1 gives 0.
float bernstein(const float* values, int count, float t);
float clamp(float v, float lo, float hi);
// amplitude * sin(2*pi*frequency*t) * exp(-2*pi*damping*t).
float damped_oscillation(float t, float frequency, float amplitude, float damping);

KS_VECTOR2 lerp_vec2(const KS_VECTOR2& p0, const KS_VECTOR2& p1, float t);
KS_VECTOR3 lerp_vec3(const KS_VECTOR3& p0, const KS_VECTOR3& p1, float t);
KS_VECTOR2 quad_bezier_vec2(const KS_VECTOR2& p0, const KS_VECTOR2& p1, const KS_VECTOR2& p2, float t);
KS_VECTOR3 quad_bezier_vec3(const KS_VECTOR3& p0, const KS_VECTOR3& p1, const KS_VECTOR3& p2, float t);
KS_VECTOR2 cubic_bezier_vec2(const KS_VECTOR2& p0, const KS_VECTOR2& p1, const KS_VECTOR2& p2, const KS_VECTOR2& p3,
                             float t);
KS_VECTOR3 cubic_bezier_vec3(const KS_VECTOR3& p0, const KS_VECTOR3& p1, const KS_VECTOR3& p2, const KS_VECTOR3& p3,
                             float t);
// An empty list gives the zero vector.
KS_VECTOR2 bernstein_vec2(const std::vector<KS_VECTOR2>& points, float t);
KS_VECTOR3 bernstein_vec3(const std::vector<KS_VECTOR3>& points, float t);
KS_VECTOR2 bernstein_vec2_array(const KS_VECTOR2* points, int count, float t);
KS_VECTOR3 bernstein_vec3_array(const KS_VECTOR3* points, int count, float t);

// Transforms: only the twelve floats are read and written, never the flag or
// the parent.
// Where from and to hold the same value, out keeps its own.
void lerp_transform(KS_TRANSFORM3& out, const KS_TRANSFORM3& from, const KS_TRANSFORM3& to, float t);
void quad_bezier_transform(KS_TRANSFORM3& out, const KS_TRANSFORM3& p0, const KS_TRANSFORM3& p1,
                           const KS_TRANSFORM3& p2, float t);
void cubic_bezier_transform(KS_TRANSFORM3& out, const KS_TRANSFORM3& p0, const KS_TRANSFORM3& p1,
                            const KS_TRANSFORM3& p2, const KS_TRANSFORM3& p3, float t);
// t <= 0: the first key; t >= 1: the last; otherwise out is unchanged.
void keyframe_clamp(KS_TRANSFORM3& out, const KS_TRANSFORM3* keys, int count, float t);

}  // namespace KIX
