// KS_VECTOR2: the engine's float plane vector, with its text form.
// Depends on nothing but the C library maths. Beware the asymmetry kept from
// the engine's contract: == compares lengths, != compares components.
#pragma once

namespace KIX {

struct KS_VECTOR2
{
    float x = 0.0f, y = 0.0f;

    KS_VECTOR2() = default;
    explicit KS_VECTOR2(float v) : x(v), y(v) {}
    KS_VECTOR2(float x_, float y_) : x(x_), y(y_) {}

    void set_zero() { x = y = 0.0f; }
    KS_VECTOR2& set(float x_, float y_)
    {
        x = x_;
        y = y_;
        return *this;
    }
    KS_VECTOR2& fill(float v)
    {
        x = y = v;
        return *this;
    }
    KS_VECTOR2& operator=(float v) { return fill(v); }

    KS_VECTOR2 operator+(const KS_VECTOR2& o) const { return {x + o.x, y + o.y}; }
    KS_VECTOR2 operator-(const KS_VECTOR2& o) const { return {x - o.x, y - o.y}; }
    KS_VECTOR2 operator*(const KS_VECTOR2& o) const { return {x * o.x, y * o.y}; }
    KS_VECTOR2 operator/(const KS_VECTOR2& o) const { return {x / o.x, y / o.y}; }
    KS_VECTOR2 operator+(float v) const { return {x + v, y + v}; }
    KS_VECTOR2 operator-(float v) const { return {x - v, y - v}; }
    KS_VECTOR2 operator*(float v) const { return {x * v, y * v}; }
    KS_VECTOR2 operator/(float v) const { return {x / v, y / v}; }
    KS_VECTOR2& operator+=(const KS_VECTOR2& o) { return *this = *this + o; }
    KS_VECTOR2& operator-=(const KS_VECTOR2& o) { return *this = *this - o; }
    KS_VECTOR2& operator*=(const KS_VECTOR2& o) { return *this = *this * o; }
    KS_VECTOR2& operator/=(const KS_VECTOR2& o) { return *this = *this / o; }
    KS_VECTOR2& operator+=(float v) { return *this = *this + v; }
    KS_VECTOR2& operator-=(float v) { return *this = *this - v; }
    KS_VECTOR2& operator*=(float v) { return *this = *this * v; }
    KS_VECTOR2& operator/=(float v) { return *this = *this / v; }
    KS_VECTOR2 operator-() const { return {-x, -y}; }

    // x for 0, y for 1, 0 for any other index.
    float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : 0.0f); }

    bool is_zero() const { return x == 0.0f && y == 0.0f; }
    bool operator==(const KS_VECTOR2& o) const { return length() == o.length(); }
    bool operator!=(const KS_VECTOR2& o) const { return x != o.x || y != o.y; }
    bool operator<(const KS_VECTOR2& o) const { return length() < o.length(); }
    bool operator<=(const KS_VECTOR2& o) const { return length() <= o.length(); }
    bool operator>(const KS_VECTOR2& o) const { return length() > o.length(); }
    bool operator>=(const KS_VECTOR2& o) const { return length() >= o.length(); }
    bool operator==(int v) const { return length() == static_cast<float>(v); }
    bool operator!=(int v) const { return length() != static_cast<float>(v); }
    bool operator<(int v) const { return length() < static_cast<float>(v); }
    bool operator<=(int v) const { return length() <= static_cast<float>(v); }
    bool operator>(int v) const { return length() > static_cast<float>(v); }
    bool operator>=(int v) const { return length() >= static_cast<float>(v); }

    float length_squared() const { return x * x + y * y; }
    float length() const;
    float min_component() const { return x < y ? x : y; }
    float max_component() const { return x > y ? x : y; }
    KS_VECTOR2 perpendicular() const { return {-y, x}; }
    float dot(const KS_VECTOR2& o) const { return x * o.x + y * o.y; }
    // Divides by the length unless it is 0; returns the length before.
    float normalize();
    float distance(const KS_VECTOR2& o) const { return (*this - o).length(); }
    // Angle in 0..2*pi through which this turns to reach `o`; the same
    // direction gives 2*pi, a zero-length vector gives NaN.
    float angle_to(const KS_VECTOR2& o) const;
    // Polar angle in 0..2*pi.
    float angle() const;

    // "%.3f %.3f" into a static buffer that the next call overwrites.
    const char* to_str() const;
    // Two floats on single blanks; fewer leave the vector unchanged.
    void by_str(const char* text);
};

}  // namespace KIX
