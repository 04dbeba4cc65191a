// Colour value types: the packed 0xAARRGGBB word KS_COLOR (the vertex colour
// word, stored into vertices unchanged) and the float colour KS_COLORF, with
// their text readers. Depends on types.h. Does no colour-space work.
#pragma once

#include "engine/core/types.h"

namespace KIX {

struct KS_COLOR
{
    u32 value = 0xFFFFFFFFu;  // blue bits 0-7, green 8-15, red 16-23, alpha 24-31

    KS_COLOR() = default;
    KS_COLOR(u32 argb) : value(argb) {}  // implicit: a packed word is a colour
    KS_COLOR(int a, int r, int g, int b);

    void set_argb(u32 argb) { value = argb; }
    u32 argb() const { return value; }

    u8 alpha() const { return static_cast<u8>(value >> 24); }
    u8 red() const { return static_cast<u8>(value >> 16); }
    u8 green() const { return static_cast<u8>(value >> 8); }
    u8 blue() const { return static_cast<u8>(value); }

    // Channel by channel, each modulo 256.
    KS_COLOR operator+(const KS_COLOR& other) const;
    KS_COLOR operator-(const KS_COLOR& other) const;
    KS_COLOR operator*(unsigned int factor) const;
    // Divides each channel by the low 8 bits of `divisor`; a zero low byte
    // gives black with zero alpha instead of a division fault.
    KS_COLOR operator/(int divisor) const;

    bool operator==(const KS_COLOR& other) const { return value == other.value; }
    bool operator!=(const KS_COLOR& other) const { return value != other.value; }

    // Decimal "a r g b" (single blanks); fewer than four numbers leave the
    // colour unchanged; each number is cut to its low 8 bits.
    void by_str(const char* text);
};

// Hexadecimal "AARRGGBB" (leading blanks and 0x allowed). No digits gives 0;
// a number above 0xFFFFFFFF gives 0xFFFFFFFF.
KS_COLOR color_from_hex(const char* text);

struct KS_COLORF
{
    float r = 0.0f, g = 0.0f, b = 0.0f, a = 0.0f;

    KS_COLORF() = default;
    KS_COLORF(float r_, float g_, float b_, float a_) : r(r_), g(g_), b(b_), a(a_) {}
    explicit KS_COLORF(u32 argb);

    // Each component clamped to 0..1 and rounded to a byte.
    u32 argb() const;

    KS_COLORF operator+(const KS_COLORF& o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    KS_COLORF operator-(const KS_COLORF& o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
    KS_COLORF operator*(const KS_COLORF& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    KS_COLORF operator*(float f) const { return {r * f, g * f, b * f, a * f}; }
    KS_COLORF operator/(float f) const { return {r / f, g / f, b / f, a / f}; }
    KS_COLORF& operator+=(const KS_COLORF& o) { return *this = *this + o; }
    KS_COLORF& operator-=(const KS_COLORF& o) { return *this = *this - o; }
    KS_COLORF& operator*=(float f) { return *this = *this * f; }
    bool operator==(const KS_COLORF& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
    bool operator!=(const KS_COLORF& o) const { return !(*this == o); }
};

}  // namespace KIX
