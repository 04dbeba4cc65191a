// Writing zip packs with minizip (zip), optionally with traditional zip
// encryption under a password.
//
// Header-only so that the tests can make their own archive fixtures with the
// very code the data build uses. Depends on minizip and zlib. Does not read
// archives, and never prints or stores the password anywhere but in the
// archive's encryption.
#pragma once

#include <minizip/zip.h>
#include <zlib.h>

#include <string>
#include <vector>

namespace packzip
{

struct ZIP_ENTRY
{
    std::string name;  // path inside the archive, "/" separated
    std::string bytes; // the file's contents
};

// Writes every entry in the given order. An empty password stores the
// entries unencrypted. Entries carry a fixed date so that the same input
// gives the same directory. False when anything could not be written.
inline bool write_zip(const std::string& path, const std::vector<ZIP_ENTRY>& entries,
                      const std::string& password, int level = Z_DEFAULT_COMPRESSION)
{
    zipFile zip = zipOpen(path.c_str(), APPEND_STATUS_CREATE);
    if (!zip)
        return false;
    bool ok = true;
    for (const ZIP_ENTRY& entry : entries)
    {
        zip_fileinfo info{};
        info.tmz_date.tm_year = 2020;
        info.tmz_date.tm_mday = 1;
        const auto* bytes = reinterpret_cast<const Bytef*>(entry.bytes.data());
        auto length = static_cast<uInt>(entry.bytes.size());
        uLong crc = crc32(0L, bytes, length);
        int method = level == 0 ? 0 : Z_DEFLATED;
        if (zipOpenNewFileInZip3(zip, entry.name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr,
                                 method, level, 0, -MAX_WBITS, DEF_MEM_LEVEL, Z_DEFAULT_STRATEGY,
                                 password.empty() ? nullptr : password.c_str(), crc) != ZIP_OK)
        {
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

} // namespace packzip
