/*
 * Implements KS_MATRIX4 and its free builders over sixteen floats, with element (row r, column c)
 * at m[4 * r + c] and points as row vectors, so translation sits in m[12..14]. The in-place
 * builders go through operator*=, which calls matrix_multiply(e, *this), so each newly composed
 * matrix acts on a point before everything composed earlier; multiply_transform depends on this.
 * The set_* functions replace the whole matrix instead.
 */
#include "engine/core/matrix.h"

#include <cmath>

namespace KIX {

namespace {

// Rotation elements of the left-handed X, Y and Z turns (row vectors).
KS_MATRIX4 rotation_x(float angle)
{
    KS_MATRIX4 r;
    // cos and sin are taken in double and rounded once to float. A row vector then gets y' = y*c -
    // z*s and z' = y*s + z*c, so a quarter turn sends (0, 1, 0) to (0, 0, 1).
    float c = static_cast<float>(std::cos(static_cast<double>(angle)));
    float s = static_cast<float>(std::sin(static_cast<double>(angle)));
    r.m[5] = c;
    r.m[6] = s;
    r.m[9] = -s;
    r.m[10] = c;
    return r;
}

KS_MATRIX4 rotation_y(float angle)
{
    KS_MATRIX4 r;
    float c = static_cast<float>(std::cos(static_cast<double>(angle)));
    float s = static_cast<float>(std::sin(static_cast<double>(angle)));
    r.m[0] = c;
    r.m[2] = -s;
    r.m[8] = s;
    r.m[10] = c;
    return r;
}

KS_MATRIX4 rotation_z(float angle)
{
    KS_MATRIX4 r;
    float c = static_cast<float>(std::cos(static_cast<double>(angle)));
    float s = static_cast<float>(std::sin(static_cast<double>(angle)));
    r.m[0] = c;
    r.m[1] = s;
    r.m[4] = -s;
    r.m[5] = c;
    return r;
}

}  // namespace

// The initialiser stores the arguments row by row, so the argument named cXrY lands at element
// (row Y, column X), and m[0..3] is (c0r0, c1r0, c2r0, c3r0).
KS_MATRIX4::KS_MATRIX4(float c0r0, float c0r1, float c0r2, float c0r3, float c1r0, float c1r1, float c1r2, float c1r3,
                       float c2r0, float c2r1, float c2r2, float c2r3, float c3r0, float c3r1, float c3r2, float c3r3)
    : m{c0r0, c1r0, c2r0, c3r0, c0r1, c1r1, c2r1, c3r1, c0r2, c1r2, c2r2, c3r2, c0r3, c1r3, c2r3, c3r3}
{}

KS_MATRIX4 KS_MATRIX4::transposed() const
{
    KS_MATRIX4 t;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            t.m[4 * r + c] = m[4 * c + r];
    return t;
}

// Each setter overwrites all sixteen elements, so earlier content is lost; set_translation_x also
// zeroes any Y and Z translation.
void KS_MATRIX4::set_translation(const KS_VECTOR3& t) { *this = matrix_translation(t.x, t.y, t.z); }
void KS_MATRIX4::set_translation_x(const float& v) { *this = matrix_translation(v, 0, 0); }
void KS_MATRIX4::set_translation_y(const float& v) { *this = matrix_translation(0, v, 0); }
void KS_MATRIX4::set_translation_z(const float& v) { *this = matrix_translation(0, 0, v); }
void KS_MATRIX4::set_scaling(const KS_VECTOR3& s) { *this = matrix_scaling(s.x, s.y, s.z); }
void KS_MATRIX4::set_rotation_x(const float& angle) { *this = rotation_x(angle); }
void KS_MATRIX4::set_rotation_y(const float& angle) { *this = rotation_y(angle); }
void KS_MATRIX4::set_rotation_z(const float& angle) { *this = rotation_z(angle); }

void KS_MATRIX4::set_rotation_axis(const float& angle, KS_VECTOR3& axis)
{
    float s = static_cast<float>(std::sin(static_cast<double>(angle)));
    float c = static_cast<float>(std::cos(static_cast<double>(angle)));
    float t = 1.0f - c;
    axis.normalize();
    float x = axis.x, y = axis.y, z = axis.z;
    *this = KS_MATRIX4();
    // Axis-angle rotation in the upper 3x3 block, with t = 1 - cos. For axis (0, 0, 1) it reduces
    // to m[0] = m[5] = c, m[1] = s, m[4] = -s and m[10] = 1, the same turn as rotation_z.
    m[0] = t * x * x + c;
    m[1] = t * x * y + s * z;
    m[2] = t * x * z - s * y;
    m[4] = t * x * y - s * z;
    m[5] = t * y * y + c;
    m[6] = t * y * z + s * x;
    m[8] = t * x * z + s * y;
    m[9] = t * y * z - s * x;
    m[10] = t * z * z + c;
}

KS_MATRIX4 KS_MATRIX4::operator+(const KS_MATRIX4& o) const
{
    KS_MATRIX4 r;
    for (int i = 0; i < 16; ++i)
        r.m[i] = m[i] + o.m[i];
    return r;
}

KS_MATRIX4 KS_MATRIX4::operator-(const KS_MATRIX4& o) const
{
    KS_MATRIX4 r;
    for (int i = 0; i < 16; ++i)
        r.m[i] = m[i] - o.m[i];
    return r;
}

KS_MATRIX4 KS_MATRIX4::operator*(float f) const
{
    KS_MATRIX4 r;
    for (int i = 0; i < 16; ++i)
        r.m[i] = m[i] * f;
    return r;
}

// Example: with A a translation by (5, 0, 0) and B a uniform scale by 2, A * B sends (1, 0, 0) to
// (2, 0, 0) and then to (7, 0, 0).
KS_MATRIX4 KS_MATRIX4::operator*(const KS_MATRIX4& b) const { return matrix_multiply(b, *this); }

KS_MATRIX4& KS_MATRIX4::operator*=(const KS_MATRIX4& e)
{
    *this = matrix_multiply(e, *this);
    return *this;
}

void KS_MATRIX4::transform_in_place(KS_VECTOR3& v) const
{
    // The components are copied first because v is overwritten one component at a time, while
    // later rows still need the old values; rotate_vector does the same.
    float x = v.x, y = v.y, z = v.z;
    v.x = x * m[0] + y * m[4] + z * m[8] + m[12];
    v.y = x * m[1] + y * m[5] + z * m[9] + m[13];
    v.z = x * m[2] + y * m[6] + z * m[10] + m[14];
}

void KS_MATRIX4::rotate_vector(KS_VECTOR3& v) const
{
    float x = v.x, y = v.y, z = v.z;
    v.x = x * m[0] + y * m[4] + z * m[8];
    v.y = x * m[1] + y * m[5] + z * m[9];
    v.z = x * m[2] + y * m[6] + z * m[10];
}

// Equals transform_in_place applied to transposed(): each row is dotted with (v, 1), so
// translation comes from m[3], m[7] and m[11].
KS_VECTOR3 KS_MATRIX4::transform_point(const KS_VECTOR3& v) const
{
    return {m[0] * v.x + m[1] * v.y + m[2] * v.z + m[3], m[4] * v.x + m[5] * v.y + m[6] * v.z + m[7],
            m[8] * v.x + m[9] * v.y + m[10] * v.z + m[11]};
}

void KS_MATRIX4::translate(float x, float y, float z) { *this *= matrix_translation(x, y, z); }
void KS_MATRIX4::scale(float x, float y, float z) { *this *= matrix_scaling(x, y, z); }
void KS_MATRIX4::rotate_x(float angle) { *this *= rotation_x(angle); }
void KS_MATRIX4::rotate_y(float angle) { *this *= rotation_y(angle); }
void KS_MATRIX4::rotate_z(float angle) { *this *= rotation_z(angle); }

// Each call composes in front, so the finished matrix turns a point about Z first, then Y, then X,
// before what the matrix already held.
void KS_MATRIX4::rotate(float ax, float ay, float az)
{
    if (ax != 0.0f)
        rotate_x(ax);
    if (ay != 0.0f)
        rotate_y(ay);
    if (az != 0.0f)
        rotate_z(az);
}

void KS_MATRIX4::multiply_transform(const KS_TRANSFORM3& t)
{
    // Composed in front one after another, these calls take effect in reverse order. Example:
    // pivot (1, 1), scale 2, no rotation and pos (10, 0, 0) send (1, 1, 0) to (0, 0, 0), which
    // scaling leaves in place, and then to (10, 0, 0).
    translate_by_position(t);
    rotate_by_transform(t);
    scale_by_transform(t);
    translate(-t.pivot.x, -t.pivot.y, 0.0f);
}

KS_MATRIX4 matrix_multiply(const KS_MATRIX4& a, const KS_MATRIX4& b)
{
    KS_MATRIX4 r;
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col) {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k)
                sum += a.m[4 * row + k] * b.m[4 * k + col];
            r.m[4 * row + col] = sum;
        }
    return r;
}

