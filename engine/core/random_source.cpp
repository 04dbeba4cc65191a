/*
 * Hands out the shared source: one that use() has put in place, else a built-in one first built on
 * demand with FIXED_SEED.
 */
#include "engine/core/random_source.h"

#include <ctime>

namespace KIX {

namespace {

KC_RANDOM_SOURCE* in_place = nullptr;

}  // namespace

void KC_RANDOM_SOURCE::seed_from_clock() { seed(static_cast<std::uint32_t>(std::time(nullptr))); }

KC_RANDOM_SOURCE& KC_RANDOM_SOURCE::game()
{
    static KC_RANDOM_SOURCE built_in;
    return in_place ? *in_place : built_in;
}

void KC_RANDOM_SOURCE::use(KC_RANDOM_SOURCE* source) { in_place = source; }

}  // namespace KIX
