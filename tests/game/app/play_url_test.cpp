// The address opened at exit: only an http or https address read from the
// file, whatever else the file holds.
#include <gtest/gtest.h>

#include "game/app/play_url.h"
#include "support/temp_folder.h"

namespace {

// Each text goes through play_url_from_text, and an empty expected address means the text must
// yield nothing. Surrounding spaces are trimmed and the scheme's case does not matter. A URL= line
// with any other scheme gives nothing even when a later line holds an https address.
TEST(PlayUrl, OnlyPlainWebAddressesAreTaken)
{
    struct Case
    {
        const char* text;
        const char* address;
    };
    const Case cases[] = {
        {"[InternetShortcut]\r\nURL=https://example.org/play\r\n", "https://example.org/play"},
        {"http://example.org/\n", "http://example.org/"},
        {"  HTTPS://Example.org/a?b=c  \n", "HTTPS://Example.org/a?b=c"},
        {"[InternetShortcut]\nURL=file:///bin/sh\nhttps://example.org/\n", ""},  // the URL line decides
        {"URL=javascript:alert(1)", ""},
        {"ftp://example.org/", ""},
        {"../fscommand/zorun.exe", ""},
        {"https://", ""},
        {"https:///etc/passwd", ""},
        {"https://example.org/a b", ""},
        {"https://example.org/\x01", ""},
        {"-https://example.org/", ""},
        {"", ""},
        {"[InternetShortcut]\n", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(game::play_url_from_text(c.text), c.address) << c.text;
    // The 20-character prefix plus 2100 letters makes a 2120-character address, which is refused
    // for its length alone.
    EXPECT_FALSE(game::is_web_address("https://example.org/" + std::string(2100, 'a')));
}

TEST(PlayUrl, AMissingOrOversizedFileGivesNothing)
{
    kix_test::TempFolder folder;
    EXPECT_EQ(game::play_url_read(folder / "none.url"), "");
    // The first line would be taken on its own, so the empty result here comes only from the
    // file's size.
    kix_test::write_text_file(folder / "big.url", "https://example.org/\n" + std::string(20000, '\n'));
    EXPECT_EQ(game::play_url_read(folder / "big.url"), "");
    kix_test::write_text_file(folder / "ok.url", "[InternetShortcut]\nURL=https://example.org/\n");
    EXPECT_EQ(game::play_url_read(folder / "ok.url"), "https://example.org/");
}

}  // namespace
