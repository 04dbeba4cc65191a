// KS_VECTOR3: the engine's float 3D vector, with its text form.
// Depends on the C library maths only.
#pragma once

namespace KIX {

// A plain record of three floats that start at 0. Most arithmetic works component by component,
// and the ordering operators compare lengths.
struct KS_VECTOR3
{
    float x = 0.0f, y = 0.0f, z = 0.0f;

    KS_VECTOR3() = default;
    // Explicit, so a float never turns into a vector by accident. Assigning a float with operator=
    // fills all three components instead.
    explicit KS_VECTOR3(float v) : x(v), y(v), z(v) {}
    KS_VECTOR3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}

    void set_zero() { x = y = z = 0.0f; }
    KS_VECTOR3& set(float x_, float y_, float z_)
    {
        x = x_;
        y = y_;
        z = z_;
        return *this;
    }
    KS_VECTOR3& fill(float v)
    {
        x = y = z = v;
        return *this;
    }
    KS_VECTOR3& operator=(float v) { return fill(v); }

    KS_VECTOR3 operator+(const KS_VECTOR3& o) const { return {x + o.x, y + o.y, z + o.z}; }
    KS_VECTOR3 operator-(const KS_VECTOR3& o) const { return {x - o.x, y - o.y, z - o.z}; }
    // Component-wise product: it is neither a dot product nor a cross product. For those, use dot
    // and cross.
    KS_VECTOR3 operator*(const KS_VECTOR3& o) const { return {x * o.x, y * o.y, z * o.z}; }
    KS_VECTOR3 operator/(const KS_VECTOR3& o) const { return {x / o.x, y / o.y, z / o.z}; }
    KS_VECTOR3 operator+(float v) const { return {x + v, y + v, z + v}; }
    KS_VECTOR3 operator-(float v) const { return {x - v, y - v, z - v}; }
    KS_VECTOR3 operator*(float v) const { return {x * v, y * v, z * v}; }
    // Divides each component by v. A v of 0 follows IEEE float rules rather than being checked.
    KS_VECTOR3 operator/(float v) const { return {x / v, y / v, z / v}; }
    KS_VECTOR3& operator+=(const KS_VECTOR3& o) { return *this = *this + o; }
    KS_VECTOR3& operator-=(const KS_VECTOR3& o) { return *this = *this - o; }
    KS_VECTOR3& operator*=(const KS_VECTOR3& o) { return *this = *this * o; }
    KS_VECTOR3& operator/=(const KS_VECTOR3& o) { return *this = *this / o; }
    KS_VECTOR3& operator+=(float v) { return *this = *this + v; }
    KS_VECTOR3& operator-=(float v) { return *this = *this - v; }
    KS_VECTOR3& operator*=(float v) { return *this = *this * v; }
    KS_VECTOR3& operator/=(float v) { return *this = *this / v; }
    KS_VECTOR3 operator-() const { return {-x, -y, -z}; }

    // x, y, z for 0, 1, 2; 0 for any other index.
    float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : (i == 2 ? z : 0.0f)); }

    bool is_zero() const { return x == 0.0f && y == 0.0f && z == 0.0f; }
    bool operator==(const KS_VECTOR3& o) const { return x == o.x && y == o.y && z == o.z; }
    bool operator!=(const KS_VECTOR3& o) const { return !(*this == o); }
    // Orders by length, while == compares components. So (1,0,0) and (0,1,0) are neither < nor >
    // each other, yet they are !=.
    bool operator<(const KS_VECTOR3& o) const { return length() < o.length(); }
    bool operator<=(const KS_VECTOR3& o) const { return length() <= o.length(); }
    bool operator>(const KS_VECTOR3& o) const { return length() > o.length(); }
    bool operator>=(const KS_VECTOR3& o) const { return length() >= o.length(); }
    // Comparisons with an int test the length: any vector of length exactly 1, such as (0,1,0),
    // equals 1.
    bool operator==(int v) const { return length() == static_cast<float>(v); }
    bool operator!=(int v) const { return length() != static_cast<float>(v); }
    bool operator<(int v) const { return length() < static_cast<float>(v); }
    bool operator<=(int v) const { return length() <= static_cast<float>(v); }
    bool operator>(int v) const { return length() > static_cast<float>(v); }
    bool operator>=(int v) const { return length() >= static_cast<float>(v); }

    // Skips the square root, so it is cheaper than length when only an ordering of lengths is
    // needed.
    float length_squared() const { return x * x + y * y + z * z; }
    float length() const;
    float min_component() const;
    float max_component() const;
    // Gives a quarter turn of x and y about the z axis and keeps z. Example: (1,2,3) gives
    // (-2,1,3).
    KS_VECTOR3 perpendicular() const { return {-y, x, z}; }
    float dot(const KS_VECTOR3& o) const { return x * o.x + y * o.y + z * o.z; }
    // Standard cross product. Example: (1,0,0) crossed with (0,1,0) gives (0,0,1).
    KS_VECTOR3 cross(const KS_VECTOR3& o) const { return {y * o.z - z * o.y, z * o.x - x * o.z, x * o.y - y * o.x}; }
    // Divides by the length unless it is 0; returns the length before.
    float normalize();
    float length_difference(const KS_VECTOR3& o) const;
    float angle_to(const KS_VECTOR3& o) const;

    // "%.3f %.3f %.3f" into a static buffer that the next call overwrites.
    const char* to_str() const;
    // Three floats on single blanks; fewer leave the vector unchanged.
    void by_str(const char* text);
};

// Returns a default-constructed vector, which is (0,0,0).
KS_VECTOR3 vector3_zero();

}  // namespace KIX
