#include "engine/core/string_utils.h"

#include <cstdint>
#include <sstream>

namespace KIX {

void string_split_into(std::string text, char separator, std::vector<std::string>& out, bool drop_separator)
{
    size_t start = 0;
    while (start < text.size()) {
        size_t at = text.find(separator, start);
        if (at == std::string::npos) {
            out.push_back(text.substr(start));
            return;
        }
        size_t end = drop_separator ? at : at + 1;
        out.push_back(text.substr(start, end - start));
        start = at + 1;
    }
}

std::vector<std::string> string_split(std::string text, char separator, bool drop_separator)
{
    std::vector<std::string> out;
    string_split_into(std::move(text), separator, out, drop_separator);
    return out;
}

int string_count_spaces(const std::string& text)
{
    int n = 0;
    for (char c : text)
        n += (c == ' ');
    return n;
}

void path_to_forward_slashes(std::string& path)
{
    for (char& c : path)
        if (c == '\\')
            c = '/';
}

std::string wide_to_narrow_units(const std::wstring& text)
{
    std::string out;
    out.reserve(text.size());
    for (wchar_t c : text)
        out.push_back(static_cast<char>(static_cast<unsigned char>(c & 0xFF)));
    return out;
}

std::wstring narrow_to_wide_units(const std::string& text)
{
    std::wstring out;
    out.reserve(text.size());
    // A signed byte widened to a 16-bit unit: 0x80..0xFF become 0xFF80..0xFFFF
    // even though wchar_t is wider here.
    for (char c : text)
        out.push_back(static_cast<wchar_t>(static_cast<std::uint16_t>(static_cast<signed char>(c))));
    return out;
}

int hex_text_to_int(const std::string& text)
{
    std::istringstream in(text);
    int value = 0;
    // A failed read stores 0; an out-of-range one stores the nearest limit.
    in >> std::hex >> value;
    return value;
}

std::wstring float_to_wide_text(float value)
{
    std::wostringstream out;
    out << value;
    return out.str();
}

std::wstring utf8_to_wide(const char* text, bool replace_invalid)
{
    std::wstring out;
    if (!text)
        return out;
    const auto* p = reinterpret_cast<const unsigned char*>(text);
    while (*p) {
        const unsigned char lead = *p++;
        int extra = 0;
        char32_t cp = 0;
        if (lead < 0x80) {
            cp = lead;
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
            if (replace_invalid)
                out += L'\uFFFD';
            continue;
        }
        bool broken = false;
        for (int k = 0; k < extra; ++k) {
            if ((*p & 0xC0) != 0x80) {
                broken = true;
                break;
            }
            cp = (cp << 6) | (*p++ & 0x3F);
        }
        // Overlong forms, surrogates and values past Unicode are not characters.
        static const char32_t kMinForExtra[] = {0, 0x80, 0x800, 0x10000};
        if (broken || cp < kMinForExtra[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            if (replace_invalid)
                out += L'\uFFFD';
            continue;
        }
        out += static_cast<wchar_t>(cp);
    }
    return out;
}

std::wstring int_to_wide_text(int value)
{
    std::wostringstream out;
    out << value;
    return out.str();
}

}  // namespace KIX
