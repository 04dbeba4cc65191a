// The file system: data root, folders and trees, archives and resource reads.
#include "tests/engine/platform/files_test_fixture.h"

#include "engine/SERVICE/repository_resource.h"
#include "engine/platform/hooks.h"

#include <unistd.h>

#include <cstring>
#include <optional>

namespace {

using namespace KIX;
using kix_test::DataRootTest;
namespace fs = std::filesystem;

// Counts calls to the notice hook. count_notice ignores both arguments and returns 0.
int g_notices = 0;
int count_notice(void*, void*)
{
    ++g_notices;
    return 0;
}

// Installs a counting notice hook and puts the old one and the text back.
struct NOTICE_COUNTER
{
    // The previous hook and text are captured by the member initialisers before the constructor
    // installs the counter. The destructor puts both back, even when a test leaves early.
    KS_CALLBACK* previous = g_on_notice;
    std::string previous_text = g_notice_text;
    KS_CALLBACK hook{count_notice, nullptr, nullptr};
    NOTICE_COUNTER()
    {
        g_notices = 0;
        g_on_notice = &hook;
    }
    ~NOTICE_COUNTER()
    {
        g_on_notice = previous;
        g_notice_text = previous_text;
    }
};

class FileSystemTest : public DataRootTest
{
protected:
    // Returns the entries of one folder: folders or files, filtered by an extension without its
    // dot, or "*" for all.
    std::vector<std::string> listing(const std::string& folder, bool folders, const char* ext)
    {
        std::vector<std::string> out;
        KC_FILE_SYSTEM::list_folder(folder.c_str(), out, folders, ext);
        return out;
    }
};

// The first file system on an empty working folder makes "Resources", fires one notice and leaves
// the notice text as it was. A second one on the same folder finds the root already there and
// fires nothing.
TEST(FileSystemRoot, MakesTheDataRootOnceAndMakesItCurrent)
{
    fs::path previous = fs::current_path();
    std::string work = kix_test::make_temp_folder();
    NOTICE_COUNTER notices;
    g_notice_text = "unchanged";
    {
        KC_FILE_SYSTEM first(work);
        EXPECT_EQ(first.resources_folder, work + "/Resources/");
        EXPECT_EQ(first.base_folder, work + "/");
        EXPECT_EQ(fs::current_path(), fs::path(work) / "Resources");
        EXPECT_EQ(g_notices, 1);
        EXPECT_EQ(g_notice_text, "unchanged");
        KC_FILE_SYSTEM again(work);
        EXPECT_EQ(g_notices, 1) << "an existing data root fires nothing";
    }
    // A working folder where nothing can be made: the notice says so.
    std::string blocked = work + "/Resources/plain";
    // A plain file named like the working folder means nothing can be made under it. So the
    // constructor fires a second notice and sets the text.
    kix_test::write_bytes(blocked, "x");
    KC_FILE_SYSTEM broken(blocked);
    EXPECT_EQ(g_notices, 2);
    EXPECT_EQ(g_notice_text, "Cant create \"Resources\"directory");
    // Backslashes become forward slashes and a trailing slash is added.
    broken.set_resources_folder("C:\\data\\Res");
    EXPECT_EQ(broken.resources_folder, "C:/data/Res/") << "pack names are appended to it";
    // The constructor changed the current folder, so it is put back before the folder is removed.
    fs::current_path(previous);
    fs::remove_all(work);
}

TEST_F(FileSystemTest, CreatePathMakesEveryMissingFolder)
{
    // Relative paths resolve against the data root, which the fixture made current. Every missing
    // level is made, and an existing path still counts as success.
    EXPECT_TRUE(KC_FILE_SYSTEM::create_path("a/b/c"));
    EXPECT_TRUE(fs::is_directory(data + "a/b/c"));
    EXPECT_TRUE(KC_FILE_SYSTEM::create_path("a/b/c")) << "an existing path";
    EXPECT_TRUE(KC_FILE_SYSTEM::create_path((data + "x\\y\\").c_str())) << "backslashes";
    EXPECT_TRUE(fs::is_directory(data + "x/y"));
    put("file", "1");
    // A file standing where a folder is needed makes the call fail.
    EXPECT_FALSE(KC_FILE_SYSTEM::create_path("file/sub"));
    EXPECT_EQ(KC_FILE_SYSTEM::path_kind("file"), PATH_FILE);
    EXPECT_EQ(KC_FILE_SYSTEM::path_kind("a\\b"), PATH_FOLDER);
    EXPECT_EQ(KC_FILE_SYSTEM::path_kind("nothing"), PATH_NONE);
}

TEST_F(FileSystemTest, ListFolderSeparatesFilesAndFolders)
{
    put("f/b.png", "");
    put("f/a.txt", "");
    put("f/noext", "");
    put("f/sub/inner.png", "");
    fs::create_directory(data + "f/sub2");
    // Only files come back, not the nested one, and in name order even though b.png was written
    // first. "*" also matches a name with no extension.
    EXPECT_EQ(listing(data + "f", false, "*"), (std::vector<std::string>{"a.txt", "b.png", "noext"}));
    EXPECT_EQ(listing(data + "f", true, "*"), (std::vector<std::string>{"sub", "sub2"}));
    EXPECT_EQ(listing(data + "f", false, "png"), (std::vector<std::string>{"b.png"}));
    // A missing folder gives an empty list, not an error.
    EXPECT_TRUE(listing(data + "missing", false, "*").empty());
}

TEST_F(FileSystemTest, CopyTreeCopiesFilesAndFoldersButNoLinks)
{
    std::string outside = work + "/outside";
    kix_test::write_bytes(outside + "/secret", "s");
    put("src/one", "1");
    put("src/deep/two", "22");
    // Both links point outside the data root: one at a folder, one at a file.
    fs::create_symlink(outside, data + "src/link_folder");
    fs::create_symlink(outside + "/secret", data + "src/link_file");
    put("dst/one", "old");

    // The destination comes first. read_file returns 1 when it reads all of the bytes asked for.
    EXPECT_TRUE(KC_FILE_SYSTEM::copy_tree("dst", "src"));
    std::string copied(3, '\0');
    EXPECT_EQ(files->read_file("dst/deep/two", copied.data(), 2), 1);
    EXPECT_EQ(copied.substr(0, 2), "22");
    EXPECT_EQ(fs::file_size(data + "dst/one"), 1u) << "an existing file is overwritten";
    EXPECT_FALSE(fs::exists(fs::symlink_status(data + "dst/link_folder")));
    EXPECT_FALSE(fs::exists(fs::symlink_status(data + "dst/link_file")));

    // The copy fails for a missing source, for a source that is itself a link and for a
    // destination inside the source.
    EXPECT_FALSE(KC_FILE_SYSTEM::copy_tree("dst2", "missing"));
    EXPECT_FALSE(KC_FILE_SYSTEM::copy_tree("dst3", "src/link_folder")) << "a linked source";
    EXPECT_FALSE(KC_FILE_SYSTEM::copy_tree("src/deep/again", "src")) << "into itself";
}

TEST_F(FileSystemTest, DeleteTreeRemovesLinksNeverTheirTargets)
{
    std::string outside = work + "/outside";
    kix_test::write_bytes(outside + "/keep", "k");
    put("tree/a/b/file", "x");
    put("tree/top", "y");
    fs::create_symlink(outside, data + "tree/a/link");

    // Links inside the tree are removed without being followed, so the folder they point at keeps
    // its file. A second call on the gone tree, or a null name, fails.
    EXPECT_TRUE(KC_FILE_SYSTEM::delete_tree("tree"));
    EXPECT_FALSE(fs::exists(data + "tree"));
    EXPECT_TRUE(fs::exists(outside + "/keep"));
    EXPECT_FALSE(KC_FILE_SYSTEM::delete_tree("tree"));
    EXPECT_FALSE(KC_FILE_SYSTEM::delete_tree(nullptr));
}

TEST_F(FileSystemTest, WholeFileWritesReportShortWrites)
{
    // Whole-file writes return 1, or -1 for null data or a write cut short. Reads return -1 when
    // the file holds fewer bytes than asked.
    EXPECT_EQ(files->write_file("w.bin", "abc", 3), 1);
    char back[4] = {};
    EXPECT_EQ(files->read_file("w.bin", back, 3), 1);
    EXPECT_STREQ(back, "abc");
    EXPECT_EQ(files->read_file("w.bin", back, 4), -1) << "fewer bytes than asked";
    EXPECT_EQ(files->write_file("w.bin", nullptr, 3), -1);
    // Runs only where the device exists.
    if (fs::exists("/dev/full")) {
        EXPECT_EQ(files->write_file("/dev/full", "abc", 3), -1) << "a full device";
    }

    // The destination comes first, and an existing destination makes the move fail, leaving both
    // files in place.
    EXPECT_TRUE(files->move_file("moved.bin", "w.bin"));
    put("other", "o");
    EXPECT_FALSE(files->move_file("other", "moved.bin")) << "never replaces a file";
    EXPECT_TRUE(fs::exists(data + "moved.bin"));
}

TEST_F(FileSystemTest, TruncateEmptiesOnlyExistingFiles)
{
    put("t/full", "content");
    // Takes a full path. A missing file fails but still gets its parent folders made, and a name
    // with no slash fails.
    EXPECT_TRUE(KC_FILE_SYSTEM::truncate_file((data + "t/full").c_str()));
    EXPECT_EQ(fs::file_size(data + "t/full"), 0u);
    EXPECT_FALSE(KC_FILE_SYSTEM::truncate_file((data + "new/dir/missing").c_str()));
    EXPECT_TRUE(fs::is_directory(data + "new/dir"));
    EXPECT_FALSE(KC_FILE_SYSTEM::truncate_file("noslash"));
}

TEST_F(FileSystemTest, MagicAndArchiveListing)
{
    // The zip holds a folder entry "b/", which the listing keeps. Only the zip yields entries.
    put_zip("pack.zip", {{"a/x.png", "1"}, {"b/", ""}, {"top.xml", "2"}});
    put("image.png", std::string("\x89PNG\r\n\x1a\n", 8));
    put("old.rar", "Rar!\x1a\x07");
    put("empty", "");
    struct CASE
    {
        const char* name;
        int magic;
        size_t entries;
    };
    // An empty file gives magic 0, and a missing one gives -1.
    const CASE cases[] = {{"pack.zip", ARCHIVE_MAGIC_ZIP, 3},
                          {"image.png", ARCHIVE_MAGIC_PNG, 0},
                          {"old.rar", ARCHIVE_MAGIC_RAR, 0},
                          {"empty", 0, 0},
                          {"missing", -1, 0}};
    for (const CASE& c : cases) {
        std::vector<std::string> entries;
        KC_FILE_SYSTEM::list_archive(c.name, entries);
        EXPECT_EQ(KC_FILE_SYSTEM::file_magic(c.name), c.magic) << c.name;
        EXPECT_EQ(entries.size(), c.entries) << c.name;
    }
    std::vector<std::string> entries;
    KC_FILE_SYSTEM::list_archive("pack.zip", entries);
    EXPECT_EQ(entries, (std::vector<std::string>{"a/x.png", "b/", "top.xml"}));
}

TEST_F(FileSystemTest, ReadResourceFromFolderAndZipPacks)
{
    put("folder/file.txt", "hello");
    put("folder/empty", "");
    put("root.txt", "r");
    put_zip("arch", {{"dir/entry.xml", "<a/>"}, {"empty", ""}});
    put_zip("locked", {{"Config/config.xml", "<config/>"}}, "test-password");
    put("damaged", std::string("PK\x03\x04", 4) + std::string(60, '\x7f'));

    struct CASE
    {
        const char* pack;
        const char* entry;
        const char* password;
        int result;
        const char* bytes;  // expected data when OK
        int size;
    };
    // Every read ends with a zero byte, since memcmp checks strlen + 1 bytes. Only folder packs
    // count that byte in size: "hello" gives 6 and an empty file 1, while the zip's "<a/>" gives 4
    // and its empty entry 0. An empty pack name reads from the data root. Zip entries match only
    // by their full stored name, so "entry.xml" without "dir/" is not found. A missing or damaged
    // pack fails outright.
    const CASE cases[] = {
        {"folder", "file.txt", "", RES_LOAD_OK, "hello", 6},
        {"folder", "empty", "", RES_LOAD_OK, "", 1},
        {"", "root.txt", "", RES_LOAD_OK, "r", 2},
        {"folder", "missing", "", RES_LOAD_NOT_FOUND, nullptr, 0},
        {"arch", "dir/entry.xml", "", RES_LOAD_OK, "<a/>", 4},
        {"arch", "empty", "", RES_LOAD_OK, "", 0},
        {"arch", "entry.xml", "", RES_LOAD_NOT_FOUND, nullptr, 0},
        {"locked", "Config/config.xml", "test-password", RES_LOAD_OK, "<config/>", 9},
        {"nopack", "x", "", RES_LOAD_FAILED, nullptr, 0},
        {"damaged", "x", "", RES_LOAD_FAILED, nullptr, 0},
    };
    for (const CASE& c : cases) {
        KS_RESOURCE record;
        record.pack_name = c.pack;
        record.entry_name = c.entry;
        record.password = c.password;
        EXPECT_EQ(files->read_resource(&record), c.result) << c.pack << " " << c.entry;
        if (c.result == RES_LOAD_OK) {
            EXPECT_EQ(record.type, RES_BYTES);
            EXPECT_EQ(record.size, c.size) << c.entry;
            ASSERT_NE(record.data, nullptr);
            EXPECT_EQ(std::memcmp(record.data, c.bytes, std::strlen(c.bytes) + 1), 0);
            // Freeing the bytes also resets the record's type to RES_NONE.
            KC_FILE_SYSTEM::free_resource_bytes(&record);
            EXPECT_EQ(record.type, RES_NONE);
        } else {
            EXPECT_EQ(record.data, nullptr) << "a failed read leaves the record alone";
            EXPECT_EQ(record.type, RES_NONE);
        }
    }
}

TEST_F(FileSystemTest, WrongArchivePasswordNeverPassesForTheData)
{
    // For a wrong or empty password, the read may end short or fail, but never returns data.
    // test_archive_password gives 0 for the right password and -1000 for a missing archive.
    put_zip("locked", {{"Config/config.xml", std::string(500, 'c')}}, "test-password");
    for (const char* password : {"wrong", ""}) {
        KS_RESOURCE record;
        record.pack_name = "locked";
        record.entry_name = "Config/config.xml";
        record.password = password;
        int result = files->read_resource(&record);
        EXPECT_TRUE(result == RES_LOAD_SHORT || result == RES_LOAD_FAILED) << result;
        EXPECT_EQ(record.data, nullptr);
    }
    EXPECT_EQ(KC_FILE_SYSTEM::test_archive_password("locked", "test-password"), 0);
    EXPECT_EQ(KC_FILE_SYSTEM::test_archive_password("missing", "x"), -1000);
}

TEST_F(FileSystemTest, NamesFromDataNeverLeaveTheDataRoot)
{
    kix_test::write_bytes(work + "/outside/secret", "s");
    // data + "../" is the working folder, so this pack lies outside the data root.
    put_zip("../outside.zip", {{"secret", "s"}});
    put("pack/ok", "1");
    fs::create_symlink(work + "/outside/secret", data + "pack/linked");
    fs::create_symlink(work + "/outside", data + "linkpack");
    struct CASE
    {
        std::string pack;
        std::string entry;
        int result;
    };
    // Pack names that reach outside the root fail, whether they use "..", backslashes, an absolute
    // path or a link. Entry names that reach outside are reported as not found, and so is an entry
    // that is a link. Only the plain entry loads.
    const CASE cases[] = {
        {"../outside", "secret", RES_LOAD_FAILED},
        {"..\\outside", "secret", RES_LOAD_FAILED},
        {"../outside.zip", "secret", RES_LOAD_FAILED},
        {work + "/outside", "secret", RES_LOAD_FAILED},
        {"pack/../../outside", "secret", RES_LOAD_FAILED},
        {"linkpack", "secret", RES_LOAD_FAILED},
        {"pack", "../../outside/secret", RES_LOAD_NOT_FOUND},
        {"pack", "/etc/hostname", RES_LOAD_NOT_FOUND},
        {"pack", "linked", RES_LOAD_NOT_FOUND},
        {"pack", "ok", RES_LOAD_OK},
    };
    for (const CASE& c : cases) {
        KS_RESOURCE record;
        record.pack_name = c.pack;
        record.entry_name = c.entry;
        EXPECT_EQ(files->read_resource(&record), c.result) << c.pack << " " << c.entry;
        KC_FILE_SYSTEM::free_resource_bytes(&record);
    }
}

TEST(FileSystemAppData, FollowsXdgThenHome)
{
    auto keep = [](const char* name) {
        const char* value = std::getenv(name);
        return value ? std::optional<std::string>(value) : std::nullopt;
    };
    auto restore = [](const char* name, const std::optional<std::string>& value) {
        if (value)
            setenv(name, value->c_str(), 1);
        else
            unsetenv(name);
    };
    // Both variables are saved here and put back at the end, since the test sets and unsets them.
    auto xdg = keep("XDG_DATA_HOME");
    auto home = keep("HOME");

    setenv("XDG_DATA_HOME", "/data/xdg", 1);
    setenv("HOME", "/home/player", 1);
    EXPECT_STREQ(KC_FILE_SYSTEM::get_appdata_folder(), "/data/xdg");
    // Only an absolute XDG_DATA_HOME is used. Otherwise the folder is HOME + "/.local/share".
    setenv("XDG_DATA_HOME", "relative/ignored", 1);
    EXPECT_STREQ(KC_FILE_SYSTEM::get_appdata_folder(), "/home/player/.local/share");
    unsetenv("XDG_DATA_HOME");
    EXPECT_STREQ(KC_FILE_SYSTEM::get_appdata_folder(), "/home/player/.local/share");
    unsetenv("HOME");
    const char* account = KC_FILE_SYSTEM::get_appdata_folder();
    // With HOME unset, the account's home may still give a folder. The check asks that it end in
    // the 13 characters "/.local/share".
    if (account) {
        EXPECT_EQ(std::string(account).find("/.local/share"), std::string(account).size() - 13)
            << "the account's home stands in for HOME";
    }

    restore("XDG_DATA_HOME", xdg);
    restore("HOME", home);
}

}  // namespace

