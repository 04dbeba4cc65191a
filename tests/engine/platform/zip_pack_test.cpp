// Zip packs made by other tools, with forged sizes, replaced while indexed,
// and damaged a few hundred ways.
#include "engine/SERVICE/repository_resource.h"
#include "tests/engine/platform/files_test_fixture.h"
#include "tests/support/mutation.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>

using namespace KIX;
using kix_test::DataRootTest;
namespace fs = std::filesystem;

namespace {

// The fixture adds a reader and a file loader on top of DataRootTest's data folder and its put and
// put_zip helpers.
class ZipPackTest : public DataRootTest
{
protected:
    // Reads one entry; the bytes (without the trailing 0) when it read.
    int read(const std::string& pack, const std::string& entry, std::string* bytes = nullptr,
             const std::string& password = "")
    {
        KS_RESOURCE record;
        record.pack_name = pack;
        record.entry_name = entry;
        record.password = password;
        int result = files->read_resource(&record);
        if (result == RES_LOAD_OK) {
            // A successful read carries one extra zero byte just past size; every read checks it.
            EXPECT_EQ(static_cast<const unsigned char*>(record.data)[record.size], 0);
            if (bytes)
                bytes->assign(static_cast<const char*>(record.data), static_cast<size_t>(record.size));
            // The buffer is released through KC_FILE_SYSTEM, the side that allocated it.
            KC_FILE_SYSTEM::free_resource_bytes(&record);
        } else {
            // A failed read must leave data null, so a caller never has anything to free.
            EXPECT_EQ(record.data, nullptr) << "a failed read holds nothing";
        }
        return result;
    }

