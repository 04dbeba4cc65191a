// KS_VECTOR2I: the integer plane vector used for sizes, resolutions, grid
// counts and pixel positions, with its text form. Orders by the sums x + y,
// not by lengths. Depends on nothing else of the engine.
#pragma once

namespace KIX {

struct KS_VECTOR2I
{
    int x = 0, y = 0;

    KS_VECTOR2I() = default;
    explicit KS_VECTOR2I(int v) : x(v), y(v) {}
    KS_VECTOR2I(int x_, int y_) : x(x_), y(y_) {}

    void set_zero() { x = y = 0; }
    KS_VECTOR2I& set(int x_, int y_)
    {
        x = x_;
        y = y_;
        return *this;
    }
    KS_VECTOR2I& fill(int v)
    {
        x = y = v;
        return *this;
    }
    KS_VECTOR2I& operator=(int v) { return fill(v); }

    KS_VECTOR2I operator+(const KS_VECTOR2I& o) const { return {x + o.x, y + o.y}; }
    KS_VECTOR2I operator-(const KS_VECTOR2I& o) const { return {x - o.x, y - o.y}; }
    KS_VECTOR2I operator*(const KS_VECTOR2I& o) const { return {x * o.x, y * o.y}; }
    // Integer quotients; a zero divisor gives 0 for that component rather
    // than a division fault.
    KS_VECTOR2I operator/(const KS_VECTOR2I& o) const;
    KS_VECTOR2I operator+(int v) const { return {x + v, y + v}; }
    KS_VECTOR2I operator-(int v) const { return {x - v, y - v}; }
    KS_VECTOR2I operator*(int v) const { return {x * v, y * v}; }
    KS_VECTOR2I operator/(int v) const { return *this / KS_VECTOR2I(v); }
    KS_VECTOR2I& operator+=(const KS_VECTOR2I& o) { return *this = *this + o; }
    KS_VECTOR2I& operator-=(const KS_VECTOR2I& o) { return *this = *this - o; }
    KS_VECTOR2I& operator*=(const KS_VECTOR2I& o) { return *this = *this * o; }
    KS_VECTOR2I& operator/=(const KS_VECTOR2I& o) { return *this = *this / o; }
    KS_VECTOR2I& operator+=(int v) { return *this = *this + v; }
    KS_VECTOR2I& operator-=(int v) { return *this = *this - v; }
    KS_VECTOR2I& operator*=(int v) { return *this = *this * v; }
    KS_VECTOR2I& operator/=(int v) { return *this = *this / v; }
    KS_VECTOR2I operator-() const { return {-x, -y}; }

    int operator[](int i) const { return i == 0 ? x : (i == 1 ? y : 0); }

    bool is_zero() const { return x == 0 && y == 0; }
    bool operator==(const KS_VECTOR2I& o) const { return x == o.x && y == o.y; }
    bool operator!=(const KS_VECTOR2I& o) const { return !(*this == o); }
    bool operator<(const KS_VECTOR2I& o) const { return x + y < o.x + o.y; }
    bool operator<=(const KS_VECTOR2I& o) const { return x + y <= o.x + o.y; }
    bool operator>(const KS_VECTOR2I& o) const { return x + y > o.x + o.y; }
    bool operator>=(const KS_VECTOR2I& o) const { return x + y >= o.x + o.y; }

    // Float square root of the squared distance (int_distance of geometry.h).
    float distance_to(int px, int py) const;
    // Length of the difference, truncated.
    int distance(const KS_VECTOR2I& o) const;

    // "%.3i %.3i" (at least three digits) into a static buffer that the next
    // call overwrites.
    const char* to_str() const;
    // Two ints on single blanks; fewer leave the vector unchanged.
    void by_str(const char* text);
};

}  // namespace KIX
