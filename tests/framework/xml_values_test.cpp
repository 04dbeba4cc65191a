// The XML value readers' whole numbers at the ends of the int range: a
// decimal text past it, and a float setting used as a whole number.
#include "framework/xml_values.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

constexpr int MAX = std::numeric_limits<int>::max();
constexpr int MIN = std::numeric_limits<int>::min();

TEST(XmlValues, IntegersPastTheIntRangeHoldAtItsEnds)
{
    // 2147483648 is one past the int maximum. 4294967297 is 2^32 + 1, which a wrapping conversion
    // would turn into 1, yet it too reads as MAX.
    const struct
    {
        const char* text;
        int value;
    } cases[] = {
        {"2147483647", MAX},
        {"2147483648", MAX},
        {"99999999999999999999", MAX},
        {"4294967297", MAX},
        {"-2147483648", MIN},
        {"-2147483649", MIN},
        {"-99999999999999999999", MIN},
        {"42abc", 42},
        {" -7", -7},
        {"", 0},
        {"x1", 0},
    };
    // Reading stops at the first non-digit, so 42abc gives 42. A leading blank is skipped, and
    // text with no leading number gives 0.
    for (const auto& c : cases)
        EXPECT_EQ(KIX_GF::xml_int(c.text), c.value) << c.text;
    // The cast picks the const char* overload, and a null pointer reads as 0.
    EXPECT_EQ(KIX_GF::xml_int(static_cast<const char*>(nullptr)), 0);
}

TEST(XmlValues, FloatsBecomeWholeNumbersInsideTheIntRange)
{
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Fractions are cut toward zero. The fallback is used only for NaN, so 0.0 with fallback 5
    // still gives 0. 2147483648.0f is exactly 2^31, one past MAX, and clamps, while 2147483520.0f,
    // the largest float below 2^31, converts exactly.
    const struct
    {
        float value;
        int fallback;
        int whole;
    } cases[] = {
        {12.9f, 0, 12},
        {-12.9f, 0, -12},
        {0.0f, 5, 0},
        {inf, 0, MAX},
        {1e30f, 0, MAX},
        {-inf, 0, MIN},
        {-1e30f, 0, MIN},
        {2147483648.0f, 0, MAX},
        {-2147483648.0f, 0, MIN},
        {2147483520.0f, 0, 2147483520},
        {nan, 0, 0},
        {nan, 7, 7},
    };
    for (const auto& c : cases)
        EXPECT_EQ(KIX_GF::float_to_int(c.value, c.fallback), c.whole) << c.value;
}

}  // namespace
