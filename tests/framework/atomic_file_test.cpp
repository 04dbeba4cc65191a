// Tidying after a killed save: only the temporary files a save of that very
// file makes are removed; files kept aside, other files' temporaries and
// anything that is not a plain file stay.
#include "framework/atomic_file.h"

#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

namespace fs = std::filesystem;

TEST(AtomicFile, StaleTemporariesOfTheFileAloneAreRemoved)
{
    kix_test::TempFolder temp;
    const std::string path = temp / "players.xml";
    std::string problem;
    ASSERT_TRUE(KIX_GF::write_file_atomically(path, "<Players/>", problem)) << problem;
    for (const char* name : {"players.xml.a1B2c3", "players.xml.ZZZZZZ"})
        kix_test::write_text_file(temp / name, "<Players><pla");
    const char* kept[] = {"players.xml.bad",    "players.xml.bad.2", "players.xml.abcdefg",
                          "players.xml.ab-cd_", "other.xml.a1B2c3",  "players.xmlXa1B2c3"};
    for (const char* name : kept)
        kix_test::write_text_file(temp / name, "x");
    fs::create_directory(temp / "players.xml.Folder");

    EXPECT_EQ(KIX_GF::remove_stale_temporaries(path), 2);
    EXPECT_FALSE(fs::exists(temp / "players.xml.a1B2c3"));
    EXPECT_FALSE(fs::exists(temp / "players.xml.ZZZZZZ"));
    for (const char* name : kept)
        EXPECT_TRUE(fs::exists(temp / name)) << name;
    EXPECT_TRUE(fs::is_directory(temp / "players.xml.Folder"));
    EXPECT_EQ(kix_test::read_text_file(path), "<Players/>");
    EXPECT_EQ(KIX_GF::remove_stale_temporaries(temp / "missing/players.xml"), 0);
}

}  // namespace
