// How the game's XML files spell numbers and flags: an int is the leading
// decimal number of the text, a float the leading floating-point number,
// a flag is true when the text begins with 1, t, T, y or Y. Anything else,
// or a missing text, reads 0 or false.
//
// Depends on the standard library only. Locale-independent.
#pragma once

namespace game {

// Leading blanks skipped, sign allowed, stops at the first non-digit;
// beyond the int range the nearest end. Null reads 0.
int xml_value_int(const char* text);
// Leading blanks skipped; "2.5x" is 2.5. Null, or no number, reads 0.
float xml_value_float(const char* text);
bool xml_value_bool(const char* text);

}  // namespace game
