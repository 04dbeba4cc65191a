/*
 * Implements the out-of-line KS_VECTOR3 operations: length, component extremes, normalisation, the
 * angle between two vectors and the conversion to and from text. Lengths are taken with a
 * double-precision square root and returned as float.
 */
#include "engine/core/vector3.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/core/text_fields.h"

namespace KIX {

namespace {
constexpr float kPi = 3.1415927f;
}

float KS_VECTOR3::length() const { return static_cast<float>(std::sqrt(static_cast<double>(x * x + y * y + z * z))); }

float KS_VECTOR3::min_component() const { return std::min({x, y, z}); }
float KS_VECTOR3::max_component() const { return std::max({x, y, z}); }

// Example: (3, 4, 0) has length 5, becomes (0.6, 0.8, 0), and 5 is returned. A zero vector is left
// as it is and 0 is returned.
float KS_VECTOR3::normalize()
{
    float len = length();
    if (len == 0.0f)
        return 0.0f;
    x /= len;
    y /= len;
    z /= len;
    return len;
}

float KS_VECTOR3::length_difference(const KS_VECTOR3& o) const { return std::fabs(length() - o.length()); }

// acos gives an angle in 0..π. When the sign test below fails, the result is 2π minus that angle
// instead, so results range over 0..2π.
float KS_VECTOR3::angle_to(const KS_VECTOR3& o) const
{
    float r = dot(o) / (o.length() * length());
    float a = std::acos(r);
    if (x * o.y * z - y * o.x * o.z > 0.0f)
        return a;
    return kPi - a + kPi;
}

const char* KS_VECTOR3::to_str() const
{
    static char buffer[128];
    std::snprintf(buffer, sizeof buffer, "%.*f %.*f %.*f", 3, static_cast<double>(x), 3, static_cast<double>(y), 3,
                  static_cast<double>(z));
    return buffer;
}

void KS_VECTOR3::by_str(const char* text)
{
    auto items = text_fields(text, 3);
    if (items.empty())
        return;
    x = static_cast<float>(std::atof(items[0].c_str()));
    y = static_cast<float>(std::atof(items[1].c_str()));
    z = static_cast<float>(std::atof(items[2].c_str()));
}

KS_VECTOR3 vector3_zero() { return KS_VECTOR3(); }

}  // namespace KIX
