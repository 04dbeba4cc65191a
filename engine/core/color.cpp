/*
 * Implements the packed colour word's channel arithmetic and text readers, and the conversion
 * between that word and the float colour; every packed result goes through pack, which masks each
 * channel to 8 bits.
 */
#include "engine/core/color.h"

#include <cctype>
#include <cstdlib>

#include "engine/core/text_fields.h"

namespace KIX {

namespace {

u32 pack(u32 a, u32 r, u32 g, u32 b)
{
    // Masking before shifting keeps overflow inside its own byte: 200 + 100 = 300 stores 44.
    return ((a & 0xFF) << 24) | ((r & 0xFF) << 16) | ((g & 0xFF) << 8) | (b & 0xFF);
}

template <typename Op>
KS_COLOR per_channel(const KS_COLOR& x, const KS_COLOR& y, Op op)
{
    // Both colours are split into bytes, the operation runs on each pair as u32, and pack wraps
    // the results.
    return KS_COLOR(
        pack(op(x.alpha(), y.alpha()), op(x.red(), y.red()), op(x.green(), y.green()), op(x.blue(), y.blue())));
}

u8 to_byte(float c)
{
    if (c >= 1.0f)
        return 255;
    // Written as "not above 0" so that NaN lands here too: converting NaN to
    // an int is undefined.
    if (!(c > 0.0f))
        return 0;
    // Adding 0.5 rounds to nearest: 0.5 becomes 127.5 + 0.5, stored as 128.
    return static_cast<u8>(static_cast<int>(c * 255.0f + 0.5f));
}

}  // namespace

KS_COLOR::KS_COLOR(int a, int r, int g, int b)
    : value(pack(static_cast<u32>(a), static_cast<u32>(r), static_cast<u32>(g), static_cast<u32>(b)))
{}

KS_COLOR KS_COLOR::operator+(const KS_COLOR& other) const
{
    return per_channel(*this, other, [](u32 p, u32 q) { return p + q; });
}

KS_COLOR KS_COLOR::operator-(const KS_COLOR& other) const
{
    // Subtraction wraps as unsigned: 10 - 20 gives 0xFFFFFFF6, masked to 246.
    return per_channel(*this, other, [](u32 p, u32 q) { return p - q; });
}

KS_COLOR KS_COLOR::operator*(unsigned int factor) const
{
    return per_channel(*this, *this, [factor](u32 p, u32) { return p * factor; });
}

KS_COLOR KS_COLOR::operator/(int divisor) const
{
    // Only the low byte of the divisor counts, so 256 acts as 0 and 257 as 1.
    u32 d = static_cast<u32>(divisor) & 0xFF;
    if (d == 0)
        return KS_COLOR(0u);
    return per_channel(*this, *this, [d](u32 p, u32) { return p / d; });
}

void KS_COLOR::by_str(const char* text)
{
    auto items = text_fields(text, 4);
    if (items.empty())
        return;
    *this = KS_COLOR(std::atoi(items[0].c_str()), std::atoi(items[1].c_str()), std::atoi(items[2].c_str()),
                     std::atoi(items[3].c_str()));
}

KS_COLOR color_from_hex(const char* text)
{
    if (!text)
        return KS_COLOR(0u);
    // Read the sign ourselves so that a negative text wraps in 32 bits, as the
    // colour word is 32-bit whatever the width of unsigned long.
    const char* p = text;
    while (std::isspace(static_cast<unsigned char>(*p)))
        ++p;
    bool negative = false;
    if (*p == '+' || *p == '-')
        negative = (*p++ == '-');
    if (!std::isxdigit(static_cast<unsigned char>(*p)))
        return KS_COLOR(0u);
    // With base 16, strtoull accepts an optional 0x prefix and stops at the first non-hex
    // character.
    unsigned long long magnitude = std::strtoull(p, nullptr, 16);
    if (magnitude > 0xFFFFFFFFull)
        return KS_COLOR(0xFFFFFFFFu);
    u32 word = static_cast<u32>(magnitude);
    // A negative text wraps: "-1" gives 0xFFFFFFFF.
    return KS_COLOR(negative ? 0u - word : word);
}

KS_COLORF::KS_COLORF(u32 argb)
{
    const float k = 1.0f / 255.0f;
    r = static_cast<float>((argb >> 16) & 0xFF) * k;
    g = static_cast<float>((argb >> 8) & 0xFF) * k;
    b = static_cast<float>(argb & 0xFF) * k;
    a = static_cast<float>(argb >> 24) * k;
}

u32 KS_COLORF::argb() const { return pack(to_byte(a), to_byte(r), to_byte(g), to_byte(b)); }

}  // namespace KIX
