// KC_RANDOM_SOURCE: the game's one source of random numbers. The level
// scene, the tape (seeded from it at each start of a level), the particle
// effects, the obstacles' turns and the field's side decoration all draw
// from the shared instance. It starts from a fixed seed, so tests see the
// same numbers on every run; the game seeds it from the clock once, when
// its main routine starts, and nothing else seeds it from the clock.
// A test may seed it or put a source of its own in its place.
//
// Depends on the standard library only. Not locked: main thread only. The
// engine's particle system keeps its own generator (KC_RANDOM).
#pragma once

#include <cstdint>
#include <random>

namespace KIX {

class KC_RANDOM_SOURCE
{
public:
    static constexpr std::uint32_t FIXED_SEED = 1u;

    explicit KC_RANDOM_SOURCE(std::uint32_t seed = FIXED_SEED) : generator(seed) {}

    void seed(std::uint32_t value) { generator.seed(value); }
    // The calendar time as the seed: for the game's start only.
    void seed_from_clock();

    // From 0 to 2^31 - 1, the range of the C library's rand().
    int next() { return static_cast<int>(generator() >> 1); }
    // next() % n, from 0 up to, not including, n; 0 when n is not positive.
    int below(int n) { return n > 0 ? next() % n : 0; }

    // The shared source: the one put in place, else the built-in one.
    static KC_RANDOM_SOURCE& game();
    // Puts a source in the shared one's place (not owned); null restores
    // the built-in one.
    static void use(KC_RANDOM_SOURCE* source);

private:
    std::mt19937 generator;
};

}  // namespace KIX
