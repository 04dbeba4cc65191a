// How the framework reads values out of its XML descriptions: booleans that
// are true when their text begins with 1, t, T, y or Y; integers and floats
// read from the leading number (0 when there is none; an integer past the
// int range is held at its nearest end); and lists of numbers
// split on single blanks, which a reader takes only when there are enough of
// them, so a short list keeps the value it would have replaced.
// Depends on pugixml and the core's single-blank split. Knows no element.
#pragma once

#include <string>
#include <vector>

#include <pugixml.hpp>

#include "engine/core/color.h"
#include "engine/core/vector2.h"

namespace KIX_GF {

// Missing or empty text: false.
bool xml_bool(const char* text);
// The leading decimal number; 0 when there is none (no hexadecimal). A
// number past the int range reads as the nearest end of it.
int xml_int(const char* text);
unsigned xml_uint(const char* text);
float xml_float(const char* text);

// A float value (a setting read as a float but used as a whole number, or
// a time made from one) cut toward zero like a cast, but held inside the
// int range where a cast would be undefined: beyond it, infinities
// included, the nearest end; NaN gives `fallback`.
int float_to_int(float value, int fallback = 0);

inline bool xml_bool(const pugi::xml_attribute& a) { return xml_bool(a.value()); }
inline int xml_int(const pugi::xml_attribute& a) { return xml_int(a.value()); }
inline unsigned xml_uint(const pugi::xml_attribute& a) { return xml_uint(a.value()); }
inline float xml_float(const pugi::xml_attribute& a) { return xml_float(a.value()); }

// The pieces between single blanks (two blanks in a row give an empty piece).
std::vector<std::string> xml_pieces(const char* text);

// Each reader changes `out` only when the text holds enough numbers and
// says whether it did. An empty piece reads as 0.
bool xml_read_floats(const char* text, float* out, size_t count);
bool xml_read_ints(const char* text, int* out, size_t count);
bool xml_read_vector2(const char* text, KIX::KS_VECTOR2& out);
// Four decimal numbers, alpha first, each cut to a byte.
bool xml_read_color(const char* text, KIX::KS_COLOR& out);

// Element and keyword names the framework matches without regard to case
// (ASCII letters only).
bool xml_name_is(const char* name, const char* expected);

}  // namespace KIX_GF
