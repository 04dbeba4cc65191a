/*
 * Checks KS_MATRIX4: how constructor arguments map to storage, which side each product form
 * multiplies on, the axis rotations, building from a KS_TRANSFORM3 with a pivot, the left-handed
 * view and projection builders, and the general inverse. expect_matrix_near compares all 16 stored
 * floats, and passing an eps of 0 demands exact equality.
 */
#include "engine/core/matrix.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace KIX {
namespace {

constexpr float kPi = static_cast<float>(std::numbers::pi);

void expect_matrix_near(const KS_MATRIX4& a, const KS_MATRIX4& b, float eps = 1e-5f)
{
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(a.m[i], b.m[i], eps) << "element " << i;
}

void expect_vec(const KS_VECTOR3& v, float x, float y, float z, float eps = 1e-4f)
{
    EXPECT_NEAR(v.x, x, eps);
    EXPECT_NEAR(v.y, y, eps);
    EXPECT_NEAR(v.z, z, eps);
}

// Entries 1 to 16 are all distinct, so any transposed or misplaced element shows up.
KS_MATRIX4 sample() { return KS_MATRIX4(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16); }

TEST(Matrix, ConstructionAndIdentity)
{
    KS_MATRIX4 m = sample();
    // The arguments fill columns, so m(3, 0) is the fourth argument. m.m stores by rows, so m.m[1]
    // is row 0, column 1, the fifth argument.
    EXPECT_EQ(m.m[1], 5.0f);  // given column by column
    EXPECT_EQ(m.m[4], 2.0f);
    EXPECT_EQ(m(3, 0), 4.0f);
    EXPECT_EQ(m.transposed().m[1], 2.0f);
    expect_matrix_near(m * KS_MATRIX4::identity(), m, 0);
    expect_matrix_near(KS_MATRIX4::identity() * m, m, 0);
    KS_MATRIX4 r = m;
    r.rotate(0, 0, 0);
    expect_matrix_near(r, m, 0);
    r.reset();
    expect_matrix_near(r, KS_MATRIX4(), 0);
    EXPECT_EQ(m.transform_point(KS_VECTOR3()), KS_VECTOR3(m.m[3], m.m[7], m.m[11]));
    // Storage order is what a column-major upload expects: translation at 12..14.
    KS_MATRIX4 t;
    t.set_translation({1, 2, 3});
    EXPECT_EQ(t.data()[12], 1.0f);
    EXPECT_EQ(t.data()[13], 2.0f);
    EXPECT_EQ(t.data()[14], 3.0f);
}

TEST(Matrix, ProductOrder)
{
    KS_MATRIX4 a = matrix_translation(1, 2, 3), b = matrix_scaling(2, 2, 2);
    // A * B is B x A; M *= E is E x M.
    expect_matrix_near(a * b, matrix_multiply(b, a), 0);
    KS_MATRIX4 m = a;
    m *= b;
    expect_matrix_near(m, matrix_multiply(b, a), 0);

    // On a built matrix, translate then scale applies the scale to points first: (1, 1, 1) scales
    // to (2, 2, 2) and then moves by (1, 2, 3) to (3, 4, 5). rotate_vector drops the translation,
    // so d only scales.
    KS_MATRIX4 built;
    built.translate(1, 2, 3);
    built.scale(2, 2, 2);
    KS_VECTOR3 p(1, 1, 1);
    built.transform_in_place(p);
    expect_vec(p, 3, 4, 5);
    KS_VECTOR3 d(1, 1, 1);
    built.rotate_vector(d);
    expect_vec(d, 2, 2, 2);
}

TEST(Matrix, Rotations)
{
    KS_MATRIX4 z;
    // A quarter turn about z must take +x to +y.
    z.set_rotation_z(kPi / 2);
    KS_VECTOR3 p(1, 0, 0);
    z.transform_in_place(p);
    expect_vec(p, 0, 1, 0);

    KS_VECTOR3 axis(0, 0, 5);
    KS_MATRIX4 a;
    // The axis is normalized in place, turning (0, 0, 5) into (0, 0, 1), so the result equals the
    // plain z rotation; the caller's vector is changed.
    a.set_rotation_axis(0.7f, axis);
    KS_MATRIX4 zr;
    zr.set_rotation_z(0.7f);
    expect_matrix_near(a, zr);
    EXPECT_EQ(axis, KS_VECTOR3(0, 0, 1));
    KS_VECTOR3 zero_axis;
    a.set_rotation_axis(0.7f, zero_axis);  // a zero axis stays zero, no NaN
    for (float e : a.m)
        EXPECT_FALSE(std::isnan(e));

    KS_MATRIX4 x, y;
    // Quarter turns: about x, +y goes to +z; about y, +z goes to +x.
    x.set_rotation_x(kPi / 2);
    y.set_rotation_y(kPi / 2);
    KS_VECTOR3 py(0, 1, 0), pz(0, 0, 1);
    x.transform_in_place(py);
    y.transform_in_place(pz);
    expect_vec(py, 0, 0, 1);
    expect_vec(pz, 1, 0, 0);
}

TEST(Matrix, TransformRecord)
{
    KS_TRANSFORM3 t;
    t.set_position(100, 50, 0);
    t.set_pivot(10, 10, 0);
    t.set_scale(2, 3, 1);
    t.set_rotation(0, 0, kPi / 2);
    KS_MATRIX4 m;
    // Going by the expected point: the pivot (10, 10) is subtracted and the offset (1, 0) scaled
    // to (2, 0). A quarter turn makes it (0, 2), and the position (100, 50) is added, giving (100,
    // 52).
    m.multiply_transform(t);
    KS_VECTOR3 p(11, 10, 0);  // one unit right of the pivot
    m.transform_in_place(p);
    expect_vec(p, 100, 52, 0);  // scaled to 2, turned to point down, moved
}

TEST(Matrix, CameraBuilders)
{
    // yaw pi, roll pi maps (x, y, z) to (x, -y, -z).
    KS_VECTOR3 p = vector3_transform_coord({1, 2, 3}, matrix_rotation_yaw_pitch_roll(kPi, 0, kPi));
    expect_vec(p, 1, -2, -3);

    // The eye sits 10 units behind the target looking along +z, so the target maps to depth 10
    // straight ahead. One unit along world +x stays +x in view space.
    KS_MATRIX4 view = matrix_look_at_lh({5, 6, -10}, {5, 6, 0}, {0, 1, 0});
    expect_vec(vector3_transform_coord({5, 6, 0}, view), 0, 0, 10);
    expect_vec(vector3_transform_coord({6, 6, -10}, view), 1, 0, 0);

    // A field of view of pi/2 gives a y scale of 1, and aspect 2 halves x, so (2, 1, 1) maps to
    // (1, 1). The near plane 1 maps to depth 0 and the far plane 100 to depth 1.
    KS_MATRIX4 proj = matrix_perspective_fov_lh(kPi / 2, 2.0f, 1.0f, 100.0f);
    expect_vec(vector3_transform_coord({0, 0, 1}, proj), 0, 0, 0);
    expect_vec(vector3_transform_coord({0, 0, 100}, proj), 0, 0, 1);
    expect_vec(vector3_transform_coord({2, 1, 1}, proj), 1, 1, 0);

    // The off-center box maps its far corner (100, 50, 1) to (1, 1, 1); the centered form maps the
    // origin to the origin.
    KS_MATRIX4 ortho = matrix_ortho_off_center_lh(0, 100, 0, 50, 0, 1);
    expect_vec(vector3_transform_coord({100, 50, 1}, ortho), 1, 1, 1);
    expect_vec(vector3_transform_coord({0, 0, 0}, matrix_ortho_lh(10, 10, 0, 1)), 0, 0, 0);
}

TEST(Matrix, Inverse)
{
    // The determinant comes from the scaling alone, 2 * 3 * 4 = 24, because the rotation and the
    // translation each have determinant 1.
    KS_MATRIX4 m =
        matrix_multiply(matrix_multiply(matrix_scaling(2, 3, 4), matrix_rotation_yaw_pitch_roll(0.3f, 0.2f, 0.1f)),
                        matrix_translation(5, -6, 7));
    KS_MATRIX4 inv;
    float det = 0;
    ASSERT_TRUE(matrix_inverse(m, inv, &det));
    EXPECT_NEAR(det, 24.0f, 1e-3f);
    expect_matrix_near(matrix_multiply(m, inv), KS_MATRIX4());
    KS_MATRIX4 untouched = sample();
    // A singular input returns false and must leave the output matrix exactly as it was.
    EXPECT_FALSE(matrix_inverse(matrix_scaling(1, 0, 1), untouched));
    expect_matrix_near(untouched, sample(), 0);
}

}  // namespace
}  // namespace KIX
