// held_int: a number cut toward zero into an int, held inside the int range,
// NaN giving 0. A plain conversion of a number past that range is undefined,
// and numbers read from data (a damaged window description) can lie anywhere.
// Depends only on the standard library.
#pragma once

#include <algorithm>
#include <cmath>
#include <limits>

namespace KIX {

// Every int is exact as a double, so the clamp itself loses nothing.
inline int held_int(double v)
{
    if (std::isnan(v))
        return 0;
    return static_cast<int>(std::clamp(v, static_cast<double>(std::numeric_limits<int>::min()),
                                       static_cast<double>(std::numeric_limits<int>::max())));
}

}  // namespace KIX
