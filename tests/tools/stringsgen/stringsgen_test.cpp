// The string table maker: source lines, their errors, and a workbook the
// engine's string table reads back key by key.
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <string>
#include <vector>

#include "engine/SERVICE/string_table.h"
#include "tools/stringsgen/strings_source.h"

using namespace stringsgen;

namespace {

TEST(StringsSource, ReadsKeysTextsAndEscapes)
{
    std::vector<StringEntry> entries;
    std::string error;
    ASSERT_TRUE(parse_strings("# a comment\n\nbutton_ok\tOK\r\ncredits\tOne\\nTwo \\\\ <&> \"q\"\ngr\tGrüße\n", "a.txt",
                              entries, error))
        << error;
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].key, "button_ok");
    EXPECT_EQ(entries[0].text, "OK");
    EXPECT_EQ(entries[1].text, "One\nTwo \\ <&> \"q\"");
    EXPECT_EQ(entries[2].line, 5);
}

TEST(StringsSource, RefusesBadLines)
{
    // Each case pairs a bad source with a piece its error must contain. The messages for a missing
    // tab and for a repeated key start with the file name and the line.
    const struct
    {
        const char* source;
        const char* says;
    } cases[] = {
        {"no_tab here\n", "a.txt:1: a line is a key"},
        {"bad key\tx\n", "a key is"},
        {"\ttext\n", "a key is"},
        {"k\ttext\nk\tagain\n", "a.txt:2: the key \"k\" is used twice"},
        {"k\t\xC3\n", "not UTF-8"},
        {"k\t\xED\xA0\x80\n", "not UTF-8"},  // a surrogate
        {"k\t\xC0\xAF\n", "not UTF-8"},      // overlong
    };
    for (const auto& c : cases) {
        std::vector<StringEntry> entries;
        std::string error;
        EXPECT_FALSE(parse_strings(c.source, "a.txt", entries, error)) << c.source;
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
    }
    // The same entries vector is passed on, so a key read from a.txt blocks that key in b.txt.
    std::vector<StringEntry> entries;
    std::string error;
    ASSERT_TRUE(parse_strings("k\tone\n", "a.txt", entries, error));
    EXPECT_FALSE(parse_strings("k\ttwo\n", "b.txt", entries, error));  // across sources too
}

TEST(StringsSource, TheWorkbookReadsBackThroughTheStringTable)
{
    std::vector<StringEntry> entries;
    std::string error;
    // XML special characters and an escaped newline must come back unchanged after going through
    // workbook_xml and the string table's reader.
    ASSERT_TRUE(parse_strings("title\tFlumorama\nquote\tA <b> & \"c\"\nlines\tOne\\nTwo\n", "a.txt", entries, error));
    const std::string xml = workbook_xml(entries);
    pugi::xml_document d;
    ASSERT_TRUE(d.load_string(xml.c_str()));
    KIX::KC_STRING_TABLE table;
    table.load_xml(d, 0, 4);  // the game's columns
    EXPECT_STREQ(table.get("title"), "Flumorama");
    EXPECT_STREQ(table.get("quote"), "A <b> & \"c\"");
    EXPECT_STREQ(table.get("lines"), "One\nTwo");
    // The test expects the table to answer "etwas" for a key it does not have.
    EXPECT_STREQ(table.get("missing"), "etwas");
}

}  // namespace
