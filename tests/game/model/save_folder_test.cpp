// The per-user save folder: names from game.xml that could leave the data
// folder are refused, a missing data folder is reported, and the folder is
// made when asked.
#include "game/model/save_folder.h"

#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using namespace game;

// Each part goes alone to save_folder_part_problem, which returns null when the part is usable.
// The empty part, "." and "..", any part containing "..", slashes, backslashes, tab, newline, DEL
// and a lone low surrogate are refused. Spaces, accented letters, a dotted version and U+012F
// pass. A failure prints only the part's length, not the part.
TEST(SaveFolder, NamePartsThatCannotNameAFolder)
{
    struct Case
    {
        std::wstring part;
        bool usable;
    };
    const Case cases[] = {
        {L"Flumo Works", true}, {L"Caf\u00e9 Games", true},
        {L"v1.2", true},        {L"", false},
        {L".", false},          {L"..", false},
        {L"a..b", false},       {L"a/b", false},
        {L"/", false},          {L"a\\b", false},
        {L"tab\t", false},      {L"new\nline", false},
        {L"del\x7f", false},    {L"\u012f", true},
        {L"half\xDC00", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(save_folder_part_problem(c.part) == nullptr, c.usable) << c.part.size();
}

// A data folder without a trailing slash gets one before the company, and "/data/" gets no second
// one; in both cases the path ends with a slash after the product.
TEST(SaveFolder, PathFromDataFolderCompanyAndProduct)
{
    gSave_Folder f = save_folder_for("/home/u/.local/share", L"Flumo Works", L"Flumorama", false);
    EXPECT_EQ(f.path, "/home/u/.local/share/Flumo Works/Flumorama/");
    EXPECT_TRUE(f.problem.empty());
    // Names are UTF-8 like every path; U+012F must not become "/" (0x2F).
    f = save_folder_for("/data/", L"\u012f", L"Caf\u00e9", false);
    EXPECT_EQ(f.path, "/data/\xC4\xAF/Caf\xC3\xA9/");
}

// Every failing case leaves the path empty and names the cause in the problem text. A null or
// relative data folder gives "no user data folder", and a bad company or product names which of
// the two is wrong.
TEST(SaveFolder, UnusableFoldersSayWhy)
{
    kix_test::TempFolder temp;
    kix_test::write_text_file(temp / "file", "x");
    struct Case
    {
        const char* data;
        std::wstring company;
        std::wstring product;
        const char* says;
    };
    const Case cases[] = {
        {nullptr, L"C", L"P", "no user data folder"},    {"relative/share", L"C", L"P", "no user data folder"},
        {"/data", L"..", L"P", "company name"},          {"/data", L"C", L"", "product name"},
        {"/data", L"C", L"a/../../etc", "product name"},
    };
    for (const Case& c : cases) {
        gSave_Folder f = save_folder_for(c.data, c.company, c.product, false);
        EXPECT_TRUE(f.path.empty());
        EXPECT_NE(f.problem.find(c.says), std::string::npos) << f.problem;
    }
    // The last argument asks for the folders to be made, and making them under a regular file
    // fails with "cannot be made".
    gSave_Folder blocked = save_folder_for((temp / "file").c_str(), L"C", L"P", true);
    EXPECT_TRUE(blocked.path.empty());
    EXPECT_NE(blocked.problem.find("cannot be made"), std::string::npos) << blocked.problem;
}

// Neither Company nor Product exists beforehand, so both levels are created inside the temp
// folder.
TEST(SaveFolder, MadeWithItsParentsWhenAsked)
{
    kix_test::TempFolder temp;
    gSave_Folder f = save_folder_for(temp.path.c_str(), L"Company", L"Product", true);
    ASSERT_FALSE(f.path.empty()) << f.problem;
    EXPECT_TRUE(std::filesystem::is_directory(temp / "Company/Product"));
}

}  // namespace
