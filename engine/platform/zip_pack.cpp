// Reading zip packs through minizip.
#include "engine/platform/zip_pack.h"

#include "engine/platform/file_system.h"
#include "engine/platform/resource_record.h"
#include "engine/platform/zip_pack_cipher.h"

#include <minizip/unzip.h>
#include <sys/stat.h>
#include <zlib.h>

#include <algorithm>
#include <climits>

namespace KIX {

namespace {

// What zip_test_password gives for a password the entry's check rejects.
constexpr int ZIP_WRONG_PASSWORD = -106;
// The size fields' value that sends a reader to the zip64 field.
constexpr uint64_t ZIP64_PLACEHOLDER = 0xFFFFFFFFu;
constexpr unsigned ZIP64_FIELD_ID = 0x0001;
// Deflate never expands data more than about 1032 to 1.
constexpr uint64_t DEFLATE_MAX_RATIO = 1032;

// Closes the archive on every way out.
struct ZIP_HANDLE
{
    unzFile file;
    explicit ZIP_HANDLE(const std::string& path) : file(unzOpen64(path.c_str())) {}
    ~ZIP_HANDLE()
    {
        if (file)
            unzClose(file);
    }
    ZIP_HANDLE(const ZIP_HANDLE&) = delete;
    ZIP_HANDLE& operator=(const ZIP_HANDLE&) = delete;
};

uint64_t little_endian(const unsigned char* bytes, int count)
{
    uint64_t value = 0;
    for (int i = count - 1; i >= 0; --i)
        value = value << 8 | bytes[i];
    return value;
}

// Replaces size placeholders with the values of the zip64 field, which
// holds one 8-byte value for each placeholder, uncompressed size first.
void apply_zip64_field(const std::vector<unsigned char>& extra, unz_file_info64& info)
{
    size_t at = 0;
    while (at + 4 <= extra.size()) {
        unsigned id = static_cast<unsigned>(little_endian(&extra[at], 2));
        size_t length = static_cast<size_t>(little_endian(&extra[at + 2], 2));
        at += 4;
        if (length > extra.size() - at)
            return;
        if (id == ZIP64_FIELD_ID) {
            size_t field = at;
            if (info.uncompressed_size == ZIP64_PLACEHOLDER && field + 8 <= at + length) {
                info.uncompressed_size = little_endian(&extra[field], 8);
                field += 8;
            }
            if (info.compressed_size == ZIP64_PLACEHOLDER && field + 8 <= at + length)
                info.compressed_size = little_endian(&extra[field], 8);
            return;
        }
        at += length;
    }
}

// The current entry's name and sizes (zip64 sizes resolved); false when the
// directory is damaged.
bool current_entry(unzFile file, std::string& name, unz_file_info64& info)
{
    if (unzGetCurrentFileInfo64(file, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK)
        return false;
    name.assign(info.size_filename, '\0');
    std::vector<unsigned char> extra(info.size_file_extra);
    if (unzGetCurrentFileInfo64(file, &info, name.data(), static_cast<uLong>(name.size()), extra.data(),
                                static_cast<uLong>(extra.size()), nullptr, 0) != UNZ_OK)
        return false;
    apply_zip64_field(extra, info);
    return true;
}

// Inflates (method 8) or copies (method 0) the data into a new buffer of
// expected + 1 bytes, stopping there whatever the data holds; RES_LOAD_OK
// with the buffer, RES_LOAD_SHORT when the data gives another size,
// RES_LOAD_FAILED when it fails its check.
int unpack(const unsigned char* packed, size_t count, int method, uint64_t expected, unsigned long crc,
           unsigned char** bytes, int* size)
{
    auto* buffer = resource_bytes_alloc(static_cast<size_t>(expected) + 1);
    if (!buffer)
        return RES_LOAD_FAILED;
    uint64_t produced = 0;
    bool longer = false;  // the data goes on past the declared size
    if (method == 0) {
        produced = std::min<uint64_t>(count, expected);
        longer = count > expected;
        std::copy(packed, packed + produced, buffer);
    } else if (method == Z_DEFLATED) {
        z_stream stream{};
        if (inflateInit2(&stream, -MAX_WBITS) == Z_OK) {
            stream.next_in = const_cast<Bytef*>(packed);
            stream.avail_in = static_cast<uInt>(count);
            stream.next_out = buffer;
            // One byte of room past the declared size shows data that goes on.
            stream.avail_out = static_cast<uInt>(expected + 1);
            inflate(&stream, Z_FINISH);
            produced = std::min<uint64_t>(stream.total_out, expected);
            longer = stream.total_out > expected;
            inflateEnd(&stream);
        }
    }
    if (produced != expected || longer) {
        resource_bytes_free(buffer);
        return RES_LOAD_SHORT;
    }
    if (crc32(0L, buffer, static_cast<uInt>(expected)) != crc) {
        resource_bytes_free(buffer);
        return RES_LOAD_FAILED;
    }
    buffer[expected] = 0;
    *bytes = buffer;
    *size = static_cast<int>(expected);
    return RES_LOAD_OK;
}

// Deciphers the raw bytes in place; false when the header's check byte
// rejects the password.
bool decipher(std::vector<unsigned char>& raw, unsigned long flag, unsigned long crc, unsigned long dos_date,
              const std::string& password)
{
    if (raw.size() < ZIP_CIPHER_HEADER_BYTES)
        return false;
    KC_ZIP_CIPHER cipher(password);
    cipher.decode(raw.data(), raw.size());
    // With a data descriptor the check byte is the time's high byte instead.
    unsigned check = (flag & 8) ? (dos_date >> 8) & 0xFF : (crc >> 24) & 0xFF;
    return raw[ZIP_CIPHER_HEADER_BYTES - 1] == check;
}

}  // namespace

std::unique_ptr<KC_ZIP_PACK> KC_ZIP_PACK::open(const std::string& path)
{
    std::unique_ptr<KC_ZIP_PACK> pack(new KC_ZIP_PACK());
    if (!stamp_of(path, pack->m_stamp))
        return nullptr;
    unzFile file = unzOpen64(path.c_str());
    if (!file)
        return nullptr;
    pack->m_file = file;
    pack->m_path = path;
    if (unzGoToFirstFile(file) != UNZ_OK)
        return nullptr;
    std::string name;
    unz_file_info64 info;
    do {
        unz64_file_pos where;
        if (!current_entry(file, name, info) || unzGetFilePos64(file, &where) != UNZ_OK) {
            pack->m_damaged = true;
            break;
        }
        ENTRY entry;
        entry.directory_offset = where.pos_in_zip_directory;
        entry.entry_number = where.num_of_file;
        entry.compressed = info.compressed_size;
        entry.uncompressed = info.uncompressed_size;
        entry.crc = info.crc;
        entry.flag = info.flag;
        entry.dos_date = info.dosDate;
        entry.method = static_cast<int>(info.compression_method);
        pack->m_entries.emplace(name, entry);  // the first of a name stays
    } while (unzGoToNextFile(file) == UNZ_OK);
    return pack;
}

KC_ZIP_PACK::~KC_ZIP_PACK()
{
    if (m_file)
        unzClose(static_cast<unzFile>(m_file));
}

bool KC_ZIP_PACK::stamp_of(const std::string& path, STAMP& stamp)
{
    struct stat info;
    if (stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
        return false;
    stamp.device = static_cast<uint64_t>(info.st_dev);
    stamp.inode = static_cast<uint64_t>(info.st_ino);
    stamp.size = static_cast<uint64_t>(info.st_size);
    stamp.modified_ns = static_cast<int64_t>(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
    return true;
}

bool KC_ZIP_PACK::is_current() const
{
    STAMP now;
    return stamp_of(m_path, now) && now == m_stamp;
}

bool KC_ZIP_PACK::raw_bytes(const ENTRY& entry, std::vector<unsigned char>& raw)
{
    auto file = static_cast<unzFile>(m_file);
    unz64_file_pos where{entry.directory_offset, entry.entry_number};
    int method = 0;
    int level = 0;
    if (unzGoToFilePos64(file, &where) != UNZ_OK || unzOpenCurrentFile2(file, &method, &level, 1) != UNZ_OK)
        return false;
    raw.assign(static_cast<size_t>(entry.compressed), 0);
    int got = raw.empty() ? 0 : unzReadCurrentFile(file, raw.data(), static_cast<unsigned>(raw.size()));
    unzCloseCurrentFile(file);
    return got >= 0 && static_cast<uint64_t>(got) == entry.compressed;
}

int KC_ZIP_PACK::read(const std::string& name, const std::string& password, unsigned char** bytes, int* size)
{
    auto found = m_entries.find(name);
    if (found == m_entries.end())
        return m_damaged ? RES_LOAD_FAILED : RES_LOAD_NOT_FOUND;
    const ENTRY& entry = found->second;
    // Declared sizes are believed only as far as the archive can hold them:
    // the packed bytes lie inside the file, and no method of ours makes
    // more than deflate's largest expansion of them.
    uint64_t most = entry.method == 0 ? entry.compressed : (entry.compressed + 1) * DEFLATE_MAX_RATIO;
    if (entry.compressed > m_stamp.size || entry.compressed >= static_cast<uint64_t>(INT_MAX) ||
        entry.uncompressed >= static_cast<uint64_t>(INT_MAX) || entry.uncompressed > most ||
        (entry.method != 0 && entry.method != Z_DEFLATED))
        return RES_LOAD_FAILED;

    std::vector<unsigned char> raw;
    if (!raw_bytes(entry, raw))
        return RES_LOAD_SHORT;
    bool enciphered = (entry.flag & 1) != 0;
    if (enciphered && !password.empty()) {
        std::vector<unsigned char> plain = raw;
        if (decipher(plain, entry.flag, entry.crc, entry.dos_date, password)) {
            int result = unpack(plain.data() + ZIP_CIPHER_HEADER_BYTES, plain.size() - ZIP_CIPHER_HEADER_BYTES,
                                entry.method, entry.uncompressed, entry.crc, bytes, size);
            if (result == RES_LOAD_OK)
                return result;
        }
    }
    // Without the password an enciphered entry is read as stored, which its
    // check then refuses: it never passes for the data.
    return unpack(raw.data(), raw.size(), entry.method, entry.uncompressed, entry.crc, bytes, size);
}

void zip_list_entries(const std::string& path, std::vector<std::string>& out)
{
    ZIP_HANDLE zip(path);
    if (!zip.file || unzGoToFirstFile(zip.file) != UNZ_OK)
        return;
    std::string name;
    unz_file_info64 info;
    do {
        if (!current_entry(zip.file, name, info))
            return;
        out.push_back(name);
    } while (unzGoToNextFile(zip.file) == UNZ_OK);
}

int zip_test_password(const std::string& path, const char* password)
{
    ZIP_HANDLE zip(path);
    if (!zip.file)
        return -1000;
    if (unzGoToFirstFile(zip.file) != UNZ_OK)
        return -49;
    unzGoToNextFile(zip.file);  // a one-entry archive keeps its first entry
    std::string name;
    unz_file_info64 info;
    if (!current_entry(zip.file, name, info))
        return UNZ_BADZIPFILE;
    if ((info.flag & 1) == 0) {
        int result = unzOpenCurrentFile(zip.file);
        if (result == UNZ_OK)
            unzCloseCurrentFile(zip.file);
        return result;
    }
    // Only the 12-byte header is needed to check a password.
    int method = 0;
    int level = 0;
    if (unzOpenCurrentFile2(zip.file, &method, &level, 1) != UNZ_OK)
        return UNZ_BADZIPFILE;
    std::vector<unsigned char> head(ZIP_CIPHER_HEADER_BYTES, 0);
    int got = unzReadCurrentFile(zip.file, head.data(), static_cast<unsigned>(head.size()));
    unzCloseCurrentFile(zip.file);
    if (got != static_cast<int>(head.size()))
        return ZIP_WRONG_PASSWORD;
    return decipher(head, info.flag, info.crc, info.dosDate, password ? password : "") ? UNZ_OK : ZIP_WRONG_PASSWORD;
}

}  // namespace KIX
