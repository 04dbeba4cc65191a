// The one UTF-8 codec of the engine and its tools: reading characters one
// at a time with a strict check (no overlong forms, no surrogates, nothing
// past U+10FFFF, no cut-short sequence) and writing a code point as bytes.
// Depends on the standard library only; knows nothing of wide strings or
// files, which build on it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace KIX {

inline constexpr char32_t UTF8_REPLACEMENT = 0xFFFD;

// The character starting at text[pos], with pos moved past it. A malformed
// sequence gives false and moves pos past the lead byte and the
// continuation bytes that followed it, so a reader can go on after it.
// At or past the end: false, pos unchanged.
bool utf8_next(std::string_view text, std::size_t& pos, char32_t& code);

// Every character of text, in order; false at the first malformed sequence
// (the characters before it stay in codes).
bool utf8_decode(std::string_view text, std::vector<char32_t>& codes);
bool utf8_is_valid(std::string_view text);

// The bytes of one code point: one to four, by its size. Values past
// U+10FFFF keep only their low 21 bits (wide strings may hold anything).
void utf8_append(std::string& out, char32_t code);

}  // namespace KIX
