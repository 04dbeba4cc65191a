/*
 * Implements the out-of-line KS_VECTOR2 members: length and normalization, the two angle functions
 * in 0..2*pi, and the text form read and written on single blanks.
 */
#include "engine/core/vector2.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/core/text_fields.h"

namespace KIX {

namespace {
constexpr float kPi = 3.1415927f;
}

float KS_VECTOR2::length() const { return std::sqrt(x * x + y * y); }

float KS_VECTOR2::normalize()
{
    float len = length();
    if (len == 0.0f)
        return 0.0f;
    x /= len;
    y /= len;
    return len;
}

float KS_VECTOR2::angle_to(const KS_VECTOR2& o) const
{
    float r = dot(o) / (o.length() * length());
    float a = std::acos(r);
    // acos gives 0..pi. A positive cross product keeps that angle, else it becomes 2*pi - a, so
    // the same direction (cross 0, a 0) gives 2*pi.
    if (x * o.y - y * o.x > 0.0f)
        return a;
    return kPi - a + kPi;
}

float KS_VECTOR2::angle() const
{
    if (x > 0.0f) {
        float a = std::atan(y / x);
        // Fixes the quadrant: (1, -1) gives atan(-1) = -pi/4, then 7*pi/4. For x < 0, pi is added,
        // so (-1, 1) gives 3*pi/4.
        return y >= 0.0f ? a : a + 2.0f * kPi;
    }
    if (x < 0.0f)
        return std::atan(y / x) + kPi;
    if (y > 0.0f)
        return kPi / 2.0f;
    if (y < 0.0f)
        return 3.0f * kPi / 2.0f;
    return 0.0f;
}

const char* KS_VECTOR2::to_str() const
{
    static char buffer[128];
    // Bounded: magnitudes beyond ~1e100 are cut rather than overflowing.
    std::snprintf(buffer, sizeof buffer, "%.*f %.*f", 3, static_cast<double>(x), 3, static_cast<double>(y));
    return buffer;
}

void KS_VECTOR2::by_str(const char* text)
{
    auto items = text_fields(text, 2);
    if (items.empty())
        return;
    x = static_cast<float>(std::atof(items[0].c_str()));
    y = static_cast<float>(std::atof(items[1].c_str()));
}

}  // namespace KIX
