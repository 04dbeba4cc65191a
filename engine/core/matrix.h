// KS_MATRIX4: a 4x4 float matrix in the row-vector convention (a point is a
// row vector multiplied from the left; translation in elements 12, 13, 14).
// Its sixteen floats, read in storage order, load unchanged as an OpenGL
// column-major matrix. Also the camera and world builders the renderer uses
// (yaw-pitch-roll, left-handed look-at and projections, inverse). Depends on
// the vector and transform types; allocates nothing.
#pragma once

#include "engine/core/transform.h"
#include "engine/core/vector.h"

namespace KIX {

struct KS_MATRIX4
{
    // Element (row r, column c) is m[4 * r + c].
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    KS_MATRIX4() = default;
    // Sixteen values given column by column: the first four fill column 0
    // (elements 0, 4, 8, 12), the next four column 1, and so on.
    KS_MATRIX4(float c0r0, float c0r1, float c0r2, float c0r3, float c1r0, float c1r1, float c1r2, float c1r3,
               float c2r0, float c2r1, float c2r2, float c2r3, float c3r0, float c3r1, float c3r2, float c3r3);

    static KS_MATRIX4 identity() { return KS_MATRIX4(); }
    void set_identity() { *this = KS_MATRIX4(); }
    void reset() { set_identity(); }
    float* data() { return m; }
    const float* data() const { return m; }
    float& operator()(int r, int c) { return m[4 * r + c]; }
    float operator()(int r, int c) const { return m[4 * r + c]; }
    KS_MATRIX4 transposed() const;

    // Setters: identity, then the named elements.
    void set_translation(const KS_VECTOR3& t);
    void set_translation_x(const float& v);
    void set_translation_y(const float& v);
    void set_translation_z(const float& v);
    void set_scaling(const KS_VECTOR3& s);
    void set_rotation_x(const float& angle);
    void set_rotation_y(const float& angle);
    void set_rotation_z(const float& angle);
    // Rotation about `axis`, which is normalised in place.
    void set_rotation_axis(const float& angle, KS_VECTOR3& axis);

    KS_MATRIX4 operator+(const KS_MATRIX4& o) const;
    KS_MATRIX4 operator-(const KS_MATRIX4& o) const;
    KS_MATRIX4 operator*(float f) const;
    // A * B is the standard product B x A: with row vectors B acts first.
    KS_MATRIX4 operator*(const KS_MATRIX4& b) const;
    // M *= E makes M the product E x M, so E acts before what M held.
    KS_MATRIX4& operator*=(const KS_MATRIX4& e);

    // v times the matrix, with translation.
    void transform_in_place(KS_VECTOR3& v) const;
    // v times the matrix, without translation.
    void rotate_vector(KS_VECTOR3& v) const;
    // The matrix times the column vector (v, 1).
    KS_VECTOR3 transform_point(const KS_VECTOR3& v) const;

    // Builders: each makes an elementary matrix E and composes it in front (E x M).
    void translate(float x, float y, float z);
    void translate_x(float v) { translate(v, 0, 0); }
    void translate_y(float v) { translate(0, v, 0); }
    void translate_z(float v) { translate(0, 0, v); }
    void translate_by_position(const KS_TRANSFORM3& t) { translate(t.pos.x, t.pos.y, t.pos.z); }
    void scale(float x, float y, float z);
    void scale_x(float v) { scale(v, 1, 1); }
    void scale_y(float v) { scale(1, v, 1); }
    void scale_z(float v) { scale(1, 1, v); }
    void scale_by_transform(const KS_TRANSFORM3& t) { scale(t.scale.x, t.scale.y, t.scale.z); }
    void rotate_x(float angle);
    void rotate_y(float angle);
    void rotate_z(float angle);
    // About X, then Y, then Z, each only when its angle is not 0.
    void rotate(float ax, float ay, float az);
    void rotate_by_transform(const KS_TRANSFORM3& t) { rotate(t.rotation.x, t.rotation.y, t.rotation.z); }
    // Composes the matrix of a transform record: a point has the pivot (x, y)
    // subtracted, is scaled, turned and moved by the position.
    void multiply_transform(const KS_TRANSFORM3& t);
};

// The standard product a x b: with row vectors `a` acts first, then `b`.
KS_MATRIX4 matrix_multiply(const KS_MATRIX4& a, const KS_MATRIX4& b);
KS_MATRIX4 matrix_translation(float x, float y, float z);
KS_MATRIX4 matrix_scaling(float x, float y, float z);
// Roll about Z, then pitch about X, then yaw about Y (left-handed).
KS_MATRIX4 matrix_rotation_yaw_pitch_roll(float yaw, float pitch, float roll);
KS_MATRIX4 matrix_rotation_axis(const KS_VECTOR3& axis, float angle);
// Left-handed view looking from `eye` at `at`.
KS_MATRIX4 matrix_look_at_lh(const KS_VECTOR3& eye, const KS_VECTOR3& at, const KS_VECTOR3& up);
// Left-handed perspective with vertical field of view `fov_y`; depth maps to 0..1.
KS_MATRIX4 matrix_perspective_fov_lh(float fov_y, float aspect, float z_near, float z_far);
KS_MATRIX4 matrix_ortho_lh(float width, float height, float z_near, float z_far);
KS_MATRIX4 matrix_ortho_off_center_lh(float left, float right, float bottom, float top, float z_near, float z_far);
// The inverse; false (and `out` untouched) when the matrix is singular.
bool matrix_inverse(const KS_MATRIX4& m, KS_MATRIX4& out, float* determinant = nullptr);
// v times the matrix with translation, divided by the resulting w.
KS_VECTOR3 vector3_transform_coord(const KS_VECTOR3& v, const KS_MATRIX4& m);

}  // namespace KIX
