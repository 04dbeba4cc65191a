// Small text utilities: the single-separator splitting rule every text reader
// follows, blank counting, path slashes, code-unit conversions between narrow
// and wide strings, and wide_vsprintf, the engine's own wide formatter.
// Depends on the standard library and the UTF-8 codec (utf8.h), through
// which utf8_to_wide reads.
#pragma once

#include <cstdarg>
#include <string>
#include <vector>

namespace KIX {

// Pieces of `text` between separators. Exactly one separator between values:
// two in a row give an empty piece, a trailing one gives no empty last piece,
// an empty text gives no piece. With drop_separator false each piece keeps
// its trailing separator.
std::vector<std::string> string_split(std::string text, char separator, bool drop_separator);
void string_split_into(std::string text, char separator, std::vector<std::string>& out, bool drop_separator);

int string_count_spaces(const std::string& text);
void path_to_forward_slashes(std::string& path);

// Unit-by-unit copies; no character conversion. Narrow bytes are taken as
// signed, so 0x80..0xFF become the units 0xFF80..0xFFFF.
std::string wide_to_narrow_units(const std::wstring& text);
std::wstring narrow_to_wide_units(const std::string& text);

// Hexadecimal text (optional 0x) to int; 0 when no number can be read.
int hex_text_to_int(const std::string& text);

// UTF-8 to wide characters. A malformed, cut-short, overlong or surrogate
// sequence, or a value past Unicode, becomes U+FFFD, or is dropped when
// replace_invalid is false. Null gives the empty string.
std::wstring utf8_to_wide(const char* text, bool replace_invalid = true);

std::wstring float_to_wide_text(float value);
std::wstring int_to_wide_text(int value);

// printf-like formatting into `out` (capacity counts the terminator).
// Supports %d %i %f %s (wide string) and %%, with an optional 0 flag, width,
// precision and 'l'. Returns the characters written. The format must come
// from the program: pass text from data as the argument of "%s".
int wide_vsprintf(wchar_t* out, int capacity, const wchar_t* format, va_list args);
int wide_sprintf(wchar_t* out, int capacity, const wchar_t* format, ...);

}  // namespace KIX
