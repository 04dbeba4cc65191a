// KC_FONT measuring, line alignment and printing. The 8-bit and the wide
// paths differ on purpose in a few places (what a line's width sums, two
// alignment offsets, how the pen moves): each print path keeps its own.
#include "engine/PRIMITIVES/FONT/font.h"

#include <cmath>
#include <cstdarg>
#include <cstdio>

#include "engine/core/string_utils.h"

namespace KIX {

namespace {

// A byte of 8-bit text, taken as a signed value.
int byte_code(char c) { return static_cast<signed char>(c); }

}  // namespace

// A null or empty text still counts as one line; "a\nb\n" counts three.
int KC_FONT::count_lines(const char* text)
{
    int n = 1;
    for (const char* p = text; p && *p; ++p)
        if (*p == '\n')
            ++n;
    return n;
}

int KC_FONT::count_lines_w(const wchar_t* text)
{
    int n = 1;
    for (const wchar_t* p = text; p && *p; ++p)
        if (*p == L'\n')
            ++n;
    return n;
}

int KC_FONT::line_length(const char* text) const
{
    int n = 0;
    for (const char* p = text; p && *p && *p != '\n'; ++p)
        ++n;
    return n;
}

// Only the first line is summed, adding each glyph's width (not its advance) plus letter_spacing.
// A byte without a glyph adds the spacing alone, with no '?' fallback. For "ab" with widths 8 and
// 9 and spacing 1, the result is 19.
int KC_FONT::line_width(const char* text) const
{
    if (!text || !*text || *text == '\n')
        return 0;
    int sum = 0;
    for (const char* p = text; *p && *p != '\n'; ++p) {
        auto it = glyphs.find(byte_code(*p));
        sum += letter_spacing + (it != glyphs.end() ? it->second.width : 0);
    }
    return sum;
}

// Sums (xadvance + letter_spacing) times the sprite's x scale, truncating after each glyph. Codes
// without a glyph or with a zero advance add nothing. Two advances of 10 at scale 1.5 give 15,
// then 30.
int KC_FONT::line_width_w(const wchar_t* text) const
{
    if (glyphs.empty() || !text || !*text || *text == L'\n')
        return 0;
    const float sx = scale_x();
    int sum = 0;
    for (const wchar_t* p = text; *p && *p != L'\n'; ++p) {
        auto it = glyphs.find(static_cast<int>(*p));
        if (it != glyphs.end() && it->second.xadvance > 0)
            sum = static_cast<int>(static_cast<float>(sum) +
                                   static_cast<float>(it->second.xadvance + letter_spacing) * sx);
    }
    return sum;
}

// Every character counts the same: three characters with a nominal width of 20 and no spacing give
// 60.
int KC_FONT::fixed_line_width_w(const wchar_t* text) const
{
    if (glyphs.empty() || !text || !*text || *text == L'\n')
        return 0;
    int n = 0;
    for (const wchar_t* p = text; *p && *p != L'\n'; ++p)
        ++n;
    return n * (letter_spacing + nominal_glyph_width);
}

// A centring anchor gives half the width, negated and truncated toward zero: a width of 19 gives
// -9. ANCHOR_TOP_RIGHT is not in this list and gets 0 on the 8-bit path.
int KC_FONT::align_offset_x(const char* text) const
{
    const int w = line_width(text);
    switch (alignment) {
    case ANCHOR_CENTER:
    case ANCHOR_TOP:
    case ANCHOR_BOTTOM:
        return static_cast<int>(std::trunc(w * -0.5));
    case ANCHOR_BOTTOM_RIGHT:
    case ANCHOR_RIGHT:
        return -w;
    default:
        return 0;
    }
}

// The same rules on the wide width, except that ANCHOR_TOP_RIGHT also shifts by the whole width.
int KC_FONT::align_offset_x_w(const wchar_t* text) const
{
    const int w = line_width_w(text);
    switch (alignment) {
    case ANCHOR_CENTER:
    case ANCHOR_TOP:
    case ANCHOR_BOTTOM:
        return -(w / 2);
    case ANCHOR_TOP_RIGHT:
    case ANCHOR_BOTTOM_RIGHT:
    case ANCHOR_RIGHT:
        return -w;
    default:
        return 0;
    }
}

// With mid_divisor 4, three lines and line_height 20, h is 60. Centring gives -15, ANCHOR_TOP
// gives 30, and a bottom anchor gives -60. ANCHOR_TOP_LEFT gives 30 on the 8-bit path and 0 on the
// wide one.
int KC_FONT::align_y(int lines, bool wide) const
{
    const int h = lines * line_height;
    // Centring divides by the owner's divisor; 0 would divide by zero, so
    // both paths then lift the text by its whole height.
    const int centred = mid_divisor != 0.0f ? -static_cast<int>(std::trunc(static_cast<float>(h) / mid_divisor)) : -h;
    switch (alignment) {
    case ANCHOR_CENTER:
    case ANCHOR_LEFT:
    case ANCHOR_RIGHT:
        return centred;
    case ANCHOR_TOP_LEFT:
        return wide ? 0 : h / 2;
    case ANCHOR_TOP:
        return h / 2;
    case ANCHOR_BOTTOM_RIGHT:
    case ANCHOR_BOTTOM:
        return -h;
    default:
        return 0;
    }
}

int KC_FONT::align_offset_y(const char* text) const { return align_y(count_lines(text), false); }

int KC_FONT::align_offset_y_w(const wchar_t* text) const { return align_y(count_lines_w(text), true); }

// Uses the same '?' fallback as draw_glyph, so layouts advance exactly as drawing does.
int KC_FONT::spot_advance(int code) const
{
    const KS_GLYPH* g = find_glyph(code);
    return g ? g->xadvance : 0;
}

// The x offset is added unscaled, while the y offset is multiplied by the sprite's y scale. The
// advance is returned even when there is no sprite to draw with.
int KC_FONT::draw_glyph(int code, int x, int y)
{
    const KS_GLYPH* g = find_glyph(code);
    if (!g)
        return 0;
    if (sprite) {
        sprite->draw_glyph(static_cast<float>(x + g->xoffset),
                           static_cast<float>(y) + static_cast<float>(g->yoffset) * scale_y(), g->tex_left, g->tex_top,
                           g->tex_right, g->tex_bottom, g->width, g->height);
    }
    return g->xadvance;
}

template <class EMIT>
void KC_FONT::walk_text(int x, int y, const char* text, EMIT emit) const
{
    if (!text)
        return;
    // The horizontal offset is recomputed for each line from that line's own width. The vertical
    // offset is computed once from the line count of the whole text.
    int ox = align_offset_x(text);
    const int oy = align_offset_y(text);
    int pen = 0, line = 0;
    for (const char* p = text; *p; ++p) {
        if (*p == '\n') {
            ++line;
            ox = align_offset_x(p + 1);
            pen = 0;
            continue;
        }
        // A missing glyph still moves the pen by the letter spacing.
        pen += letter_spacing + emit(byte_code(*p), x + ox + pen, y + oy + line * (line_spacing + line_height));
    }
}

template <class EMIT>
void KC_FONT::walk_text_w(int x, int y, const wchar_t* text, EMIT emit) const
{
    if (!text)
        return;
    // The pen is a float scaled by the x scale. A glyph with a zero advance adds no letter spacing
    // here, unlike the 8-bit walk.
    int ox = align_offset_x_w(text);
    const int oy = align_offset_y_w(text);
    const float sx = scale_x();
    float pen = 0.0f;
    int line = 0;
    for (const wchar_t* p = text; *p; ++p) {
        if (*p == L'\n') {
            ++line;
            ox = align_offset_x_w(p + 1);
            pen = 0.0f;
            continue;
        }
        const int advance =
            emit(static_cast<int>(*p), static_cast<int>(pen + x + ox), y + oy + line * (line_spacing + line_height));
        if (advance != 0)
            pen += static_cast<float>(advance + letter_spacing) * sx;
    }
}

void KC_FONT::draw_text(int x, int y, const char* text)
{
    walk_text(x, y, text, [this](int code, int gx, int gy) { return draw_glyph(code, gx, gy); });
}

void KC_FONT::draw_text_w(int x, int y, const wchar_t* text)
{
    walk_text_w(x, y, text, [this](int code, int gx, int gy) { return draw_glyph(code, gx, gy); });
}

std::vector<KS_GLYPH_SPOT> KC_FONT::layout_text(int x, int y, const char* text) const
{
    std::vector<KS_GLYPH_SPOT> spots;
    // Each record carries the advance it returns, so the pen moves exactly as in draw_text.
    walk_text(x, y, text, [&](int code, int gx, int gy) {
        spots.push_back({code, gx, gy, spot_advance(code)});
        return spots.back().advance;
    });
    return spots;
}

std::vector<KS_GLYPH_SPOT> KC_FONT::layout_text_w(int x, int y, const wchar_t* text) const
{
    std::vector<KS_GLYPH_SPOT> spots;
    walk_text_w(x, y, text, [&](int code, int gx, int gy) {
        spots.push_back({code, gx, gy, spot_advance(code)});
        return spots.back().advance;
    });
    return spots;
}

void KC_FONT::print(int x, int y, const char* format, ...)
{
    if (!text_buffer || !format)
        return;
    va_list args;
    va_start(args, format);
    // Room is kept for a few bytes past the cut, as callers have always had.
    std::vsnprintf(text_buffer.get(), static_cast<size_t>(buffer_size - 4), format, args);
    va_end(args);
    draw_text(x, y, text_buffer.get());
}

void KC_FONT::print_w(int x, int y, const wchar_t* format, ...)
{
    if (!wide_buffer || !format)
        return;
    va_list args;
    va_start(args, format);
    wide_vsprintf(wide_buffer.get(), buffer_size, format, args);
    va_end(args);
    // An empty formatted result draws nothing.
    if (wide_buffer[0] != 0)
        draw_text_w(x, y, wide_buffer.get());
}

KS_TRANSFORM3* KC_FONT::print_w_at(KS_TRANSFORM3* transform, unsigned align, const wchar_t* text)
{
    if (!sprite)
        return nullptr;
    // A copy of the given transform's world transform, cut from its own parent, becomes the
    // sprite's parent for this call only. It lives on the stack, so the link must be undone before
    // returning.
    KS_TRANSFORM3* own = sprite->get_transform();
    KS_TRANSFORM3 world;
    if (transform) {
        world = transform->world();
        world.parent = nullptr;
        if (own)
            own->parent = &world;
    }
    const unsigned saved = alignment;
    // The alignment applies to this print only and is restored right after it.
    alignment = align;
    // Drawn as it stands: a percent sign in it is an ordinary character.
    if (wide_buffer)
        print_w(0, 0, L"%s", text ? text : L"");
    alignment = saved;
    if (own)
        own->parent = nullptr;
    return own;
}

}  // namespace KIX
