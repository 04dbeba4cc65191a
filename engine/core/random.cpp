/*
 * A linear congruential generator on a 32-bit state. Each new instance becomes KC_RANDOM::current,
 * and the destructor clears that pointer only while it still names this instance. next, next_int
 * and next_float advance the state once per call, except next_int with equal bounds, which does
 * not advance it. next_float scales the top 16 state bits, so both a and b are reachable.
 */
#include "engine/core/random.h"

#include <cstdint>

namespace KIX {

KC_RANDOM* KC_RANDOM::current = nullptr;

KC_RANDOM::KC_RANDOM(int seed) : state(seed) { current = this; }

KC_RANDOM::~KC_RANDOM()
{
    if (current == this)
        current = nullptr;
}

void KC_RANDOM::advance()
{
    // Wrapping 32-bit arithmetic, done unsigned so overflow is defined.
    state = static_cast<int>(static_cast<std::uint32_t>(state) * 1664525u + 1013904223u);
}

int KC_RANDOM::next()
{
    advance();
    return state & 0x7FFFFFFF;
}

int KC_RANDOM::next_int(int lo, int hi)
{
    if (lo == hi)
        return lo;
    advance();
    int span = static_cast<int>(static_cast<std::uint32_t>(hi) - static_cast<std::uint32_t>(lo));
    int r = (state & 0x7FFFFFFF) % span;
    return static_cast<int>(static_cast<std::uint32_t>(lo) + static_cast<std::uint32_t>(r));
}

bool KC_RANDOM::next_bool() { return next_int(0, 2) == 1; }

float KC_RANDOM::next_float(float a, float b)
{
    advance();
    float h = static_cast<float>(static_cast<std::uint32_t>(state) >> 16);
    return a + h * (1.0f / 65535.0f) * (b - a);
}

}  // namespace KIX