KS_MATRIX4 matrix_translation(float x, float y, float z)
{
    KS_MATRIX4 r;
    r.m[12] = x;
    r.m[13] = y;
    r.m[14] = z;
    return r;
}

KS_MATRIX4 matrix_scaling(float x, float y, float z)
{
    KS_MATRIX4 r;
    r.m[0] = x;
    r.m[5] = y;
    r.m[10] = z;
    return r;
}

KS_MATRIX4 matrix_rotation_yaw_pitch_roll(float yaw, float pitch, float roll)
{
    return matrix_multiply(matrix_multiply(rotation_z(roll), rotation_x(pitch)), rotation_y(yaw));
}

KS_MATRIX4 matrix_rotation_axis(const KS_VECTOR3& axis, float angle)
{
    // A copy, because set_rotation_axis normalises its axis in place and the caller's const axis
    // must keep its length.
    KS_VECTOR3 a = axis;
    KS_MATRIX4 r;
    r.set_rotation_axis(angle, a);
    return r;
}

KS_MATRIX4 matrix_look_at_lh(const KS_VECTOR3& eye, const KS_VECTOR3& at, const KS_VECTOR3& up)
{
    // z is the unit direction from eye to at, x is up cross z normalised, and y is z cross x. The
    // axes go into columns, so a point's dot products with them give its view coordinates.
    KS_VECTOR3 z = at - eye;
    z.normalize();
    KS_VECTOR3 x = up.cross(z);
    x.normalize();
    KS_VECTOR3 y = z.cross(x);
    KS_MATRIX4 r;
    r.m[0] = x.x;
    r.m[1] = y.x;
    r.m[2] = z.x;
    r.m[4] = x.y;
    r.m[5] = y.y;
    r.m[6] = z.y;
    r.m[8] = x.z;
    r.m[9] = y.z;
    r.m[10] = z.z;
    // Example: eye (0, 0, -5) looking at the origin gives z = (0, 0, 1) and m[14] = 5, so the
    // origin lands at view depth 5.
    r.m[12] = -x.dot(eye);
    r.m[13] = -y.dot(eye);
    r.m[14] = -z.dot(eye);
    return r;
}

