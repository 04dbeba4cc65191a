/*
 * Converts between numbers and texts for the game's strings and file checks. Numbers become
 * decimal text through streams, and wstring_format_ints puts them into "%i" and "%d" placeholders
 * in one pass from left to right. Texts are read back as numbers with 0 for anything unreadable.
 * Every float-to-int conversion goes through truncate_to_int, so an out-of-range float or NaN
 * still gives a defined result. The bar helpers either drop '|' or turn it into a line break.
 */
#include "game/model/text_functions.h"

#include "engine/platform/file_system.h"

#include <sstream>

namespace game {

namespace {

// Truncation toward zero; beyond the int range (where the plain conversion
// is undefined) the nearest end, and NaN gives 0.
int truncate_to_int(float value)
{
    // NaN is the only value that is not equal to itself.
    if (value != value)
        return 0;
    if (value >= 2147483647.0f)
        return 2147483647;
    if (value <= -2147483648.0f)
        return -2147483647 - 1;
    return static_cast<int>(value);
}

}  // namespace

// Any kind of path other than none counts, so a folder passes as well.
bool file_exists(const std::string& path) { return KIX::KC_FILE_SYSTEM::path_kind(path.c_str()) != KIX::PATH_NONE; }

std::string int_to_string(int value)
{
    std::ostringstream out;
    out << value;
    return out.str();
}

std::wstring int_to_wstring(int value)
{
    std::wostringstream out;
    out << value;
    return out.str();
}

std::wstring wstring_format_ints(const std::wstring& text, const std::vector<int>& numbers)
{
    std::wstring out;
    // The reserve is a guess of about four characters per number; longer numbers just grow the
    // string.
    out.reserve(text.size() + numbers.size() * 4);
    size_t next = 0;
    size_t i = 0;
    // One pass: the inserted digits hold no "%", so nothing before the
    // current position can start a placeholder again.
    while (i < text.size()) {
        wchar_t c = text[i];
        // A '%' at the very end, or one followed by anything else, is copied as it is. Example:
        // L"%i of %d" with {3} gives L"3 of %d".
        bool placeholder = c == L'%' && i + 1 < text.size() && (text[i + 1] == L'i' || text[i + 1] == L'd');
        if (placeholder && next < numbers.size()) {
            out += int_to_wstring(numbers[next++]);
            i += 2;
            continue;
        }
        out += c;
        ++i;
    }
    return out;
}

std::wstring wstring_replace_pair(const std::wstring& text, size_t index, const std::wstring& replacement)
{
    // An index past the end would make replace throw. At exactly the end, nothing is replaced and
    // the replacement is appended: "ab" at 2 with "X" gives "abX".
    if (index > text.size())
        return text;
    std::wstring out = text;
    out.replace(index, 2, replacement);
    return out;
}

std::string wstring_to_narrow(const std::wstring& text)
{
    std::string out(text.size(), '\0');
    for (size_t i = 0; i < text.size(); ++i)
        out[i] = static_cast<char>(static_cast<unsigned>(text[i]) & 0xFFu);
    return out;
}

float wstring_to_float(const std::wstring& text)
{
    std::wistringstream in(text);
    float value = 0.0f;
    // Reading stops at the first character that cannot continue the number: "2.5x" gives 2.5,
    // "abc" gives 0.
    if (!(in >> value))
        return 0.0f;
    return value;
}

// The text is read as a float first, so "7.9" gives 7 and "-7.9" gives -7.
int wstring_to_int(const std::wstring& text) { return truncate_to_int(wstring_to_float(text)); }

int string_to_int(const std::string& text)
{
    std::istringstream in(text);
    // Here an int is read directly: "7.9" gives 7, and a value outside int fails the read and
    // gives 0.
    int value = 0;
    if (!(in >> value))
        return 0;
    return value;
}

// Each coordinate is truncated on its own.
std::pair<int, int> point_to_int(float x, float y) { return {truncate_to_int(x), truncate_to_int(y)}; }

std::pair<float, float> int_pair_to_float(int x, int y) { return {static_cast<float>(x), static_cast<float>(y)}; }

std::wstring wstring_remove_bars(const std::wstring& text)
{
    std::wstring out;
    for (wchar_t c : text)
        if (c != L'|')
            out += c;
    return out;
}

std::wstring wstring_bars_to_newlines(const std::wstring& text)
{
    std::wstring out = text;
    for (wchar_t& c : out)
        if (c == L'|')
            c = L'\n';
    return out;
}

}  // namespace game