namespace {

TEST_F(FileSystemTest, OpenResourceFileOnlyForFolderPacks)
{
    put("folder/data.bin", "12345");
    put_zip("arch", {{"data.bin", "12345"}});
    KS_RESOURCE record;
    record.pack_name = "folder";
    record.entry_name = "data.bin";
    // Opening the file gives RES_FILE with the file's own 5 bytes and no extra byte. Closing
    // returns 0 and clears both type and data.
    ASSERT_EQ(files->open_resource_file(&record), RES_LOAD_OK);
    EXPECT_EQ(record.type, RES_FILE);
    EXPECT_EQ(record.size, 5);
    EXPECT_EQ(KC_FILE_SYSTEM::close_resource_file(&record), 0);
    EXPECT_EQ(record.type, RES_NONE);
    EXPECT_EQ(record.data, nullptr);

    KS_RESOURCE entry;
    entry.pack_name = "arch";
    entry.entry_name = "data.bin";
    // An entry inside a zip has no file to open. An entry name that leaves the pack is reported as
    // not found.
    EXPECT_EQ(files->open_resource_file(&entry), RES_LOAD_FAILED) << "no file of its own";
    entry.pack_name = "folder";
    entry.entry_name = "../../escape";
    EXPECT_EQ(files->open_resource_file(&entry), RES_LOAD_NOT_FOUND);
}

}  // namespace
