// KC_WSTRING: the engine's own growable wide string, with the operations of
// a small string class and overloads that take UTF-8 text. Storage grows by
// half of its usable size at a time, so appending stays cheap.
// Depends on the standard library only (UTF-8 is converted here). The game's
// own texts are std::wstring; this class is offered for engine users. It is
// not thread-safe and does no normalisation or locale-aware comparison.
#pragma once

#include <string>

namespace KIX {

class KC_WSTRING
{
public:
    // Returned by the searches when nothing matches.
    static constexpr int NOT_FOUND = -1;

    KC_WSTRING() = default;
    KC_WSTRING(const wchar_t* text);
    KC_WSTRING(const char* utf8);
    KC_WSTRING(const KC_WSTRING& other);
    KC_WSTRING(KC_WSTRING&& other) noexcept;
    ~KC_WSTRING();

    KC_WSTRING& operator=(const KC_WSTRING& other);
    KC_WSTRING& operator=(KC_WSTRING&& other) noexcept;
    KC_WSTRING& operator=(const wchar_t* text) { return assign(text); }
    KC_WSTRING& operator=(const char* utf8) { return assign(utf8); }

    KC_WSTRING& assign(const wchar_t* text);
    KC_WSTRING& assign(const char* utf8);
    KC_WSTRING& append(const wchar_t* text);
    KC_WSTRING& append(const char* utf8);
    KC_WSTRING& operator+=(const wchar_t* text) { return append(text); }
    KC_WSTRING& operator+=(const char* utf8) { return append(utf8); }
    KC_WSTRING& append_char(wchar_t c);
    // The byte is taken as signed: 0x80..0xFF become 0xFF80..0xFFFF.
    KC_WSTRING& append_char(char c);
    KC_WSTRING operator+(const wchar_t* text) const;
    KC_WSTRING operator+(const char* utf8) const;

    // Ranges are cut to the characters that exist.
    KC_WSTRING& append_range(const KC_WSTRING& other, int index, int count);
    KC_WSTRING& assign_range(const KC_WSTRING& other, int index, int count);
    KC_WSTRING substr(int index, int count) const;
    KC_WSTRING& replace(int pos, int count, const wchar_t* text);
    KC_WSTRING& replace(int pos, int count, const char* utf8);
    KC_WSTRING& insert(int pos, const wchar_t* text) { return replace(pos, 0, text); }
    KC_WSTRING& insert(int pos, const char* utf8) { return replace(pos, 0, utf8); }
    KC_WSTRING& erase(int pos, int count);
    KC_WSTRING& resize(int n, wchar_t fill);
    KC_WSTRING& resize(int n, char fill);
    void clear();
    void swap(KC_WSTRING& other) noexcept;

    // Storage for at least m characters, the ending 0 included: the capacity
    // steps to (capacity - 1) x 1.5 + 1, truncated, until it is large enough.
    void grow(int m);
    // Storage of exactly max(n + 1, length) characters.
    void reserve_exact(int n);

    int size() const { return length > 0 ? length - 1 : 0; }
    int max_length() const { return capacity > 0 ? capacity - 1 : 0; }
    bool empty() const { return length < 2; }
    // Never null: an empty text before the first storage.
    const wchar_t* c_str() const { return text ? text : L""; }
    // 0 outside the text.
    wchar_t at(int index) const;

    // Copy up to `count` characters from `index`, stopping at the end of the
    // text; returns how many were copied (no ending 0 is written).
    int copy_to(wchar_t* buffer, int count, int index) const;
    std::string to_utf8() const;
    // The UTF-8 form from `index`, at most `count` bytes and never half a
    // character; returns the bytes written (no ending 0 is written).
    int copy_utf8_to(char* buffer, int count, int index) const;

    int find(const wchar_t* needle) const;
    int find(const char* utf8) const;
    int find_char(wchar_t c) const;
    int find_char(char c) const;
    int rfind(const wchar_t* needle) const;
    int rfind(const char* utf8) const;
    int rfind_char(wchar_t c) const;
    int rfind_char(char c) const;
    // Below 0, 0 or above 0, character by character.
    int compare(const wchar_t* other) const;
    int compare(const char* utf8) const;

    bool operator==(const KC_WSTRING& other) const { return compare(other.c_str()) == 0; }
    bool operator==(const wchar_t* other) const { return compare(other) == 0; }
    bool operator==(const char* utf8) const { return compare(utf8) == 0; }

    wchar_t* text = nullptr;  // ends in 0; null until the first storage
    int length = 0;           // characters including the ending 0; 0 without storage
    int capacity = 0;         // characters the storage holds, ending 0 included

private:
    void recount();
    void ensure_storage();
    void reallocate(int new_capacity);
};

}  // namespace KIX
