// Small text and number helpers of the game: decimal texts of ints, filling
// numbers into texts from the string table, reading numbers from texts,
// narrowing wide folder names, and a file-exists test at the data root.
//
// Depends on the standard library and the engine's file system. Does no
// character-set conversion except where named (narrowing keeps low bytes).
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace game {

// True when a file or a folder exists at the path (relative to the data root).
bool file_exists(const std::string& path);

std::string int_to_string(int value);
std::wstring int_to_wstring(int value);

// A copy of the text with every "%i" and "%d", left to right, replaced by
// the next number of the list. Placeholders past the end of the list stay
// as they are, and so does any other "%" sequence.
std::wstring wstring_format_ints(const std::wstring& text, const std::vector<int>& numbers);

// A copy with the two characters from index replaced (fewer at the end of
// the text; nothing is replaced past it).
std::wstring wstring_replace_pair(const std::wstring& text, size_t index, const std::wstring& replacement);

// Each code unit cut to its low 8 bits, no conversion.
std::string wstring_to_narrow(const std::wstring& text);

// The number at the start of the text (leading blanks skipped), or 0.
float wstring_to_float(const std::wstring& text);
int wstring_to_int(const std::wstring& text);
int string_to_int(const std::string& text);

std::pair<int, int> point_to_int(float x, float y);
std::pair<float, float> int_pair_to_float(int x, int y);

std::wstring wstring_remove_bars(const std::wstring& text);
std::wstring wstring_bars_to_newlines(const std::wstring& text);

}  // namespace game
