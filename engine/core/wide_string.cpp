/*
 * Implements KC_WSTRING, a wide string that owns a new[] buffer holding capacity characters.
 * length counts the characters including the ending 0, and text stays null until storage is first
 * needed. reallocate is the single place where the buffer is replaced, and grow chooses the growth
 * steps. Operations whose source may point into this string copy it into a std::wstring before the
 * buffer can move. Each UTF-8 overload converts its text with utf8_to_wide and forwards it to the
 * wide version.
 */
#include "engine/core/wide_string.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <cwchar>
#include <utility>

#include "engine/core/string_utils.h"
#include "engine/core/utf8.h"

namespace KIX {

namespace {

// A byte taken as a signed 8-bit value and widened as a 16-bit unit.
wchar_t byte_unit(char c) { return static_cast<wchar_t>(static_cast<std::uint16_t>(static_cast<signed char>(c))); }

// A null text counts as length 0, so the callers treat null like an empty text.
int text_length(const wchar_t* text) { return text ? static_cast<int>(std::wcslen(text)) : 0; }

}  // namespace

// Allocates exactly n + 1 characters. A null source still gets storage holding an empty text.
KC_WSTRING::KC_WSTRING(const wchar_t* source)
{
    const int n = text_length(source);
    reallocate(n + 1);
    std::wmemcpy(text, source ? source : L"", static_cast<size_t>(n));
    text[n] = 0;
    length = n + 1;
}

KC_WSTRING::KC_WSTRING(const char* utf8) : KC_WSTRING(utf8_to_wide(utf8, false).c_str()) {}

// Copying a string that has no storage leaves the copy without storage as well.
KC_WSTRING::KC_WSTRING(const KC_WSTRING& other)
{
    if (!other.text)
        return;
    reallocate(other.length);
    std::wmemcpy(text, other.text, static_cast<size_t>(other.length));
    length = other.length;
}

// Members start null and 0, so the swap leaves the source without storage.
KC_WSTRING::KC_WSTRING(KC_WSTRING&& other) noexcept { swap(other); }

KC_WSTRING::~KC_WSTRING() { delete[] text; }

KC_WSTRING& KC_WSTRING::operator=(const KC_WSTRING& other)
{
    if (this != &other)
        assign(other.c_str());
    return *this;
}

// The source receives this string's old buffer, and its destructor frees that buffer.
KC_WSTRING& KC_WSTRING::operator=(KC_WSTRING&& other) noexcept
{
    swap(other);
    return *this;
}

// Keeps the first min(length, new_capacity) characters. If the text is cut, the last kept slot
// becomes the ending 0. Example: "abcdefghi" (length 10) reallocated to 4 becomes "abc" with
// length 4.
void KC_WSTRING::reallocate(int new_capacity)
{
    auto* fresh = new wchar_t[static_cast<size_t>(new_capacity)];
    const int keep = std::min(length, new_capacity);
    if (text && keep > 0)
        std::wmemcpy(fresh, text, static_cast<size_t>(keep));
    delete[] text;
    text = fresh;
    capacity = new_capacity;
    if (length == 0 || length > new_capacity) {  // no text yet, or cut short
        length = std::max(1, std::min(length, new_capacity));
        text[length - 1] = 0;
    }
}

void KC_WSTRING::grow(int m)
{
    m = std::max(m, 1);
    if (!text) {
        reallocate(m);
        return;
    }
    if (capacity >= m)
        return;
    int next = capacity;
    // Example: capacity 5 and m = 8 steps 5 → 7 → 10. From 1 the formula gives 1, so the max moves
    // it to 2.
    while (next < m) {
        // From 1 or 2 the half step adds nothing; take at least one more.
        next = std::max(static_cast<int>((next - 1) * 1.5) + 1, next + 1);
    }
    reallocate(next);
}

void KC_WSTRING::ensure_storage()
{
    if (!text)
        grow(1);
}

// The max with length ensures the current text is never cut, whatever the n.
void KC_WSTRING::reserve_exact(int n)
{
    ensure_storage();
    reallocate(std::max(n + 1, length));
}

// Measures up to the first 0, so any 0 written into the buffer becomes the end of the text.
void KC_WSTRING::recount() { length = text ? text_length(text) + 1 : 0; }

KC_WSTRING& KC_WSTRING::assign(const wchar_t* source)
{
    const int n = text_length(source);
    // The test only catches pointers inside this buffer, which is where a grow would invalidate
    // the source.
    if (source && source >= text && source < text + capacity) {
        // Assigning a part of itself: copy it out before the storage may move.
        return assign(std::wstring(source, static_cast<size_t>(n)).c_str());
    }
    ensure_storage();
    // The buffer only grows here. Assigning a shorter text keeps the larger storage.
    if (capacity < n + 1)
        grow(n + 1);
    std::wmemcpy(text, source ? source : L"", static_cast<size_t>(n));
    text[n] = 0;
    length = n + 1;
    return *this;
}

KC_WSTRING& KC_WSTRING::assign(const char* utf8) { return assign(utf8_to_wide(utf8, false).c_str()); }

KC_WSTRING& KC_WSTRING::append(const wchar_t* source)
{
    const std::wstring add(source ? source : L"");  // the source may live in this string
    const int t = static_cast<int>(add.size());
    // A string without storage gets exactly 1 + t characters. Otherwise grow is asked for the old
    // length plus the new characters.
    if (!text)
        grow(1 + t);
    else if (capacity < length + t)
        grow(length + t);
    // The copy starts on the old ending 0 at length − 1 and brings the new ending 0 with it.
    // Example: "ab" (length 3) plus "cd" writes from index 2 and gives length 5.
    std::wmemcpy(text + length - 1, add.c_str(), add.size() + 1);
    length += t;
    return *this;
}

KC_WSTRING& KC_WSTRING::append(const char* utf8) { return append(utf8_to_wide(utf8, false).c_str()); }

KC_WSTRING& KC_WSTRING::append_char(wchar_t c)
{
    ensure_storage();
    // text[length] below needs capacity above length. Growing by 10 leaves room for further single
    // characters.
    if (length >= capacity)
        grow(length + 10);
    text[length - 1] = c;
    text[length] = 0;
    // A 0 character ends the text where it stands.
    if (c != 0)
        ++length;
    return *this;
}

KC_WSTRING& KC_WSTRING::append_char(char c) { return append_char(byte_unit(c)); }

KC_WSTRING KC_WSTRING::operator+(const wchar_t* source) const
{
    KC_WSTRING out(*this);
    out.append(source);
    return out;
}

KC_WSTRING KC_WSTRING::operator+(const char* utf8) const { return *this + utf8_to_wide(utf8, false).c_str(); }

// Example: with size 5, index 7 and count 3 become 5 and 0, so nothing is appended. Index 3 with
// count 10 appends the last 2 characters.
KC_WSTRING& KC_WSTRING::append_range(const KC_WSTRING& other, int index, int count)
{
    const int n = other.size();
    index = std::clamp(index, 0, n);
    count = std::clamp(count, 0, n - index);
    return append(std::wstring(other.c_str() + index, static_cast<size_t>(count)).c_str());
}

KC_WSTRING& KC_WSTRING::assign_range(const KC_WSTRING& other, int index, int count)
{
    const int n = other.size();
    index = std::clamp(index, 0, n);
    count = std::clamp(count, 0, n - index);
    return assign(std::wstring(other.c_str() + index, static_cast<size_t>(count)).c_str());
}

KC_WSTRING KC_WSTRING::substr(int index, int count) const
{
    KC_WSTRING out;
    out.assign_range(*this, index, count);
    return out;
}

// Example: "hello" with replace(1, 3, L"XY") keeps the tail "o" and writes "XY" at index 1, giving
// "hXYo".
KC_WSTRING& KC_WSTRING::replace(int pos, int count, const wchar_t* source)
{
    ensure_storage();
    const int n = size();
    pos = std::clamp(pos, 0, n);
    count = std::clamp(count, 0, n - pos);
    // The new text may be a part of this string: take both pieces aside first.
    const std::wstring insert(source ? source : L"");
    const std::wstring tail(text + pos + count);
    const int t = static_cast<int>(insert.size());
    // The new size needs length + t − count characters. Growing from capacity by the same amount
    // reaches at least that.
    if (capacity < length + t - count)
        grow(capacity + t - count);
    std::wmemcpy(text + pos, insert.data(), insert.size());
    std::wmemcpy(text + pos + t, tail.c_str(), tail.size() + 1);
    // Recomputes length from the buffer, because the text may have shrunk or grown.
    recount();
    return *this;
}

KC_WSTRING& KC_WSTRING::replace(int pos, int count, const char* utf8)
{
    return replace(pos, count, utf8_to_wide(utf8, false).c_str());
}

KC_WSTRING& KC_WSTRING::erase(int pos, int count) { return replace(pos, count, L""); }

// Example: "abc" with resize(5, L'-') gives "abc--", and resize(1, ...) gives "a". A fill of 0
// leaves the text at its old size, since recount stops at the first 0.
KC_WSTRING& KC_WSTRING::resize(int n, wchar_t fill)
{
    ensure_storage();
    n = std::max(n, 0);
    if (capacity < n + 1)
        grow(n + 1);
    for (int i = size(); i < n; ++i)
        text[i] = fill;
    text[n] = 0;
    recount();
    return *this;
}

KC_WSTRING& KC_WSTRING::resize(int n, char fill) { return resize(n, byte_unit(fill)); }

// Keeps the storage and only empties the text. A string without storage stays without it.
void KC_WSTRING::clear()
{
    if (!text)
        return;
    text[0] = 0;
    length = 1;
}

void KC_WSTRING::swap(KC_WSTRING& other) noexcept
{
    std::swap(text, other.text);
    std::swap(length, other.length);
    std::swap(capacity, other.capacity);
}

// Returns the character at index, or 0 for any index outside 0 .. size() − 1.
wchar_t KC_WSTRING::at(int index) const { return index >= 0 && index < size() ? text[index] : 0; }

int KC_WSTRING::copy_to(wchar_t* buffer, int count, int index) const
{
    if (!buffer || count <= 0 || index < 0 || index >= size())
        return 0;
    const int n = std::min(count, size() - index);
    std::wmemcpy(buffer, text + index, static_cast<size_t>(n));
    return n;
}

// Each stored unit is passed to utf8_append on its own as one code point.
std::string KC_WSTRING::to_utf8() const
{
    std::string out;
    for (int i = 0; i < size(); ++i)
        utf8_append(out, static_cast<char32_t>(text[i]));
    return out;
}

int KC_WSTRING::copy_utf8_to(char* buffer, int count, int index) const
{
    if (!buffer || count <= 0 || index < 0 || index >= size())
        return 0;
    int written = 0;
    std::string one;
    // Stops at the first character whose bytes would pass count, even if a later, shorter one
    // would still fit.
    for (int i = index; i < size(); ++i) {
        one.clear();
        utf8_append(one, static_cast<char32_t>(text[i]));
        if (written + static_cast<int>(one.size()) > count)
            break;
        std::memcpy(buffer + written, one.data(), one.size());
        written += static_cast<int>(one.size());
    }
    return written;
}

int KC_WSTRING::find(const wchar_t* needle) const
{
    if (!needle)
        return NOT_FOUND;
    // wcsstr matches an empty needle at the start, so find(L"") returns 0.
    const wchar_t* hit = std::wcsstr(c_str(), needle);
    return hit ? static_cast<int>(hit - c_str()) : NOT_FOUND;
}

int KC_WSTRING::find(const char* utf8) const { return find(utf8_to_wide(utf8, false).c_str()); }

int KC_WSTRING::find_char(wchar_t c) const
{
    for (int i = 0; i < size(); ++i)
        if (text[i] == c)
            return i;
    return NOT_FOUND;
}

int KC_WSTRING::find_char(char c) const { return find_char(byte_unit(c)); }

int KC_WSTRING::rfind(const wchar_t* needle) const
{
    if (!needle)
        return NOT_FOUND;
    const int t = text_length(needle);
    // The search starts at the last position where the needle still fits. Example: "abcab"
    // searched for "ab" matches at 3. A needle longer than the text skips the loop entirely.
    for (int i = size() - t; i >= 0; --i)
        if (std::wmemcmp(c_str() + i, needle, static_cast<size_t>(t)) == 0)
            return i;
    return NOT_FOUND;
}

int KC_WSTRING::rfind(const char* utf8) const { return rfind(utf8_to_wide(utf8, false).c_str()); }

int KC_WSTRING::rfind_char(wchar_t c) const
{
    for (int i = size() - 1; i >= 0; --i)
        if (text[i] == c)
            return i;
    return NOT_FOUND;
}

int KC_WSTRING::rfind_char(char c) const { return rfind_char(byte_unit(c)); }

int KC_WSTRING::compare(const wchar_t* other) const
{
    // A null other compares as an empty text. The result is reduced to −1, 0 or 1.
    const int r = std::wcscmp(c_str(), other ? other : L"");
    return r < 0 ? -1 : r > 0 ? 1 : 0;
}

int KC_WSTRING::compare(const char* utf8) const { return compare(utf8_to_wide(utf8, false).c_str()); }

}  // namespace KIX
