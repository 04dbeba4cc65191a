// The text and number helpers: decimal texts, the placeholder filler, number
// readers, narrowing, truncation and the file-exists test.
#include "tests/engine/platform/files_test_fixture.h"

#include "game/model/text_functions.h"

#include <gtest/gtest.h>

namespace {

using namespace game;

// -2147483647 - 1 is the smallest int, written this way because 2147483648 alone does not fit an
// int literal.
TEST(TextFunctions, DecimalTexts)
{
    EXPECT_EQ(int_to_string(-12), "-12");
    EXPECT_EQ(int_to_string(1234567), "1234567");
    EXPECT_EQ(int_to_wstring(0), L"0");
    EXPECT_EQ(int_to_wstring(-2147483647 - 1), L"-2147483648");
}

// Each %d or %i takes the next number in order. %% is no escape: in "%%d" with 9 the first % stays
// and "%d" is filled, giving "%9". A trailing %, %s and %x stay as written and take no number, and
// placeholders left after the numbers run out are kept.
TEST(TextFunctions, FormatInts)
{
    struct ROW
    {
        const wchar_t* text;
        std::vector<int> numbers;
        const wchar_t* expected;
    };
    const ROW rows[] = {
        {L"%d%%", {7}, L"7%%"},
        {L"level %i of %d", {3, 45}, L"level 3 of 45"},
        {L"ends in %", {}, L"ends in %"},
        {L"", {1, 2}, L""},                              // an empty text ends at once
        {L"%d and %d and %i", {1}, L"1 and %d and %i"},  // more placeholders than numbers
        {L"%s %x %d", {-5}, L"%s %x -5"},
        {L"%%d", {9}, L"%9"},
        {L"no placeholder", {4}, L"no placeholder"},
        {L"%d%d%d", {1, 22, 333}, L"122333"},
    };
    for (const ROW& row : rows)
        EXPECT_EQ(wstring_format_ints(row.text, row.numbers), row.expected) << row.text;
}

// The readers skip leading spaces, stop at the first character that cannot continue a number, and
// give 0 when none is read. wstring_to_int truncates toward zero (-3.9 to -3) and clamps 1e20 to
// 2147483647.
TEST(TextFunctions, ReadNumbers)
{
    EXPECT_EQ(wstring_to_float(L"2.5abc"), 2.5f);
    EXPECT_EQ(wstring_to_float(L"  -1.25"), -1.25f);
    EXPECT_EQ(wstring_to_float(L"abc"), 0.0f);
    EXPECT_EQ(wstring_to_float(L""), 0.0f);
    EXPECT_EQ(wstring_to_int(L"-3.9"), -3);
    EXPECT_EQ(wstring_to_int(L"1e20"), 2147483647);
    EXPECT_EQ(string_to_int(" 42"), 42);
    EXPECT_EQ(string_to_int("a"), 0);
    EXPECT_EQ(string_to_int("-7x"), -7);
}

// point_to_int truncates toward zero and clamps to the int range. wstring_to_narrow keeps one byte
// per character, even for U+0141. wstring_replace_pair puts the text in place of the two
// characters from the index. With only one character left it replaces that one, and past the end
// it changes nothing.
TEST(TextFunctions, PairsNarrowingAndBars)
{
    EXPECT_EQ(point_to_int(-0.7f, 3.9f), std::make_pair(0, 3));
    EXPECT_EQ(point_to_int(1e20f, -1e20f), std::make_pair(2147483647, -2147483647 - 1));
    EXPECT_EQ(int_pair_to_float(2, -3), std::make_pair(2.0f, -3.0f));
    EXPECT_EQ(wstring_to_narrow(L"caf\u00e9"), std::string("caf\xe9"));
    EXPECT_EQ(wstring_to_narrow(L"\u0141").size(), 1u);
    EXPECT_EQ(wstring_replace_pair(L"a%db", 1, L"17"), L"a17b");
    EXPECT_EQ(wstring_replace_pair(L"ab", 1, L"xy"), L"axy");
    EXPECT_EQ(wstring_replace_pair(L"ab", 5, L"xy"), L"ab");
    EXPECT_EQ(wstring_remove_bars(L"a|b||c"), L"abc");
    EXPECT_EQ(wstring_bars_to_newlines(L"a|b"), L"a\nb");
}

// Paths are given as written by put, and a folder counts as existing as well as a file.
class FileExistsTest : public kix_test::DataRootTest
{};

TEST_F(FileExistsTest, FilesAndFolders)
{
    put("xml/game.xml", "<game/>");
    EXPECT_TRUE(file_exists("xml/game.xml"));
    EXPECT_TRUE(file_exists("xml"));
    EXPECT_FALSE(file_exists("xml/missing.xml"));
}

}  // namespace
