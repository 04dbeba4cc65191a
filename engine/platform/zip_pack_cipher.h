// The traditional zip cipher, run through minizip's own crypt.h.
//
// minizip's crypt.h reads its CRC table through unsigned long pointers,
// while zlib's table holds 32-bit entries; on 64-bit Linux the library's
// built-in encryption therefore produces archives nothing can read, and
// Debian's unzip side is built without decryption. This wrapper hands the
// same crypt.h functions a table widened to unsigned long, which makes them
// correct. Header-only: the engine's zip reader and the packzip tool share
// it. Depends on zlib and minizip's crypt.h. Does not compress or frame
// entries; never stores the password beyond the three cipher keys.
#pragma once

#include <zlib.h>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wregister"
#pragma GCC diagnostic ignored "-Wunused-function"
#include <minizip/crypt.h>
#pragma GCC diagnostic pop

#include <cstddef>
#include <string>

namespace KIX {

// The size of the encryption header in front of every encrypted entry.
inline constexpr size_t ZIP_CIPHER_HEADER_BYTES = 12;

class KC_ZIP_CIPHER
{
public:
    explicit KC_ZIP_CIPHER(const std::string& password)
    {
        const z_crc_t* crc = get_crc_table();
        for (int i = 0; i < 256; ++i)
            m_table[i] = crc[i];
        init_keys(password.c_str(), m_keys, m_table);
    }

    void decode(unsigned char* bytes, size_t count)
    {
        for (size_t i = 0; i < count; ++i) {
            int c = bytes[i];
            zdecode(m_keys, m_table, c);
            bytes[i] = static_cast<unsigned char>(c);
        }
    }

    void encode(unsigned char* bytes, size_t count)
    {
        for (size_t i = 0; i < count; ++i) {
            int t = 0;
            bytes[i] = static_cast<unsigned char>(zencode(m_keys, m_table, bytes[i], t));
        }
    }

private:
    unsigned long m_keys[3];
    unsigned long m_table[256];
};

}  // namespace KIX
