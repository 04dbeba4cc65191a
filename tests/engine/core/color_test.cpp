/*
 * Checks KS_COLOR packing into a 32-bit ARGB word, parsing from decimal "a r g b" text and from
 * hex text, arithmetic that stays within each channel, and the float KS_COLORF round trip with
 * clamping. Each decimal text case starts from a known word, so a rejected parse shows up as that
 * word left unchanged.
 */
#include "engine/core/color.h"

#include <gtest/gtest.h>

#include <cmath>

namespace KIX {
namespace {

TEST(Color, Construction)
{
    EXPECT_EQ(KS_COLOR().argb(), 0xFFFFFFFFu);
    EXPECT_EQ(KS_COLOR(255, 255, 0, 0).argb(), 0xFFFF0000u);
    // Worked bytes: 256 keeps 0x00 as alpha, -1 keeps 0xFF as red, 0x1FF keeps 0xFF as green and 2
    // stays as blue, so the word is 0x00FFFF02; the integer constructor takes alpha first.
    EXPECT_EQ(KS_COLOR(256, -1, 0x1ff, 2).argb(), 0x00FFFF02u);  // low 8 bits of each
    KS_COLOR c(0x80102030u);
    EXPECT_EQ(c.alpha(), 0x80);
    EXPECT_EQ(c.red(), 0x10);
    EXPECT_EQ(c.green(), 0x20);
    EXPECT_EQ(c.blue(), 0x30);
}

TEST(Color, DecimalText)
{
    struct Case
    {
        const char* text;
        u32 expected;
    };
    // Every byte of this start value differs from what any case parses to, so an untouched color
    // cannot be mistaken for a result.
    const u32 before = 0x12345678u;
    const Case cases[] = {
        {"255 255 0 0", 0xFFFF0000u},
        {"255 0 0 255", 0xFF0000FFu},
        {"300 0 0 0", 0x2C000000u},  // alpha 44
        {"-1 0 0 0", 0xFF000000u},
        {"1 2 3 4 5", 0x01020304u},  // extra items ignored
        {"255 0 0", before},         // too few: unchanged
        {"", before},
        {"255  0 0", 0xFF000000u},  // doubled blank: empty item reads 0, values shift
        {"x 1 2 3", 0x00010203u},
    };
    for (const Case& c : cases) {
        KS_COLOR color(before);
        color.by_str(c.text);
        EXPECT_EQ(color.argb(), c.expected) << '"' << c.text << '"';
    }
}

TEST(Color, HexText)
{
    struct Case
    {
        const char* text;
        u32 expected;
    };
    // These cases show that hex parsing skips leading blanks, accepts a 0x prefix and stops at the
    // first non-hex character. Text too long for 32 bits gives 0xFFFFFFFF, and a minus sign wraps,
    // so -2 gives 0xFFFFFFFE.
    const Case cases[] = {
        {"FF00FF00", 0xFF00FF00u},
        {"80FFFFFF", 0x80FFFFFFu},
        {"ff000000", 0xFF000000u},
        {"  0xff0000ff", 0xFF0000FFu},
        {"12zz", 0x12u},
        {"zz", 0u},
        {"", 0u},
        {"1FFFFFFFF", 0xFFFFFFFFu},
        {"FFFFFFFFFFFFFFFFFF", 0xFFFFFFFFu},
        {"-1", 0xFFFFFFFFu},
        {"-2", 0xFFFFFFFEu},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(color_from_hex(c.text).argb(), c.expected) << '"' << c.text << '"';
    }
}

TEST(Color, ChannelArithmeticWrapsPerChannel)
{
    KS_COLOR a(0x80F0F001u), b(0x80200002u);
    // No carry crosses bytes: alpha 0x80 + 0x80 = 0x100 keeps 0x00, and red 0xF0 + 0x20 keeps
    // 0x10, leaving green untouched at 0xF0.
    EXPECT_EQ((a + b).argb(), 0x0010F003u);
    EXPECT_EQ((b - a).argb(), 0x00301001u);
    // Blue 0x80 * 2 = 0x100 wraps to 0x00 without spilling into green.
    EXPECT_EQ((KS_COLOR(0x01020380u) * 2u).argb(), 0x02040600u);
    EXPECT_EQ((KS_COLOR(0x10203040u) / 0x102).argb(), 0x08101820u);  // low byte 2
    EXPECT_EQ((KS_COLOR(0x10203040u) / 256).argb(), 0u);             // low byte 0: guarded
}

TEST(ColorF, RoundTripAndClamp)
{
    for (u32 word : {0x80FF0000u, 0xFFFFFFFFu, 0x00000000u, 0x12345678u}) {
        EXPECT_EQ(KS_COLORF(word).argb(), word);
    }
    // Unlike the integer form, the float arguments run red, green, blue, alpha, as the packed word
    // shows. Red 1.5 clamps to 0xFF, green -0.2 to 0, blue 0.5 gives 0x80 (127.5 rounded up) and
    // alpha 1.0 gives 0xFF.
    EXPECT_EQ(KS_COLORF(1.5f, -0.2f, 0.5f, 1.0f).argb(), 0xFFFF0080u);
    EXPECT_EQ(KS_COLORF(std::nanf(""), 1.0f, 1.0f, 1.0f).argb(), 0xFF00FFFFu);  // NaN gives 0
    KS_COLORF c(0.5f, 0.5f, 0.5f, 0.5f);
    c += KS_COLORF(0.25f, 0.0f, 0.0f, 0.0f);
    c *= 2.0f;
    // The float arithmetic does not clamp: red goes 0.5 + 0.25 = 0.75, then times 2 gives 1.5, and
    // the comparison is exact.
    EXPECT_EQ(c, KS_COLORF(1.5f, 1.0f, 1.0f, 1.0f));
    EXPECT_NE(c, KS_COLORF());
}

}  // namespace
}  // namespace KIX
