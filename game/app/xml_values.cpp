/*
 * Parsers written by hand, so that a number reads the same under any locale. Ints are summed digit
 * by digit in a long long, floats go through from_chars, and flags look only at the first
 * character.
 */
#include "game/app/xml_values.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

namespace game {

namespace {

const char* skip_blanks(const char* text)
{
    while (*text == ' ' || *text == '\t' || *text == '\n' || *text == '\r')
        ++text;
    return text;
}

}  // namespace

int xml_value_int(const char* text)
{
    if (!text)
        return 0;
    text = skip_blanks(text);
    bool negative = *text == '-';
    if (*text == '-' || *text == '+')
        ++text;
    long long value = 0;
    bool any = false;
    while (*text >= '0' && *text <= '9') {
        any = true;
        // Accumulation stops once the value passes INT_MAX + 1, so the long long cannot overflow.
        // "-2147483648" sums to 2147483648 and negates to exactly INT_MIN.
        if (value <= std::numeric_limits<int>::max() + 1LL)
            value = value * 10 + (*text - '0');
        ++text;
    }
    if (!any)
        return 0;
    if (negative)
        value = -value;
    if (value > std::numeric_limits<int>::max())
        return std::numeric_limits<int>::max();
    if (value < std::numeric_limits<int>::min())
        return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

float xml_value_float(const char* text)
{
    if (!text)
        return 0.0f;
    text = skip_blanks(text);
    // from_chars refuses a leading '+', so it is stepped over here.
    if (*text == '+')
        ++text;
    float value = 0.0f;
    auto [end, error] = std::from_chars(text, text + std::strlen(text), value, std::chars_format::general);
    // Out-of-range results, infinities and NaN all read 0.
    if (error != std::errc() || end == text || !std::isfinite(value))
        return 0.0f;
    return value;
}

bool xml_value_bool(const char* text)
{
    if (!text)
        return false;
    // strchr also finds the terminator, so the extra test keeps empty text false.
    return std::strchr("1tTyY", *text) != nullptr && *text != '\0';
}

}  // namespace game
