// KC_RANDOM: the engine's 32-bit linear congruential generator, with one
// current instance that the particle system, the blinking behaviours and the
// random-point functions draw from. Depends on nothing else. Not locked:
// main thread only. The game's own randomness comes from KC_RANDOM_SOURCE.
#pragma once

namespace KIX {

class KC_RANDOM
{
public:
    // state = seed; this generator becomes KC_RANDOM::current.
    explicit KC_RANDOM(int seed);
    ~KC_RANDOM();
    KC_RANDOM(const KC_RANDOM&) = delete;
    KC_RANDOM& operator=(const KC_RANDOM&) = delete;

    void set_state(int s) { state = s; }
    int get_state() const { return state; }

    // Advances; the state with its top bit cleared.
    int next();
    // From lo up to, not including, hi; lo == hi gives lo without advancing.
    int next_int(int lo, int hi);
    bool next_bool();
    // From a to b, both included (upper 16 bits of the state).
    float next_float(float a, float b);
    float next_float_wide() { return next_float(-10000.0f, 10000.0f); }

    // The last generator constructed with a seed (not owned); cleared when
    // that generator is destroyed, so it never dangles.
    static KC_RANDOM* current;

private:
    void advance();
    int state;
};

}  // namespace KIX
