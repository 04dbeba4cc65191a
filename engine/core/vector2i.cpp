/*
 * Implements the KS_VECTOR2I members that need a division guard, the distance helper of
 * geometry.h, or the C library text calls.
 */
#include "engine/core/vector2i.h"

#include <cstdio>
#include <cstdlib>

#include "engine/core/geometry.h"
#include "engine/core/text_fields.h"

namespace KIX {

KS_VECTOR2I KS_VECTOR2I::operator/(const KS_VECTOR2I& o) const
{
    return {o.x != 0 ? x / o.x : 0, o.y != 0 ? y / o.y : 0};
}

float KS_VECTOR2I::distance_to(int px, int py) const { return int_distance(x, y, px, py); }

int KS_VECTOR2I::distance(const KS_VECTOR2I& o) const { return static_cast<int>(distance_to(o.x, o.y)); }

const char* KS_VECTOR2I::to_str() const
{
    static char buffer[128];
    // A precision of 3 pads with zeros: 7 prints as "007" and -5 as "-005".
    std::snprintf(buffer, sizeof buffer, "%.*i %.*i", 3, x, 3, y);
    return buffer;
}

void KS_VECTOR2I::by_str(const char* text)
{
    auto items = text_fields(text, 2);
    if (items.empty())
        return;
    // atoi reads a non-numeric item as 0.
    x = std::atoi(items[0].c_str());
    y = std::atoi(items[1].c_str());
}

}  // namespace KIX
