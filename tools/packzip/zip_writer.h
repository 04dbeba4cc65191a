// Writing zip packs with minizip (zip), optionally with traditional zip
// encryption under a password.
//
// Encrypted entries are compressed and enciphered here (minizip's own
// encryption is unusable on 64-bit, see zip_pack_cipher.h) and handed to
// minizip as raw entries with the encryption flag set. Header-only so that
// the tests can make their own archive fixtures with the very code the data
// build uses. Depends on minizip, zlib and the engine's zip cipher. Does not
// read archives, and never prints or stores the password anywhere but in the
// archive's encryption.
#pragma once

#include "engine/platform/zip_pack_cipher.h"

#include <minizip/zip.h>
#include <zlib.h>

#include <random>
#include <string>
#include <vector>

namespace packzip {

struct ZIP_ENTRY
{
    std::string name;   // path inside the archive, "/" separated
    std::string bytes;  // the file's contents
};

// Raw deflate (no zlib wrapper) of the bytes, or the bytes themselves at level 0.
inline bool deflate_raw(const std::string& bytes, int level, std::string& out)
{
    if (level == 0) {
        out = bytes;
        return true;
    }
    z_stream stream{};
    if (deflateInit2(&stream, level, Z_DEFLATED, -MAX_WBITS, DEF_MEM_LEVEL, Z_DEFAULT_STRATEGY) != Z_OK)
        return false;
    out.assign(deflateBound(&stream, static_cast<uLong>(bytes.size())), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    stream.avail_in = static_cast<uInt>(bytes.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    int result = deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return result == Z_STREAM_END;
}

// One entry compressed and enciphered: the 12-byte header (random bytes, then
// the CRC's high word for the password check) followed by the data.
inline bool write_encrypted_entry(zipFile zip, const ZIP_ENTRY& entry, const zip_fileinfo& info,
                                  const std::string& password, int level, uLong crc)
{
    std::string packed;
    if (!deflate_raw(entry.bytes, level, packed))
        return false;
    std::random_device random;
    std::string sealed(KIX::ZIP_CIPHER_HEADER_BYTES, '\0');
    for (size_t i = 0; i + 2 < sealed.size(); ++i)
        sealed[i] = static_cast<char>(random() & 0xFF);
    sealed[10] = static_cast<char>((crc >> 16) & 0xFF);
    sealed[11] = static_cast<char>((crc >> 24) & 0xFF);
    sealed += packed;
    KIX::KC_ZIP_CIPHER cipher(password);
    cipher.encode(reinterpret_cast<unsigned char*>(sealed.data()), sealed.size());

    int method = level == 0 ? 0 : Z_DEFLATED;
    if (zipOpenNewFileInZip4(zip, entry.name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, method, level, 1,
                             -MAX_WBITS, DEF_MEM_LEVEL, Z_DEFAULT_STRATEGY, nullptr, 0, 0, 1 /* encrypted */) != ZIP_OK)
        return false;
    bool ok = zipWriteInFileInZip(zip, sealed.data(), static_cast<unsigned>(sealed.size())) == ZIP_OK;
    ok = zipCloseFileInZipRaw(zip, static_cast<uLong>(entry.bytes.size()), crc) == ZIP_OK && ok;
    return ok;
}

// Writes every entry in the given order. An empty password stores the
// entries unencrypted. Entries carry a fixed date so that the same input
// gives the same directory. False when anything could not be written.
inline bool write_zip(const std::string& path, const std::vector<ZIP_ENTRY>& entries, const std::string& password,
                      int level = Z_DEFAULT_COMPRESSION)
{
    zipFile zip = zipOpen(path.c_str(), APPEND_STATUS_CREATE);
    if (!zip)
        return false;
    bool ok = true;
    for (const ZIP_ENTRY& entry : entries) {
        zip_fileinfo info{};
        info.tmz_date.tm_year = 2020;
        info.tmz_date.tm_mday = 1;
        const auto* bytes = reinterpret_cast<const Bytef*>(entry.bytes.data());
        auto length = static_cast<uInt>(entry.bytes.size());
        uLong crc = crc32(0L, bytes, length);
        if (!password.empty()) {
            ok = write_encrypted_entry(zip, entry, info, password, level, crc);
            if (!ok)
                break;
            continue;
        }
        int method = level == 0 ? 0 : Z_DEFLATED;
        if (zipOpenNewFileInZip3(zip, entry.name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, method, level, 0,
                                 -MAX_WBITS, DEF_MEM_LEVEL, Z_DEFAULT_STRATEGY, nullptr, 0) != ZIP_OK) {
            ok = false;
            break;
        }
        if (length > 0 && zipWriteInFileInZip(zip, bytes, length) != ZIP_OK)
            ok = false;
        if (zipCloseFileInZip(zip) != ZIP_OK)
            ok = false;
        if (!ok)
            break;
    }
    if (zipClose(zip, nullptr) != ZIP_OK)
        ok = false;
    return ok;
}

}  // namespace packzip
