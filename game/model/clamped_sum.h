// Sums of numbers that come from files a player can edit (players.xml) or
// from the configuration: past the int range they stop at its nearest end
// instead of wrapping, which a signed int may not do. Header only.
#pragma once

#include <algorithm>
#include <climits>

namespace game {

inline int sum_clamped(int a, int b)
{
    return static_cast<int>(std::clamp<long long>(static_cast<long long>(a) + b, INT_MIN, INT_MAX));
}

// value += amount, held inside the int range.
inline void add_clamped(int& value, int amount) { value = sum_clamped(value, amount); }

}  // namespace game
