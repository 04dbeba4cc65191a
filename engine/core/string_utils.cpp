/*
 * Implements the text helpers: the split rule the readers share, blank counting, slash rewriting,
 * unit-by-unit narrow and wide copies, number text, and UTF-8 reading through utf8_next.
 */
#include "engine/core/string_utils.h"

#include <cstdint>
#include <sstream>
#include <string_view>

#include "engine/core/utf8.h"

namespace KIX {

void string_split_into(std::string text, char separator, std::vector<std::string>& out, bool drop_separator)
{
    size_t start = 0;
    // The loop stops once start reaches the end, so a trailing separator adds no empty piece. With
    // ',' and drop_separator true, "a,,b," gives "a", "", "b"; with it false, it gives "a,", ",",
    // "b,".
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
    // Counts only the blank ' '; tabs and other white space are not counted.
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
    // Uses the default stream format of six significant digits, so 1234567.0f gives "1.23457e+06".
    out << value;
    return out.str();
}

std::wstring utf8_to_wide(const char* text, bool replace_invalid)
{
    std::wstring out;
    if (!text)
        return out;
    const std::string_view bytes(text);
    std::size_t pos = 0;
    // Each utf8_next call moves pos past at least the lead byte, so the loop ends even on
    // malformed bytes.
    while (pos < bytes.size()) {
        char32_t code = 0;
        if (utf8_next(bytes, pos, code))
            out += static_cast<wchar_t>(code);
        else if (replace_invalid)
            out += static_cast<wchar_t>(UTF8_REPLACEMENT);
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