    std::string file_bytes(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
};

// Writes value as four little-endian bytes, the byte order zip header fields use.
void put32(std::string& bytes, size_t at, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

// Sets every declared uncompressed size (local headers and directory) of a
// small archive to `size`.
void forge_uncompressed_sizes(std::string& zip, uint32_t size)
{
    // Every byte offset is tried as a signature. The local header keeps the uncompressed size at
    // offset 22 and the central directory at 24; stopping 46 bytes before the end keeps both
    // writes inside the string.
    for (size_t at = 0; at + 46 <= zip.size(); ++at) {
        if (zip.compare(at, 4, "PK\x03\x04", 4) == 0)
            put32(zip, at + 22, size);
        else if (zip.compare(at, 4, "PK\x01\x02", 4) == 0)
            put32(zip, at + 24, size);
    }
}

TEST_F(ZipPackTest, Zip64PackFromAnotherToolReads)
{
    // Made with "zip -fz": sizes in the zip64 field, placeholders elsewhere.
    put("zip64.zip", file_bytes(std::string(KIX_TEST_SOURCE_DIR) + "/fixtures/zip64_pack.zip"));
    std::vector<std::string> names;
    KC_FILE_SYSTEM::list_archive("zip64.zip", names);
    // The entries come back in archive order.
    EXPECT_EQ(names, (std::vector<std::string>{"note.txt", "numbers.txt"}));

    std::string numbers;
    // The expected text is "1 2 ... 300 ", with a trailing space.
    for (int i = 1; i <= 300; ++i)
        numbers += std::to_string(i) + " ";
    std::string bytes;
    ASSERT_EQ(read("zip64.zip", "note.txt", &bytes), RES_LOAD_OK);
    EXPECT_EQ(bytes, "stored by another tool\n");
    ASSERT_EQ(read("zip64.zip", "numbers.txt", &bytes), RES_LOAD_OK);
    EXPECT_EQ(bytes, numbers);
}

TEST_F(ZipPackTest, DeclaredSizesTheArchiveCannotHoldAreRefused)
{
    // A few hundred bytes whose entries claim 2 GB: refused before any
    // allocation (it used to zero-fill 2 GB per read), with and without
    // the password.
    put_zip("locked.zip", {{"big", std::string(200, 'b')}}, "test-password");
    put_zip("plain.zip", {{"big", std::string(200, 'b')}});
    for (const char* name : {"locked.zip", "plain.zip"}) {
        std::string zip = file_bytes(data + name);
        // Staying under 400 bytes keeps the forged size, just under 2^31, far beyond anything the
        // file holds.
        ASSERT_LT(zip.size(), 400u);
        forge_uncompressed_sizes(zip, 0x7FFFFFF0u);
        put(name, zip);
        // The same pack is read both with and without the password; both must fail.
        EXPECT_EQ(read(name, "big", nullptr, "test-password"), RES_LOAD_FAILED) << name;
        EXPECT_EQ(read(name, "big"), RES_LOAD_FAILED) << name;
    }

    // Data that inflates past its declared size stops there and fails.
    put_zip("long.zip", {{"text", std::string(5000, 'x')}});
    std::string zip = file_bytes(data + "long.zip");
    // The entry declares 100 bytes but inflates to 5000.
    forge_uncompressed_sizes(zip, 100);
    put("long.zip", zip);
    // Any result other than RES_LOAD_OK passes here.
    EXPECT_NE(read("long.zip", "text"), RES_LOAD_OK);
}

TEST_F(ZipPackTest, AReplacedPackIsIndexedAgain)
{
    put_zip("pack.zip", {{"a", "first"}, {"b", "bee"}});
    std::string bytes;
    ASSERT_EQ(read("pack.zip", "a", &bytes), RES_LOAD_OK);
    EXPECT_EQ(bytes, "first");
    // Written elsewhere and renamed over it, as an update would.
    put_zip("new.zip", {{"c", "sea"}, {"a", "second, longer"}});
    // The path stays the same but the file is new, so the pack must be indexed again: a is read
    // with its new contents, and b, which only the old pack had, is not found.
    fs::rename(data + "new.zip", data + "pack.zip");
    ASSERT_EQ(read("pack.zip", "a", &bytes), RES_LOAD_OK);
    EXPECT_EQ(bytes, "second, longer");
    EXPECT_EQ(read("pack.zip", "b"), RES_LOAD_NOT_FOUND);
    fs::remove(data + "pack.zip");
    // A pack that no longer exists gives RES_LOAD_FAILED, not RES_LOAD_NOT_FOUND.
    EXPECT_EQ(read("pack.zip", "a"), RES_LOAD_FAILED);
}

TEST_F(ZipPackTest, ManyPacksAndEntriesReadInAnyOrder)
{
    std::vector<packzip::ZIP_ENTRY> entries;
    for (int i = 0; i < 300; ++i)
        entries.push_back({"d/e" + std::to_string(i), std::string(static_cast<size_t>(i), 'a' + i % 26)});
    for (int p = 0; p < 20; ++p)
        put_zip("p" + std::to_string(p) + ".zip", entries, p % 2 ? "test-password" : "");
    std::string bytes;
    // Entries run backwards in steps of 7 (299 down to 5) and packs in steps of 3 (0 to 18), an
    // order unlike the order they were written in.
    for (int i = 299; i >= 0; i -= 7)
        for (int p = 0; p < 20; p += 3) {
            ASSERT_EQ(
                read("p" + std::to_string(p) + ".zip", "d/e" + std::to_string(i), &bytes, p % 2 ? "test-password" : ""),
                RES_LOAD_OK);
            EXPECT_EQ(bytes, entries[static_cast<size_t>(i)].bytes);
        }
}

TEST_F(ZipPackTest, DamagedPacksNeverCrashNorPassForTheirData)
{
    const std::vector<packzip::ZIP_ENTRY> entries = {
        {"readme.txt", "plain text stored as it is"},
        {"xml/level.xml", "<level w=\"10\" h=\"8\">" + std::string(300, 'c') + "</level>"},
        {"empty", ""},
    };
    struct BASE
    {
        const char* name;
        const char* password;
        int level;
    };
    // The bases are level 0 (stored), level 9 and a password-protected level 6 pack.
    const BASE bases[] = {{"stored.zip", "", 0}, {"deflated.zip", "", 9}, {"locked.zip", "test-password", 6}};
    int mutant_number = 0;
    for (const BASE& base : bases) {
        fs::create_directories(data);
        ASSERT_TRUE(packzip::write_zip(data + base.name, entries, base.password, base.level));
        const std::string original = file_bytes(data + base.name);
        // The seed depends on mutant_number, so each base gets its own reproducible set of
        // mutants.
        for (const kix_test::MUTANT& mutant : kix_test::make_mutants(original, 1100u + mutant_number)) {
            // A new name for each: the index of a file is kept while it stays the same file.
            const std::string name = "m" + std::to_string(mutant_number++) + ".zip";
            put(name, mutant.bytes);
            std::vector<std::string> names;
            // The listing is not checked; the call only runs directory parsing over the damaged
            // bytes.
            KC_FILE_SYSTEM::list_archive(name.c_str(), names);
            for (const packzip::ZIP_ENTRY& entry : entries) {
                std::string bytes;
                int result = read(name, entry.name, &bytes, base.password);
                // A damaged pack may still read, but then the bytes must be exact; otherwise only
                // the three failure codes are accepted.
                if (result == RES_LOAD_OK)
                    EXPECT_EQ(bytes, entry.bytes) << base.name << " " << mutant.what;
                else
                    EXPECT_TRUE(result == RES_LOAD_FAILED || result == RES_LOAD_NOT_FOUND || result == RES_LOAD_SHORT)
                        << result;
            }
            // Each mutant is removed after its reads so the data folder does not fill up.
            fs::remove(data + name);
        }
    }
}

}  // namespace
