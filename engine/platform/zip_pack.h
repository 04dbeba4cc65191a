// Reading zip packs through minizip (unzip) over zlib.
//
// KC_ZIP_PACK is one open archive whose directory was indexed once when it
// opened, so reading any entry costs one lookup and one seek however many
// entries the pack holds. Entries are read raw through minizip and then
// deciphered (zip_pack_cipher.h, because the system's minizip has no working
// decryption), inflated and checked here; the declared sizes are checked
// against the archive's own size before anything is allocated, inflating
// stops at the declared size, and zip64 entries (whose sizes the system's
// minizip leaves as placeholders) are read from their zip64 field.
// Depends on minizip and zlib. Does not write archives (tools/packzip does),
// and never logs or shows a password.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace KIX {

class KC_ZIP_PACK
{
public:
    // Opens and indexes the archive; null when it does not open or has no
    // entries. A directory damaged part-way keeps the entries before it.
    static std::unique_ptr<KC_ZIP_PACK> open(const std::string& path);
    ~KC_ZIP_PACK();
    KC_ZIP_PACK(const KC_ZIP_PACK&) = delete;
    KC_ZIP_PACK& operator=(const KC_ZIP_PACK&) = delete;

    // False once the file at the path is no longer the one indexed
    // (replaced, grown, touched): the caller opens it again.
    bool is_current() const;

    // Reads the entry named exactly `entry` into a new buffer of its size + 1
    // bytes (a 0 byte follows the data; free it with resource_bytes_free).
    // Tries the password first when there is one and the entry is
    // enciphered, then the bytes as stored. Returns RES_LOAD_OK,
    // RES_LOAD_FAILED (damaged directory, declared sizes the archive cannot
    // hold, or data failing its check), RES_LOAD_NOT_FOUND or RES_LOAD_SHORT.
    int read(const std::string& entry, const std::string& password, unsigned char** bytes, int* size);

    size_t entry_count() const { return m_entries.size(); }

private:
    struct ENTRY
    {
        uint64_t directory_offset = 0;  // where minizip finds it again
        uint64_t entry_number = 0;
        uint64_t compressed = 0;
        uint64_t uncompressed = 0;
        unsigned long crc = 0;
        unsigned long flag = 0;
        unsigned long dos_date = 0;
        int method = 0;
    };
    struct STAMP
    {
        uint64_t device = 0, inode = 0, size = 0;
        int64_t modified_ns = 0;
        bool operator==(const STAMP&) const = default;
    };

    KC_ZIP_PACK() = default;
    static bool stamp_of(const std::string& path, STAMP& stamp);
    bool raw_bytes(const ENTRY& entry, std::vector<unsigned char>& raw);

    void* m_file = nullptr;  // minizip's unzFile
    std::string m_path;
    STAMP m_stamp;
    bool m_damaged = false;  // the directory ended early
    std::unordered_map<std::string, ENTRY> m_entries;
};

// Appends every entry name in directory order, folder entries (ending in
// "/") included. Appends nothing when the archive cannot be opened or has
// no entries.
void zip_list_entries(const std::string& path, std::vector<std::string>& out);

// Tries the password on the second entry (or the only one): 0 when it opens
// the entry, -106 when the entry's check rejects it; -1000 when the archive
// does not open, -49 when it has no entries.
int zip_test_password(const std::string& path, const char* password);

}  // namespace KIX
