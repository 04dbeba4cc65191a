/*
 * Checks the string helpers: splitting on one separator, counting spaces, converting slashes,
 * narrowing and widening code units, hex and number text, and wide_vsprintf, a small formatter.
 * The format helper fills its buffer with '#' first and checks that the returned count matches the
 * written length, so a wrong count or a missing terminator shows.
 */
#include "engine/core/string_utils.h"

#include <gtest/gtest.h>

#include <climits>

namespace KIX {
namespace {

TEST(StringSplit, SingleSeparatorRule)
{
    struct Case
    {
        const char* text;
        bool drop;
        std::vector<std::string> pieces;
    };
    // With drop true the separator leaves the pieces; with drop false it stays on the left piece.
    // Doubled separators give an empty piece, a trailing one adds none, a leading one gives an
    // empty first piece, and empty text gives no pieces.
    const Case cases[] = {
        {"a b", true, {"a", "b"}},  {"a b", false, {"a ", "b"}}, {"a  b", true, {"a", "", "b"}},
        {"a b ", true, {"a", "b"}}, {" a", true, {"", "a"}},     {"", true, {}},
        {"abc", true, {"abc"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(string_split(c.text, ' ', c.drop), c.pieces) << '"' << c.text << '"';
    }
}

TEST(StringSplit, IntoAppends)
{
    std::vector<std::string> out{"x"};
    // Pieces are appended after the existing "x"; the vector is not cleared.
    string_split_into("1,2", ',', out, true);
    EXPECT_EQ(out, (std::vector<std::string>{"x", "1", "2"}));
}

TEST(StringHelpers, SpacesAndSlashes)
{
    EXPECT_EQ(string_count_spaces("xml fonts.xml"), 1);
    // Each space counts, not each run of spaces.
    EXPECT_EQ(string_count_spaces("a  b"), 2);
    std::string path = "Resources\\gui\\a b.png";
    path_to_forward_slashes(path);
    EXPECT_EQ(path, "Resources/gui/a b.png");
}

TEST(StringHelpers, UnitConversionsKeepSixteenBitValues)
{
    // Each char widens with its sign, so 0x80 becomes 0xFF80 and 0xFF becomes 0xFFFF. Narrowing
    // keeps only the low byte, so 0x1234 becomes 0x34.
    std::wstring w = narrow_to_wide_units(std::string("A\x80\xff", 3));
    ASSERT_EQ(w.size(), 3u);
    EXPECT_EQ(static_cast<unsigned>(w[0]), 0x41u);
    EXPECT_EQ(static_cast<unsigned>(w[1]), 0xFF80u);
    EXPECT_EQ(static_cast<unsigned>(w[2]), 0xFFFFu);
    EXPECT_EQ(wide_to_narrow_units(std::wstring{L'A', wchar_t(0x1234), wchar_t(0xFF80)}), std::string("A\x34\x80", 3));
}

TEST(StringHelpers, NumberTexts)
{
    EXPECT_EQ(hex_text_to_int("ff"), 255);
    EXPECT_EQ(hex_text_to_int("  0x1A"), 26);
    EXPECT_EQ(hex_text_to_int("zz"), 0);
    EXPECT_EQ(hex_text_to_int(""), 0);
    EXPECT_EQ(float_to_wide_text(0.5f), L"0.5");
    // Floats print with six significant digits, switching to exponent form for large values.
    EXPECT_EQ(float_to_wide_text(1234567.0f), L"1.23457e+06");
    EXPECT_EQ(int_to_wide_text(-42), L"-42");
}

std::wstring format(int capacity, const wchar_t* fmt, ...)
{
    wchar_t buffer[64];
    std::fill(std::begin(buffer), std::end(buffer), L'#');
    va_list args;
    va_start(args, fmt);
    int n = wide_vsprintf(buffer, capacity, fmt, args);
    va_end(args);
    // With capacity 0 nothing is written, so the buffer holds only '#' with no terminator and must
    // not be read.
    std::wstring out = capacity > 0 ? std::wstring(buffer) : std::wstring();
    EXPECT_EQ(n, static_cast<int>(out.size())) << fmt;
    return out;
}

TEST(WideFormat, Directives)
{
    // These cases show that the zero flag pads after the sign (-0042) and that width pads but
    // never cuts. An unknown directive character is printed as itself, so '-' comes out and "5d"
    // follows as plain text. A lone % at the end or an unfinished directive prints nothing.
    EXPECT_EQ(format(64, L"%05d", 42), L"00042");
    EXPECT_EQ(format(64, L"%5d", 42), L"   42");
    EXPECT_EQ(format(64, L"%2d", 12345), L"12345");
    EXPECT_EQ(format(64, L"%d", -42), L"-42");
    EXPECT_EQ(format(64, L"%05d", -42), L"-0042");
    EXPECT_EQ(format(64, L"%6d|", -42), L"   -42|");
    EXPECT_EQ(format(64, L"%d", INT_MIN), L"-2147483648");
    EXPECT_EQ(format(64, L"%i %ld", 7, 8), L"7 8");
    EXPECT_EQ(format(64, L"%5s", L"ab"), L"   ab");
    EXPECT_EQ(format(64, L"[%s]", L"ab"), L"[ab]");
    EXPECT_EQ(format(64, L"%.2f", 3.14159), L"3.14");
    EXPECT_EQ(format(64, L"%08.3f", -2.5), L"-002.500");
    EXPECT_EQ(format(64, L"100%%"), L"100%");
    EXPECT_EQ(format(64, L"%q"), L"q");
    EXPECT_EQ(format(64, L"%-5d", 9), L"-5d");
    EXPECT_EQ(format(64, L"end%"), L"end");
    EXPECT_EQ(format(64, L"a%05"), L"a");
}

TEST(WideFormat, CapacityAndNulls)
{
    // Capacity counts the terminator: 4 keeps three characters, and a number is cut to fit, so 6
    // keeps "12345".
    EXPECT_EQ(format(4, L"abcdef"), L"abc");
    EXPECT_EQ(format(1, L"abcdef"), L"");
    EXPECT_EQ(format(6, L"%d", 1234567), L"12345");
    EXPECT_EQ(format(5, L"%5s", L"x"), L"    ");
    wchar_t buffer[8] = L"zzz";
    EXPECT_EQ(wide_sprintf(buffer, 0, L"abc"), 0);
    EXPECT_STREQ(buffer, L"zzz");  // capacity 0 writes nothing
    EXPECT_EQ(wide_sprintf(buffer, 8, nullptr), 0);
    // A null %s argument stops output there: the call returns 0 while the buffer keeps "ab".
    EXPECT_EQ(wide_sprintf(buffer, 8, L"ab%scd", static_cast<const wchar_t*>(nullptr)), 0);
    EXPECT_STREQ(buffer, L"ab");
}

TEST(WideFormat, TextFromDataIsNeverAFormat)
{
    // Player text that looks like directives is copied verbatim through %s.
    wchar_t buffer[32];
    // The returned count is the 8 characters copied, and the directives inside the argument are
    // not interpreted.
    EXPECT_EQ(wide_sprintf(buffer, 32, L"%s", L"%s%d%n%f"), 8);
    EXPECT_STREQ(buffer, L"%s%d%n%f");
}

}  // namespace
}  // namespace KIX
