// The game's random source: a fixed start, repeatable after seeding, draws
// in the C library's range, and a source put in the shared one's place.
#include "engine/core/random_source.h"

#include <gtest/gtest.h>

#include <vector>

using KIX::KC_RANDOM_SOURCE;

namespace {

// Collects count successive next() results, so whole runs can be compared.
std::vector<int> draws(KC_RANDOM_SOURCE& source, int count)
{
    std::vector<int> out;
    for (int i = 0; i < count; ++i)
        out.push_back(source.next());
    return out;
}

}  // namespace

TEST(RandomSource, StartsFixedAndRepeatsAfterTheSameSeed)
{
    KC_RANDOM_SOURCE a, b;
    // Two unseeded sources give the same 20 draws, so the default starting seed is fixed.
    EXPECT_EQ(draws(a, 20), draws(b, 20)) << "every source starts from the fixed seed";
    a.seed(7);
    const std::vector<int> seven = draws(a, 20);
    // Reseeding with the same value restarts the same sequence, and a different seed gives a
    // different one.
    a.seed(7);
    EXPECT_EQ(draws(a, 20), seven);
    a.seed(8);
    EXPECT_NE(draws(a, 20), seven);
}

TEST(RandomSource, DrawsStayInRange)
{
    KC_RANDOM_SOURCE source(3);
    for (int i = 0; i < 2000; ++i) {
        const int value = source.next();
        EXPECT_GE(value, 0);
        const int small = source.below(4);
        EXPECT_TRUE(small >= 0 && small < 4) << small;
    }
    // below returns 0 for a bound of zero or less.
    EXPECT_EQ(source.below(0), 0);
    EXPECT_EQ(source.below(-5), 0);
}

TEST(RandomSource, ASourceInPlaceServesTheGameUntilRemoved)
{
    KC_RANDOM_SOURCE& built_in = KC_RANDOM_SOURCE::game();
    KC_RANDOM_SOURCE mine(42);
    // use puts a source in place, so game() returns it; use(nullptr) brings the built-in source
    // back.
    KC_RANDOM_SOURCE::use(&mine);
    EXPECT_EQ(&KC_RANDOM_SOURCE::game(), &mine);
    KC_RANDOM_SOURCE::use(nullptr);
    EXPECT_EQ(&KC_RANDOM_SOURCE::game(), &built_in);
}