KS_MATRIX4 matrix_perspective_fov_lh(float fov_y, float aspect, float z_near, float z_far)
{
    float y_scale = 1.0f / std::tan(fov_y / 2.0f);
    float x_scale = y_scale / aspect;
    KS_MATRIX4 r;
    r.m[0] = x_scale;
    r.m[5] = y_scale;
    r.m[10] = z_far / (z_far - z_near);
    // Setting m[11] = 1 and m[15] = 0 copies view z into w for the later divide. With near 1 and
    // far 101, m[10] = 1.01 and m[14] = -1.01, so z = 1 maps to 0 and z = 101 maps to 101 / 101 =
    // 1.
    r.m[11] = 1.0f;
    r.m[14] = -z_near * z_far / (z_far - z_near);
    r.m[15] = 0.0f;
    return r;
}

KS_MATRIX4 matrix_ortho_lh(float width, float height, float z_near, float z_far)
{
    KS_MATRIX4 r;
    r.m[0] = 2.0f / width;
    r.m[5] = 2.0f / height;
    // Depth maps near to 0 and far to 1: near 0 and far 100 give m[10] = 0.01, so z = 50 becomes
    // 0.5.
    r.m[10] = 1.0f / (z_far - z_near);
    r.m[14] = z_near / (z_near - z_far);
    return r;
}

