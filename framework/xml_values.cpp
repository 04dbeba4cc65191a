#include "framework/xml_values.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <strings.h>

#include "engine/core/held_int.h"
#include "engine/core/string_utils.h"

namespace KIX_GF {

bool xml_bool(const char* text)
{
    if (!text)
        return false;
    const char c = text[0];
    return c == '1' || c == 't' || c == 'T' || c == 'y' || c == 'Y';
}

int xml_int(const char* text)
{
    if (!text)
        return 0;
    // strtol itself holds an overlong number at the long range; the cast to
    // int would wrap it, turning a huge amount into a negative one.
    const long value = std::strtol(text, nullptr, 10);
    return static_cast<int>(std::clamp<long>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// Read as a signed number first, so "-1" wraps like the C cast it stands for
// instead of saturating.
unsigned xml_uint(const char* text) { return text ? static_cast<unsigned>(std::strtoll(text, nullptr, 10)) : 0u; }

float xml_float(const char* text) { return text ? std::strtof(text, nullptr) : 0.0f; }

int float_to_int(float value, int fallback) { return std::isnan(value) ? fallback : KIX::held_int(value); }

std::vector<std::string> xml_pieces(const char* text)
{
    if (!text)
        return {};
    return KIX::string_split(text, ' ', true);
}

bool xml_read_floats(const char* text, float* out, size_t count)
{
    const std::vector<std::string> pieces = xml_pieces(text);
    if (pieces.size() < count)
        return false;
    for (size_t i = 0; i < count; ++i)
        out[i] = xml_float(pieces[i].c_str());
    return true;
}

bool xml_read_ints(const char* text, int* out, size_t count)
{
    const std::vector<std::string> pieces = xml_pieces(text);
    if (pieces.size() < count)
        return false;
    for (size_t i = 0; i < count; ++i)
        out[i] = xml_int(pieces[i].c_str());
    return true;
}

bool xml_read_vector2(const char* text, KIX::KS_VECTOR2& out)
{
    float v[2];
    if (!xml_read_floats(text, v, 2))
        return false;
    out.x = v[0];
    out.y = v[1];
    return true;
}

bool xml_read_color(const char* text, KIX::KS_COLOR& out)
{
    int v[4];
    if (!xml_read_ints(text, v, 4))
        return false;
    out = KIX::KS_COLOR(v[0] & 0xFF, v[1] & 0xFF, v[2] & 0xFF, v[3] & 0xFF);
    return true;
}

bool xml_name_is(const char* name, const char* expected) { return name && expected && strcasecmp(name, expected) == 0; }

}  // namespace KIX_GF
