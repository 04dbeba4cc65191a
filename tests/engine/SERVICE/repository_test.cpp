// The resource repository: packs, the name rules, use counts, collection and
// pack removal, on a temporary data root.
#include "tests/engine/platform/files_test_fixture.h"

#include "engine/SERVICE/repository.h"
#include "engine/platform/hooks.h"

#include <pugixml.hpp>

#include <cstring>

namespace {

using namespace KIX;

// The test's own archive password (the game's comes from its build setting).
const char* const PACK_PASSWORD = "repository-test-secret";

// A data root with loose files and three archives, and four packs registered in a fixed order: the
// root (""), "xml", "other", then the password archive "xml/Config". The order matters: a bare
// name is looked up in the root's files first and then in the packs as registered, so "fonts.xml"
// resolves to "xml" rather than "other".
class RepositoryTest : public kix_test::DataRootTest
{
protected:
    void SetUp() override
    {
        DataRootTest::SetUp();
        // "xml/root.xml" repeats a root key so a bare "root.xml" shows the root winning;
        // "broken.xml" is malformed XML and "data.bin" is neither XML nor sound, both kept for the
        // failure cases.
        put("root.xml", "<root/>");
        put("xml/fonts.xml", "<fonts/>");
        put("xml/root.xml", "<shadowed/>");
        put("xml/broken.xml", "<open>");
        put("xml/data.bin", "bytes");
        put("other/fonts.xml", "<second/>");
        // This archive lies inside the "xml" folder and has no ".zip" suffix; its entry keeps its
        // folder, giving the key "Config/config.xml".
        put_zip("xml/Config", {{"Config/config.xml", "<config speed=\"3\"/>"}}, PACK_PASSWORD);
        // The two archives hold the same two files so the password test can compare how each one
        // keys its entries.
        put_zip("shared.zip", {{"a/x.png", "first"}, {"b/x.png", "second"}});
        put_zip("locked.zip", {{"a/x.png", "first"}, {"b/x.png", "second"}}, PACK_PASSWORD);
        // Folders are accepted with a null password and with an empty one alike.
        ASSERT_EQ(repo.add_pack("", nullptr), PACK_ADDED);
        ASSERT_EQ(repo.add_pack("xml", ""), PACK_ADDED);
        ASSERT_EQ(repo.add_pack("other", nullptr), PACK_ADDED);
        ASSERT_EQ(repo.add_pack("xml/Config", PACK_PASSWORD), PACK_ADDED);
    }

    // Gives "(null)" for a failed getter, so the comparison fails with a readable value instead of
    // dereferencing null.
    std::string root_name(const pugi::xml_document* document)
    {
        return document ? document->document_element().name() : "(null)";
    }

