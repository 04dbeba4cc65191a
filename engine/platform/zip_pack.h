// Reading zip packs through minizip (unzip) over zlib.
//
// Lists the entries of an archive in its directory order, reads one entry
// whole (with the traditional zip password when one is given) and tries a
// password. Encrypted entries are read raw through minizip and deciphered
// with zip_pack_cipher.h, because the system's minizip has no working
// decryption. Depends on minizip and zlib. Does not write archives (tools/packzip
// does), and never logs or shows a password.
#pragma once

#include <string>
#include <vector>

namespace KIX {

// Appends every entry name, folder entries (ending in "/") included.
// Appends nothing when the archive cannot be opened or has no entries.
void zip_list_entries(const std::string& path, std::vector<std::string>& out);

// Reads the entry named exactly `entry` into a new buffer of its size + 1
// bytes (a 0 byte follows the data; free it with resource_bytes_free).
// Tries the password first when there is one, then no password.
// Returns RES_LOAD_OK, RES_LOAD_FAILED (archive or entry cannot be opened,
// or the data fails its check), RES_LOAD_NOT_FOUND or RES_LOAD_SHORT.
int zip_read_entry(const std::string& path, const std::string& entry, const std::string& password,
                   unsigned char** bytes, int* size);

// Tries the password on the second entry (or the only one): 0 when it opens
// the entry, -106 when the entry's check rejects it; -1000 when the archive
// does not open, -49 when it has no entries.
int zip_test_password(const std::string& path, const char* password);

}  // namespace KIX
