/*
 * Decodes UTF-8 strictly, one character at a time, and encodes code points back into bytes.
 * utf8_decode and utf8_is_valid are loops over utf8_next that stop at its first false.
 */
#include "engine/core/utf8.h"

namespace KIX {

bool utf8_next(std::string_view text, std::size_t& pos, char32_t& code)
{
    if (pos >= text.size())
        return false;  // nothing left to read
    const auto lead = static_cast<unsigned char>(text[pos++]);
    int extra = 0;
    char32_t cp = 0;
    // The lead byte fixes the length: 110xxxxx takes one continuation byte, 1110xxxx two and
    // 11110xxx three. A stray continuation byte or a lead of 0xF8..0xFF fails with pos one past
    // it.
    if (lead < 0x80) {
        code = lead;
        return true;
    } else if ((lead & 0xE0) == 0xC0) {
        cp = lead & 0x1F;
        extra = 1;
    } else if ((lead & 0xF0) == 0xE0) {
        cp = lead & 0x0F;
        extra = 2;
    } else if ((lead & 0xF8) == 0xF0) {
        cp = lead & 0x07;
        extra = 3;
    } else {
        return false;
    }
    for (int k = 0; k < extra; ++k) {
        // A missing continuation byte fails without being consumed, so the next read starts on it.
        if (pos >= text.size() || (static_cast<unsigned char>(text[pos]) & 0xC0) != 0x80)
            return false;
        // For example, C3 A9 gives cp = 0x03, then (0x03 << 6) | 0x29 = 0xE9.
        cp = (cp << 6) | (static_cast<unsigned char>(text[pos++]) & 0x3F);
    }
    // Overlong forms, surrogates and values past Unicode are not characters.
    static constexpr char32_t kMinForExtra[] = {0, 0x80, 0x800, 0x10000};
    // kMinForExtra rejects overlong forms: C0 80 decodes to 0, which is under the 0x80 that a
    // two-byte form needs.
    if (cp < kMinForExtra[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        return false;
    code = cp;
    return true;
}

bool utf8_decode(std::string_view text, std::vector<char32_t>& codes)
{
    std::size_t pos = 0;
    while (pos < text.size()) {
        char32_t code = 0;
        if (!utf8_next(text, pos, code))
            return false;
        // Appends to codes without clearing them first.
        codes.push_back(code);
    }
    return true;
}

bool utf8_is_valid(std::string_view text)
{
    std::size_t pos = 0;
    char32_t code = 0;
    while (pos < text.size())
        if (!utf8_next(text, pos, code))
            return false;
    return true;
}

void utf8_append(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        // For example, 0xE9 gives 0xC0 | 0x03 = C3, then 0x80 | 0x29 = A9.
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | ((c >> 18) & 0x07)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

}  // namespace KIX
