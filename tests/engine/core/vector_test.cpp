/*
 * Checks the 2D float, 2D int and 3D float vector types: reading and writing text, normalizing,
 * angles, comparisons, guarded division and indexing, and 3D arithmetic. Several rules are odd and
 * are pinned here. Text with too few items leaves a vector unchanged, == on 2D float vectors
 * compares lengths, int vectors order by component sums, and indexes out of range read 0.
 */
#include "engine/core/vector.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace KIX {
namespace {

constexpr float kPi = 3.1415927f;

TEST(VectorText, ReadersNeedEnoughItems)
{
    KS_VECTOR3 v3(9, 9, 9);
    // Fewer than three items leave the vector untouched, while a fourth item is ignored.
    v3.by_str("1 2");
    EXPECT_EQ(v3, KS_VECTOR3(9, 9, 9));
    v3.by_str("1 2 3 4");
    EXPECT_EQ(v3, KS_VECTOR3(1, 2, 3));

    struct Case
    {
        const char* text;
        float x, y;
    };
    // A non-numeric item such as "abc" reads 0, so only the number of items decides whether the
    // vector changes.
    const Case cases[] = {
        {"1  2", 1, 0},                                      // the empty middle item reads 0
        {"1.5 -2", 1.5f, -2}, {"abc 4", 0, 4}, {"7", 9, 9},  // too few: unchanged
        {"", 9, 9},
    };
    for (const Case& c : cases) {
        KS_VECTOR2 v(9, 9);
        v.by_str(c.text);
        EXPECT_FLOAT_EQ(v.x, c.x) << c.text;
        EXPECT_FLOAT_EQ(v.y, c.y) << c.text;
    }
    KS_VECTOR2I vi(9, 9);
    // The int vector follows the same rule and needs two items.
    vi.by_str("1024 768");
    EXPECT_EQ(vi, KS_VECTOR2I(1024, 768));
    vi.by_str("5");
    EXPECT_EQ(vi, KS_VECTOR2I(1024, 768));
}

TEST(VectorText, Writers)
{
    // Ints are zero-padded to three digits after the sign, so −5 gives "-005". Wider values are
    // written as they are, and floats get three decimals.
    EXPECT_STREQ(KS_VECTOR2I(5, 7).to_str(), "005 007");
    EXPECT_STREQ(KS_VECTOR2I(-5, 12).to_str(), "-005 012");
    EXPECT_STREQ(KS_VECTOR2I(1024, 768).to_str(), "1024 768");
    EXPECT_STREQ(KS_VECTOR2(12.5f, -3).to_str(), "12.500 -3.000");
    EXPECT_STREQ(KS_VECTOR3(1, 2, 3).to_str(), "1.000 2.000 3.000");
    // Huge values are cut to the buffer rather than written past it.
    EXPECT_LT(std::string(KS_VECTOR3(3e38f, -3e38f, 3e38f).to_str()).size(), 128u);
}

TEST(Vector2, NormalizeAndAngles)
{
    KS_VECTOR2 v(3, 4);
    // normalize returns the length it had before scaling: (3, 4) gives 5, then (0.6, 0.8).
    EXPECT_FLOAT_EQ(v.normalize(), 5.0f);
    EXPECT_FLOAT_EQ(v.x, 0.6f);
    EXPECT_FLOAT_EQ(v.y, 0.8f);
    KS_VECTOR2 zero;
    // A zero vector returns 0 and stays zero.
    EXPECT_EQ(zero.normalize(), 0.0f);
    EXPECT_TRUE(zero.is_zero());

    struct Case
    {
        KS_VECTOR2 to;
        float angle;
    };
    // The angle runs counterclockwise in (0, 2π]: the same direction gives 2π, not 0.
    const Case cases[] = {{{0, 1}, kPi / 2}, {{0, -1}, 3 * kPi / 2}, {{2, 0}, 2 * kPi}, {{-1, 0}, kPi}};
    for (const Case& c : cases) {
        EXPECT_NEAR(KS_VECTOR2(1, 0).angle_to(c.to), c.angle, 1e-5f) << c.to.x << "," << c.to.y;
    }
    // A zero target gives NaN.
    EXPECT_TRUE(std::isnan(KS_VECTOR2(1, 0).angle_to(KS_VECTOR2())));

    // angle() lies in [0, 2π): the zero vector gives 0, while (1, 0) would give 0 here where
    // angle_to gives 2π.
    const Case polar[] = {{{0, -1}, 3 * kPi / 2}, {{-1, 0}, kPi},    {{1, 1}, kPi / 4},
                          {{1, -1}, 7 * kPi / 4}, {{0, 1}, kPi / 2}, {{0, 0}, 0}};
    for (const Case& c : polar)
        EXPECT_NEAR(c.to.angle(), c.angle, 1e-5f);
}

TEST(Vector2, ComparisonAsymmetry)
{
    // == compares lengths, != compares components.
    KS_VECTOR2 a(3, 4), b(5, 0);
    // Both vectors have length 5, so == holds while != still sees different components.
    EXPECT_TRUE(a == b);
    EXPECT_TRUE(a != b);
    EXPECT_TRUE(a == 5);
    EXPECT_TRUE(KS_VECTOR2(1, 0) < KS_VECTOR2(0, 2));
    // √(3² + 4²) = 5.
    EXPECT_FLOAT_EQ(KS_VECTOR2(1, 1).distance(KS_VECTOR2(4, 5)), 5.0f);
    // The x of the perpendicular of (1, 2) is −2.
    EXPECT_EQ(KS_VECTOR2(1, 2).perpendicular().x, -2.0f);
}

TEST(Vector2I, OrdersBySumsAndGuardsDivision)
{
    // The sums are 3 and 2, so (3, 0) is the greater.
    EXPECT_FALSE(KS_VECTOR2I(3, 0) < KS_VECTOR2I(1, 1));
    EXPECT_TRUE(KS_VECTOR2I(3, 0) > KS_VECTOR2I(1, 1));
    // 7 / 2 = 3 in ints, and division by a zero component gives 0 for that component.
    EXPECT_EQ(KS_VECTOR2I(7, 9) / KS_VECTOR2I(2, 0), KS_VECTOR2I(3, 0));
    EXPECT_EQ(KS_VECTOR2I(7, 9) / 0, KS_VECTOR2I(0, 0));
    EXPECT_FLOAT_EQ(KS_VECTOR2I(3, 4).distance_to(0, 0), 5.0f);
    // An int result: 2, where the exact distance is about 2.83.
    EXPECT_EQ(KS_VECTOR2I(0, 0).distance(KS_VECTOR2I(2, 2)), 2);
    KS_VECTOR2I f;
    f.fill(4);
    EXPECT_EQ(f, KS_VECTOR2I(4));
}

TEST(Vector, ComponentIndexOutsideRangeIsZero)
{
    EXPECT_EQ(KS_VECTOR2(1, 2)[5], 0.0f);
    EXPECT_EQ(KS_VECTOR3(1, 2, 3)[5], 0.0f);
    EXPECT_EQ(KS_VECTOR3(1, 2, 3)[2], 3.0f);
    EXPECT_EQ(KS_VECTOR2I(1, 2)[5], 0);
    EXPECT_EQ(KS_VECTOR2I(1, 2)[-1], 0);
}

TEST(Vector3, Operations)
{
    KS_VECTOR3 x(1, 0, 0), y(0, 1, 0);
    EXPECT_EQ(x.cross(y), KS_VECTOR3(0, 0, 1));
    EXPECT_EQ(x.dot(y), 0.0f);
    KS_VECTOR3 v(0, 0, 5);
    EXPECT_FLOAT_EQ(v.normalize(), 5.0f);
    EXPECT_EQ(v, KS_VECTOR3(0, 0, 1));
    // |(3, 4, 0)| − |(1, 0, 0)| = 5 − 1 = 4.
    EXPECT_FLOAT_EQ(KS_VECTOR3(3, 4, 0).length_difference(KS_VECTOR3(1, 0, 0)), 4.0f);
    EXPECT_EQ(vector3_zero(), KS_VECTOR3());
    EXPECT_EQ(KS_VECTOR3(2, -1, 7).min_component(), -1.0f);
    EXPECT_EQ(KS_VECTOR3(2, -1, 7).max_component(), 7.0f);
    KS_VECTOR3 w(1, 2, 3);
    w += KS_VECTOR3(1, 1, 1);
    w *= 2.0f;
    // (1, 2, 3) + (1, 1, 1) = (2, 3, 4), then ×2 = (4, 6, 8).
    EXPECT_EQ(w, KS_VECTOR3(4, 6, 8));
    EXPECT_EQ(-w, KS_VECTOR3(-4, -6, -8));
}

}  // namespace
}  // namespace KIX
