// Reading zip packs through minizip.
#include "engine/platform/zip_pack.h"

#include "engine/SERVICE/repository_resource.h"
#include "engine/platform/file_system.h"
#include "engine/platform/zip_pack_cipher.h"

#include <minizip/unzip.h>
#include <zlib.h>

#include <algorithm>
#include <climits>
#include <vector>

namespace KIX {

namespace {

// What zip_test_password gives for a password the entry's check rejects.
constexpr int ZIP_WRONG_PASSWORD = -106;

// Closes the archive on every way out.
struct ZIP_HANDLE
{
    unzFile file;
    explicit ZIP_HANDLE(const std::string& path) : file(unzOpen(path.c_str())) {}
    ~ZIP_HANDLE()
    {
        if (file)
            unzClose(file);
    }
    ZIP_HANDLE(const ZIP_HANDLE&) = delete;
    ZIP_HANDLE& operator=(const ZIP_HANDLE&) = delete;
};

// The current entry's name and sizes; false when the directory is damaged.
bool current_entry(unzFile file, std::string& name, unz_file_info& info)
{
    if (unzGetCurrentFileInfo(file, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK)
        return false;
    name.assign(info.size_filename, '\0');
    if (info.size_filename == 0)
        return true;
    return unzGetCurrentFileInfo(file, &info, name.data(), static_cast<uLong>(name.size()), nullptr, 0, nullptr, 0) ==
           UNZ_OK;
}

// Reads the open entry; RES_LOAD_OK with the buffer, or a failure.
int read_open_entry(unzFile file, uLong expected, unsigned char** bytes, int* size)
{
    auto* buffer = resource_bytes_alloc(static_cast<size_t>(expected) + 1);
    if (!buffer)
        return RES_LOAD_FAILED;
    int got = unzReadCurrentFile(file, buffer, static_cast<unsigned>(expected + 1));
    // A damaged stream or a wrong password shows as a short read or a
    // failed check; neither may pass for the stored data.
    int closed = unzCloseCurrentFile(file);
    if (got < 0 || static_cast<uLong>(got) != expected) {
        resource_bytes_free(buffer);
        return RES_LOAD_SHORT;
    }
    if (closed != UNZ_OK) {
        resource_bytes_free(buffer);
        return RES_LOAD_FAILED;
    }
    buffer[expected] = 0;
    *bytes = buffer;
    *size = static_cast<int>(expected);
    return RES_LOAD_OK;
}

// Inflates (method 8) or copies (method 0) the deciphered data into a new
// buffer of expected + 1 bytes; the result as for read_open_entry.
int unpack_entry(const unsigned char* packed, size_t count, int method, const unz_file_info& info,
                 unsigned char** bytes, int* size)
{
    uLong expected = info.uncompressed_size;
    auto* buffer = resource_bytes_alloc(static_cast<size_t>(expected) + 1);
    if (!buffer)
        return RES_LOAD_FAILED;
    size_t produced = 0;
    if (method == 0) {
        produced = count < expected ? count : expected;
        std::copy(packed, packed + produced, buffer);
    } else if (method == Z_DEFLATED) {
        z_stream stream{};
        if (inflateInit2(&stream, -MAX_WBITS) == Z_OK) {
            stream.next_in = const_cast<Bytef*>(packed);
            stream.avail_in = static_cast<uInt>(count);
            stream.next_out = buffer;
            stream.avail_out = static_cast<uInt>(expected + 1);
            inflate(&stream, Z_FINISH);
            produced = stream.total_out;
            inflateEnd(&stream);
        }
    }
    if (produced != expected) {
        resource_bytes_free(buffer);
        return RES_LOAD_SHORT;
    }
    if (crc32(0L, buffer, static_cast<uInt>(expected)) != info.crc) {
        resource_bytes_free(buffer);
        return RES_LOAD_FAILED;
    }
    buffer[expected] = 0;
    *bytes = buffer;
    *size = static_cast<int>(expected);
    return RES_LOAD_OK;
}

// The current entry's raw bytes with the cipher's header deciphered; false
// when they cannot be read or the header's check byte rejects the password.
bool read_enciphered(unzFile file, const unz_file_info& info, const std::string& password,
                     std::vector<unsigned char>& plain, int& method)
{
    int level = 0;
    if ((info.flag & 1) == 0 || info.compressed_size < ZIP_CIPHER_HEADER_BYTES ||
        info.compressed_size >= static_cast<uLong>(INT_MAX))
        return false;
    if (unzOpenCurrentFile2(file, &method, &level, 1) != UNZ_OK)
        return false;
    plain.assign(info.compressed_size, 0);
    int got = unzReadCurrentFile(file, plain.data(), static_cast<unsigned>(plain.size()));
    unzCloseCurrentFile(file);
    if (got < 0 || static_cast<uLong>(got) != info.compressed_size)
        return false;
    KC_ZIP_CIPHER cipher(password);
    cipher.decode(plain.data(), plain.size());
    // With a data descriptor the check byte is the time's high byte instead.
    unsigned check = (info.flag & 8) ? (info.dosDate >> 8) & 0xFF : (info.crc >> 24) & 0xFF;
    return plain[ZIP_CIPHER_HEADER_BYTES - 1] == check;
}

// Reads the current entry with the password; RES_LOAD_FAILED when the
// password does not open it (the caller then tries without one).
int read_with_password(unzFile file, const unz_file_info& info, const std::string& password, unsigned char** bytes,
                       int* size)
{
    std::vector<unsigned char> plain;
    int method = 0;
    if (!read_enciphered(file, info, password, plain, method))
        return RES_LOAD_FAILED;
    return unpack_entry(plain.data() + ZIP_CIPHER_HEADER_BYTES, plain.size() - ZIP_CIPHER_HEADER_BYTES, method, info,
                        bytes, size);
}

}  // namespace

void zip_list_entries(const std::string& path, std::vector<std::string>& out)
{
    ZIP_HANDLE zip(path);
    if (!zip.file || unzGoToFirstFile(zip.file) != UNZ_OK)
        return;
    std::string name;
    unz_file_info info;
    do {
        if (!current_entry(zip.file, name, info))
            return;
        out.push_back(name);
    } while (unzGoToNextFile(zip.file) == UNZ_OK);
}

int zip_read_entry(const std::string& path, const std::string& entry, const std::string& password,
                   unsigned char** bytes, int* size)
{
    ZIP_HANDLE zip(path);
    if (!zip.file || unzGoToFirstFile(zip.file) != UNZ_OK)
        return RES_LOAD_FAILED;
    std::string name;
    unz_file_info info;
    bool found = false;
    do {
        if (!current_entry(zip.file, name, info))
            return RES_LOAD_FAILED;
        found = name == entry;
    } while (!found && unzGoToNextFile(zip.file) == UNZ_OK);
    if (!found)
        return RES_LOAD_NOT_FOUND;
    if (info.uncompressed_size >= static_cast<uLong>(INT_MAX))
        return RES_LOAD_FAILED;

    if (!password.empty() && (info.flag & 1)) {
        int result = read_with_password(zip.file, info, password, bytes, size);
        if (result == RES_LOAD_OK)
            return result;
    }
    if (unzOpenCurrentFile(zip.file) != UNZ_OK)
        return RES_LOAD_FAILED;
    return read_open_entry(zip.file, info.uncompressed_size, bytes, size);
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
    unz_file_info info;
    if (!current_entry(zip.file, name, info))
        return UNZ_BADZIPFILE;
    if ((info.flag & 1) == 0) {
        int result = unzOpenCurrentFile(zip.file);
        if (result == UNZ_OK)
            unzCloseCurrentFile(zip.file);
        return result;
    }
    std::vector<unsigned char> plain;
    int method = 0;
    return read_enciphered(zip.file, info, password ? password : "", plain, method) ? UNZ_OK : ZIP_WRONG_PASSWORD;
}

}  // namespace KIX
