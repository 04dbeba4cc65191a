// The one UTF-8 codec: what it reads, what it refuses (and where a reader
// goes on after a refusal), and what it writes back.
#include "engine/core/string_utils.h"
#include "engine/core/utf8.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace KIX;

// utf8_decode gives one code per whole character. The text holds characters of one, two, three and
// four bytes.
TEST(Utf8, ReadsWholeCharactersOfEachLength)
{
    std::vector<char32_t> codes;
    ASSERT_TRUE(utf8_decode("A\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80", codes));
    EXPECT_EQ(codes, (std::vector<char32_t>{U'A', 0xE9, 0x20AC, 0x1F600}));
    // Empty text counts as valid.
    EXPECT_TRUE(utf8_is_valid(""));
    EXPECT_TRUE(utf8_is_valid("\xF4\x8F\xBF\xBF"));  // U+10FFFF, the last character
}

TEST(Utf8, RefusesMalformedSequencesAndGoesOnAfterThem)
{
    struct Case
    {
        const char* what;
        std::string text;
        size_t resume;  // where a reader stands after the refusal
    } cases[] = {
        {"cut short", "\xC3", 1},
        {"cut short before another character",
         "\xE2\x82"
         "A",
         2},
        {"bad continuation", "\xE2\x28\xA1", 1},
        {"stray continuation", "\x80", 1},
        {"no lead byte", "\xFF", 1},
        {"overlong slash", "\xC0\xAF", 2},
        {"overlong three bytes", "\xE0\x80\xAF", 3},
        {"surrogate", "\xED\xA0\x80", 3},
        {"past Unicode", "\xF4\x90\x80\x80", 4},
    };
    // All three readers must agree on each case. A broken continuation stops right after the lead
    // byte, so the following byte is read fresh. Sequences that are well formed but overlong,
    // surrogate or past U+10FFFF are skipped whole. A sequence cut short before "A" stops at index
    // 2, so the "A" is still read.
    for (const Case& c : cases) {
        size_t pos = 0;
        char32_t code = 0;
        EXPECT_FALSE(utf8_next(c.text, pos, code)) << c.what;
        EXPECT_EQ(pos, c.resume) << c.what;
        EXPECT_FALSE(utf8_is_valid(c.text)) << c.what;
        std::vector<char32_t> codes{U'x'};
        EXPECT_FALSE(utf8_decode(c.text, codes)) << c.what;
    }
    size_t end = 2;
    char32_t code = U'x';
    // At the end, utf8_next refuses without moving pos.
    EXPECT_FALSE(utf8_next("ab", end, code)) << "nothing left to read";
    EXPECT_EQ(end, 2u);
}

TEST(Utf8, WideTextReplacesOrDropsWhatItCannotRead)
{
    // By default each refused sequence, including the cut-off tail, becomes one U+FFFD.
    EXPECT_EQ(utf8_to_wide("a\xC0\xAF"
                           "b\xE2\x82"),
              L"a\uFFFDb\uFFFD");
    // Passing false drops refused sequences instead of replacing them.
    EXPECT_EQ(utf8_to_wide("a\xC0\xAF"
                           "b\xE2\x82",
                           false),
              L"ab");
    // A null pointer gives empty text.
    EXPECT_EQ(utf8_to_wide(nullptr), L"");
}

TEST(Utf8, WritesEachLengthAndReadsItBack)
{
    // The codes sit on each side of every length boundary, plus the last character.
    for (char32_t code : {char32_t{0x41}, char32_t{0x7F}, char32_t{0x80}, char32_t{0x7FF}, char32_t{0x800},
                          char32_t{0xFFFD}, char32_t{0x10000}, char32_t{0x10FFFF}}) {
        std::string bytes;
        utf8_append(bytes, code);
        // For example, 0x7FF needs 2 bytes and 0x800 needs 3.
        const size_t expected = code < 0x80 ? 1 : code < 0x800 ? 2 : code < 0x10000 ? 3 : 4;
        EXPECT_EQ(bytes.size(), expected) << std::hex << static_cast<unsigned>(code);
        std::vector<char32_t> back;
        ASSERT_TRUE(utf8_decode(bytes, back)) << std::hex << static_cast<unsigned>(code);
        EXPECT_EQ(back, std::vector<char32_t>{code});
    }
}