    KC_REPOSITORY repo;
};

// A name is "pack entry", split at its one blank; without a blank the entry key is searched across
// the root and then the packs.
TEST_F(RepositoryTest, NamesFollowThePackBlankEntryRule)
{
    struct CASE
    {
        const char* name;
        const char* pack;  // expected record's pack, or null for none
        const char* entry;
    };
    const CASE cases[] = {
        {"xml fonts.xml", "xml", "fonts.xml"},
        {"fonts.xml", "xml", "fonts.xml"},  // first registered pack holding the key
        {"other fonts.xml", "other", "fonts.xml"},
        {"root.xml", "", "root.xml"},  // the root's files come first
        {"xml root.xml", "xml", "root.xml"},
        {"xml/Config Config/config.xml", "xml/Config", "Config/config.xml"},
        {"nopack fonts.xml", nullptr, nullptr},     // looked up whole, blank included
        {"xml fonts.xml extra", nullptr, nullptr},  // two blanks
        {"xml  fonts.xml", nullptr, nullptr},
        {"xml ", nullptr, nullptr},
        {"xml missing.xml", nullptr, nullptr},
        {"Fonts.xml", nullptr, nullptr},      // case-sensitive
        {"xml/fonts.xml", nullptr, nullptr},  // a bare key, never a path
    };
    // A case with a null pack expects the lookup to fail.
    for (const CASE& c : cases) {
        KS_RESOURCE* record = repo.find(c.name);
        if (!c.pack) {
            EXPECT_EQ(record, nullptr) << c.name;
            continue;
        }
        ASSERT_NE(record, nullptr) << c.name;
        EXPECT_EQ(record->pack_name, c.pack) << c.name;
        EXPECT_EQ(record->entry_name, c.entry) << c.name;
    }
    EXPECT_EQ(repo.find(nullptr), nullptr);
}

// An archive added without a password lists entries by their file name, while the password archive
// keeps full paths.
TEST_F(RepositoryTest, PasswordPackIsKeyedByFullPathAndReadable)
{
    ASSERT_EQ(repo.add_pack("shared.zip", nullptr), PACK_ADDED);
    ASSERT_EQ(repo.add_pack("locked.zip", PACK_PASSWORD), PACK_ADDED);
    KS_PACK* shared = repo.find_pack("shared.zip");
    ASSERT_NE(shared, nullptr);
    // Both "a/x.png" and "b/x.png" reduce to the key "x.png"; one entry remains and it reads as
    // the first file's bytes.
    EXPECT_EQ(shared->entries.size(), 1u);
    EXPECT_STREQ(static_cast<const char*>(repo.get_raw("shared.zip x.png")), "first");

    KS_PACK* locked = repo.find_pack("locked.zip");
    ASSERT_NE(locked, nullptr);
    EXPECT_NE(locked->find("a/x.png"), nullptr);
    EXPECT_NE(locked->find("b/x.png"), nullptr);
    EXPECT_STREQ(static_cast<const char*>(repo.get_raw("locked.zip b/x.png")), "second");

    // The pack name itself holds a slash; only the blank separates it from the entry.
    pugi::xml_document* config = repo.get_xml("xml/Config Config/config.xml");
    ASSERT_NE(config, nullptr);
    EXPECT_EQ(config->child("config").attribute("speed").as_int(), 3);
}

TEST_F(RepositoryTest, AddPackResults)
{
    // The folder exists but yields no entries, so it is refused like a missing one.
    put("empty_folder/sub/x", "");  // a folder holding only a subfolder lists nothing
    put("notzip", "plain text");
    struct CASE
    {
        const char* name;
        int result;
    };
    // Names that leave the data root ("../", "xml/../../") or are absolute fail, as do
    // non-archives and null; a pack already added gives PACK_PRESENT.
    const CASE cases[] = {
        {"xml", PACK_PRESENT},   {"missing", PACK_FAILED}, {"empty_folder", PACK_FAILED},
        {"notzip", PACK_FAILED}, {"../", PACK_FAILED},     {"xml/../../", PACK_FAILED},
        {"/etc", PACK_FAILED},   {nullptr, PACK_FAILED},   {"", PACK_ADDED},  // the root's files may be listed again
    };
    for (const CASE& c : cases)
        EXPECT_EQ(repo.add_pack(c.name, nullptr), c.result) << (c.name ? c.name : "(null)");
    // The root is not among the packs (its files sit in root_entries), and no case added a named
    // pack, so the three named packs from SetUp remain.
    EXPECT_EQ(repo.packs.size(), 3u);
}

TEST_F(RepositoryTest, UseCountsKeepLoadedResourcesUntilCollected)
{
    pugi::xml_document* first = repo.get_xml("xml fonts.xml");
    ASSERT_NE(first, nullptr);
    // The qualified and bare names reach one record, so the second getter raises its use count
    // instead of loading again.
    EXPECT_EQ(repo.get_xml("fonts.xml"), first) << "the same record, one more use";
    KS_RESOURCE* record = repo.find("xml fonts.xml");
    EXPECT_EQ(record->use_count, 2);

    repo.release_xml(first);
    EXPECT_EQ(record->use_count, 1);
    // Collection returns how many records it unloaded; a record with any use left stays loaded.
    EXPECT_EQ(repo.collect_garbage(), 0);
    EXPECT_TRUE(record->loaded);

    repo.release_named("xml fonts.xml");
    EXPECT_EQ(repo.collect_garbage(), 1);
    EXPECT_FALSE(record->loaded);
    EXPECT_EQ(record->data, nullptr);

    // Collection dropped the data, so the new file content is what the getter reads.
    put("xml/fonts.xml", "<reread/>");  // the next getter reads the file again
    EXPECT_EQ(root_name(repo.get_xml("xml fonts.xml")), "reread");

    // A stray release of a record nobody holds is ignored, so it cannot make
    // a later use collectable while handed out.
    repo.release_named("root.xml");
    EXPECT_EQ(repo.find("root.xml")->use_count, 0);
    // This use takes the count from 0 to 1, so the collection that follows unloads nothing.
    repo.get_raw("root.xml");
    EXPECT_EQ(repo.collect_garbage(), 0);
}

// Removing a pack that has loaded records returns 1 but only marks it; the pack stays until
// collection drops its last use.
TEST_F(RepositoryTest, RemovedPackLivesUntilItsLastUseIsCollected)
{
    void* bytes = repo.get_raw("other fonts.xml");
    ASSERT_NE(bytes, nullptr);
    EXPECT_EQ(repo.remove_pack("other"), 1);
    EXPECT_NE(repo.find_pack("other"), nullptr);
    EXPECT_EQ(repo.get_raw("other fonts.xml"), bytes) << "still findable and readable";

    // Adding it again finds the marked pack: present, and still marked.
    EXPECT_EQ(repo.add_pack("other", nullptr), PACK_PRESENT);
    EXPECT_TRUE(repo.find_pack("other")->marked);

    // The record was handed out twice above, so two releases are needed before collection can drop
    // it.
    repo.release_named("other fonts.xml");
    EXPECT_EQ(repo.collect_garbage(), 0);
    EXPECT_NE(repo.find_pack("other"), nullptr);
    repo.release_named("other fonts.xml");
    // Unloading the last record also removes the marked pack and every record of it.
    EXPECT_EQ(repo.collect_garbage(), 1);
    EXPECT_EQ(repo.find_pack("other"), nullptr);
    EXPECT_EQ(repo.find("other fonts.xml"), nullptr);
    EXPECT_EQ(repo.get_raw("other fonts.xml"), nullptr);

    // Nothing loaded: the pack goes at once; unknown names change nothing.
    EXPECT_EQ(repo.remove_pack("xml/Config"), 1);
    EXPECT_EQ(repo.find_pack("xml/Config"), nullptr);
    // Unknown and null names also give 1.
    EXPECT_EQ(repo.remove_pack("never"), 1);
    EXPECT_EQ(repo.remove_pack(nullptr), 1);
}

// Removing the root while one of its files is loaded returns 0 and keeps only that file's record,
// marked.
TEST_F(RepositoryTest, RemovingTheRootKeepsOnlyLoadedFiles)
{
    ASSERT_NE(repo.get_raw("root.xml"), nullptr);
    EXPECT_EQ(repo.remove_pack(""), 0);
    ASSERT_EQ(repo.root_entries.size(), 1u);
    EXPECT_TRUE(repo.root_entries.begin()->second->marked);
    repo.release_named("root.xml");
    EXPECT_EQ(repo.collect_garbage(), 1);
    EXPECT_TRUE(repo.root_entries.empty());
    // With no root files left, removal gives 1.
    EXPECT_EQ(repo.remove_pack(""), 1);
}

TEST_F(RepositoryTest, RootFilesListedAgainStayAfterTheirRemoval)
{
    ASSERT_NE(repo.get_raw("root.xml"), nullptr);
    EXPECT_EQ(repo.remove_pack(""), 0);
    // Listing the root again while a file is marked makes that record one of the root's files
    // again.
    EXPECT_EQ(repo.add_pack("", nullptr), PACK_ADDED);
    repo.release_named("root.xml");
    EXPECT_EQ(repo.collect_garbage(), 1);
    ASSERT_NE(repo.find("root.xml"), nullptr) << "listed again: still one of the root's files";
    EXPECT_STREQ(static_cast<const char*>(repo.get_raw("root.xml")), "<root/>");
}

// move_entries gives -1 in every case here; the effect shows in where the records end up.
TEST_F(RepositoryTest, MovingEntriesNeverDropsAnObjectInUse)
{
    void* in_xml = repo.get_raw("xml fonts.xml");
    void* in_other = repo.get_raw("other fonts.xml");
    ASSERT_NE(in_xml, nullptr);
    ASSERT_NE(in_other, nullptr);
    EXPECT_EQ(repo.move_entries("xml", "nowhere"), -1);
    EXPECT_EQ(repo.move_entries("nowhere", "other"), -1);
    EXPECT_EQ(repo.find_pack("other")->entries.size(), 1u) << "nothing moves without both packs";

    // Both loaded under one key: the moving record stays in its pack.
    EXPECT_EQ(repo.move_entries("xml", "other"), -1);
    ASSERT_NE(repo.find("other fonts.xml"), nullptr);
    EXPECT_EQ(repo.find_by_object(in_other), repo.find("other fonts.xml"));
    EXPECT_EQ(repo.find_by_object(in_xml), repo.find("xml fonts.xml"));

    // Into the root's files, which have no such key: it moves, still loaded.
    EXPECT_EQ(repo.move_entries("", "other"), -1);
    EXPECT_TRUE(repo.find_pack("other")->entries.empty());
    // Bare "fonts.xml" now resolves to the moved record in the root, still holding the loaded
    // bytes.
    EXPECT_EQ(repo.find("fonts.xml")->data, in_other) << "the root's files come first";
    repo.release_named("fonts.xml");
    EXPECT_EQ(repo.collect_garbage(), 1);
}

// A failed load leaves the record listed but unloaded and with no use counted.
TEST_F(RepositoryTest, FailuresGiveNullAndKeepRecordsUnloaded)
{
    EXPECT_EQ(repo.get_xml("xml broken.xml"), nullptr);
    KS_RESOURCE* broken = repo.find("xml broken.xml");
    EXPECT_FALSE(broken->loaded);
    EXPECT_EQ(broken->data, nullptr);
    EXPECT_EQ(broken->use_count, 0);

    EXPECT_EQ(repo.get_xml("missing.xml"), nullptr);
    EXPECT_EQ(repo.get_sound("xml data.bin", 1, 0), nullptr) << "no sound device, no sound";
    EXPECT_FALSE(repo.find("xml data.bin")->loaded);

    // A listed file that went away: the raw getter says so.
    g_notice_text.clear();
    std::remove((data + "xml/data.bin").c_str());
    EXPECT_EQ(repo.get_raw("xml data.bin"), nullptr);
    EXPECT_EQ(g_notice_text, "Cant load res ");

    // One record holds one form: the same name as another kind is refused.
    ASSERT_NE(repo.get_raw("xml fonts.xml"), nullptr);
    // The record holds raw bytes, so asking for it as XML is refused and its count stays at the
    // one raw use.
    EXPECT_EQ(repo.get_xml("xml fonts.xml"), nullptr);
    EXPECT_EQ(repo.find("xml fonts.xml")->use_count, 1);
}

// find_by_object matches loaded data against records; null and unknown pointers find nothing.
TEST_F(RepositoryTest, FindByObjectSearchesRootThenPacks)
{
    void* bytes = repo.get_raw("xml root.xml");
    EXPECT_EQ(repo.find_by_object(bytes), repo.find("xml root.xml"));
    EXPECT_EQ(repo.find_by_object(nullptr), nullptr);
    int other = 0;
    EXPECT_EQ(repo.find_by_object(&other), nullptr);
    // release_texture gives 0 for an object no record holds, while release_texture_named gives 1
    // for any name that finds a record, even one loaded as raw bytes.
    EXPECT_EQ(repo.release_texture(&other), 0);
    EXPECT_EQ(repo.release_texture_named("xml root.xml"), 1);
    EXPECT_EQ(repo.release_texture_named("xml nothing"), 0);
}

}  // namespace