KS_MATRIX4 matrix_ortho_off_center_lh(float left, float right, float bottom, float top, float z_near, float z_far)
{
    KS_MATRIX4 r;
    r.m[0] = 2.0f / (right - left);
    r.m[5] = 2.0f / (top - bottom);
    r.m[10] = 1.0f / (z_far - z_near);
    // These move the box's centre to 0. With left 0 and right 800, m[0] = 1/400 and m[12] = -1, so
    // x = 0 maps to -1 and x = 800 maps to 1.
    r.m[12] = (left + right) / (left - right);
    r.m[13] = (top + bottom) / (bottom - top);
    r.m[14] = z_near / (z_near - z_far);
    return r;
}

bool matrix_inverse(const KS_MATRIX4& mat, KS_MATRIX4& out, float* determinant)
{
    // Adjugate method: inv holds the cofactors already transposed, and det expands along row 0
    // using inv[0], inv[4], inv[8] and inv[12]. All of inv is finished before out is written, so
    // out may be the same object as mat.
    const float* a = mat.m;
    float inv[16];
    inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] + a[9] * a[7] * a[14] +
             a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
    inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] - a[8] * a[7] * a[14] -
             a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
    inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] +
             a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
    inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] - a[8] * a[6] * a[13] -
              a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
    inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] - a[9] * a[3] * a[14] -
             a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
    inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] + a[8] * a[3] * a[14] +
             a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
    inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] - a[8] * a[3] * a[13] -
             a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
    inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] + a[8] * a[2] * a[13] +
              a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
    inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] +
             a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
    inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] - a[4] * a[3] * a[14] -
             a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
    inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] + a[4] * a[3] * a[13] +
              a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
    inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] - a[4] * a[2] * a[13] -
              a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
    inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] - a[5] * a[3] * a[10] -
             a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
    inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] +
             a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
    inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] -
              a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
    inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] + a[8] * a[1] * a[6] -
              a[8] * a[2] * a[5];
    float det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
    if (determinant)
        *determinant = det;
    // A NaN or infinite determinant is refused like an exact zero, yet it is still reported above.
    if (det == 0.0f || !std::isfinite(det))
        return false;
    float k = 1.0f / det;
    for (int i = 0; i < 16; ++i)
        out.m[i] = inv[i] * k;
    return true;
}

KS_VECTOR3 vector3_transform_coord(const KS_VECTOR3& v, const KS_MATRIX4& mat)
{
    const float* m = mat.m;
    // All four columns are used. After matrix_perspective_fov_lh with near 1 and far 101, the view
    // point (0, 0, 101) gives z = w = 101 and a returned depth of 1.
    float x = v.x * m[0] + v.y * m[4] + v.z * m[8] + m[12];
    float y = v.x * m[1] + v.y * m[5] + v.z * m[9] + m[13];
    float z = v.x * m[2] + v.y * m[6] + v.z * m[10] + m[14];
    float w = v.x * m[3] + v.y * m[7] + v.z * m[11] + m[15];
    // A w of exactly 0 returns the undivided coordinates rather than dividing by zero.
    if (w == 0.0f)
        return {x, y, z};
    return {x / w, y / w, z / w};
}

}  // namespace KIX
