/*
 * Turns one code point of a FreeType face into a straight-alpha RGBA image with its placement
 * metrics. open must succeed first: it loads the face, sets the pixel size and records the line
 * height and base that render and the getters use. render loads the glyph's outline, optionally
 * strokes a copy of it into a border, and turns both into coverage bitmaps. It then paints the
 * fill colour, graded by the glyph's row in the line, over the outline colour across the union of
 * the two bitmaps. The stroker lives in Impl and is reused between glyphs of the same outline
 * width.
 */
#include "tools/fontgen/rasterizer.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_GLYPH_H
#include FT_STROKER_H

#include <algorithm>
#include <cmath>

namespace fontgen {

namespace {

// 26.6 fixed point to whole pixels, rounding up (metrics must not clip).
int ceil_px(FT_Pos v) { return static_cast<int>((v + 63) >> 6); }
// Rounds 26.6 values to the nearest pixel, halves up: 96 (1.5 px) gives (96 + 32) >> 6 = 2.
int round_px(FT_Pos v) { return static_cast<int>((v + 32) >> 6); }

// One rendered coverage bitmap placed relative to the pen and the baseline.
struct Coverage
{
    // left is the bitmap's first column right of the pen and top its first row above the baseline,
    // as FreeType reports them.
    int left = 0, top = 0, width = 0, rows = 0;
    std::vector<uint8_t> alpha;

    // Reads outside the bitmap give 0, so render can sample both bitmaps anywhere over their
    // union.
    uint8_t at(int x, int y) const
    {  // x, y relative to (left, top), y down
        if (x < 0 || y < 0 || x >= width || y >= rows)
            return 0;
        return alpha[static_cast<size_t>(y) * width + x];
    }
};

// Copies the 8-bit coverage into a top-down, tightly packed buffer. The glyph passed in is freed
// on every path.
bool to_coverage(FT_Glyph glyph, Coverage& out)
{
    // The glyph is consumed: FT_Glyph_To_Bitmap replaces it.
    if (FT_Glyph_To_Bitmap(&glyph, FT_RENDER_MODE_NORMAL, nullptr, 1) != 0) {
        FT_Done_Glyph(glyph);
        return false;
    }
    auto* bmp = reinterpret_cast<FT_BitmapGlyph>(glyph);
    const FT_Bitmap& b = bmp->bitmap;
    out.left = bmp->left;
    out.top = bmp->top;
    out.width = static_cast<int>(b.width);
    out.rows = static_cast<int>(b.rows);
    out.alpha.assign(static_cast<size_t>(out.width) * out.rows, 0);
    const int pitch = std::abs(b.pitch);
    for (int y = 0; y < out.rows; ++y) {
        // A negative pitch stores the rows bottom-up.
        const unsigned char* row = b.buffer + (b.pitch >= 0 ? y : out.rows - 1 - y) * pitch;
        std::copy(row, row + out.width, out.alpha.begin() + static_cast<ptrdiff_t>(y) * out.width);
    }
    FT_Done_Glyph(glyph);
    return true;
}

uint8_t channel(uint32_t c, int shift) { return static_cast<uint8_t>((c >> shift) & 0xFF); }

// Interpolates each of the four channels, alpha included: t = 0 gives a and t = 1 gives b.
// Channels 0 and 255 at t = 0.5 give 127.5, which lround makes 128.
uint32_t lerp_color(uint32_t a, uint32_t b, double t)
{
    uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const double v = channel(a, shift) + (channel(b, shift) - channel(a, shift)) * t;
        out |= static_cast<uint32_t>(std::lround(v)) << shift;
    }
    return out;
}

// `top` over `under`, both with straight alpha scaled by their coverage.
uint32_t compose(uint32_t top, uint8_t top_cov, uint32_t under, uint8_t under_cov)
{
    // Each effective alpha is the coverage times the colour's own alpha. An opaque fill at full
    // coverage gives at = 1, so the result is the fill alone. Half coverage over an opaque border
    // gives at = 0.5, au = 1 and a = 1, so the colour is an even mix of the two.
    const double at = top_cov / 255.0 * channel(top, 24) / 255.0;
    const double au = under_cov / 255.0 * channel(under, 24) / 255.0;
    const double a = at + au * (1.0 - at);
    if (a <= 0.0)
        return 0;
    uint32_t out = static_cast<uint32_t>(std::lround(a * 255.0)) << 24;
    for (int shift = 0; shift < 24; shift += 8) {
        const double v = (channel(top, shift) * at + channel(under, shift) * au * (1.0 - at)) / a;
        out |= static_cast<uint32_t>(std::lround(v)) << shift;
    }
    return out;
}

}  // namespace

struct Rasterizer::Impl
{
    // Destroyed in reverse order: the stroker and the face before the library that made them.
    // stroker_radius is -1 until a stroker has been set.
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    FT_Stroker stroker = nullptr;
    int stroker_radius = -1;

    ~Impl()
    {
        if (stroker)
            FT_Stroker_Done(stroker);
        if (face)
            FT_Done_Face(face);
        if (library)
            FT_Done_FreeType(library);
    }
};

Rasterizer::Rasterizer() : impl_(std::make_unique<Impl>()) {}
Rasterizer::~Rasterizer() = default;

bool Rasterizer::open(const std::string& path, int pixel_size, std::string& error)
{
    // Nothing here releases an earlier library or face, so each Rasterizer is opened once.
    if (FT_Init_FreeType(&impl_->library) != 0) {
        error = "FreeType could not start";
        return false;
    }
    if (FT_New_Face(impl_->library, path.c_str(), 0, &impl_->face) != 0) {
        error = "cannot open font file: " + path;
        return false;
    }
    FT_Face face = impl_->face;
    if (!FT_IS_SCALABLE(face)) {
        error = "not a scalable font: " + path;
        return false;
    }
    if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixel_size)) != 0) {
        error = "font cannot be set to the requested size";
        return false;
    }
    // Both metrics are rounded up so no glyph is clipped: a height of 1472 (23 px) gives 23, and
    // 1473 gives 24.
    line_height_ = ceil_px(face->size->metrics.height);
    base_ = ceil_px(face->size->metrics.ascender);
    face_name_ = face->family_name ? face->family_name : "";
    bold_ = (face->style_flags & FT_STYLE_FLAG_BOLD) != 0;
    italic_ = (face->style_flags & FT_STYLE_FLAG_ITALIC) != 0;
    return true;
}

// FreeType maps unknown codes to glyph index 0, the missing glyph, so 0 means the face lacks the
// code.
bool Rasterizer::has_code(uint32_t code) const { return impl_->face && FT_Get_Char_Index(impl_->face, code) != 0; }

// Returns 0 when the face has no kerning data or the lookup fails. Otherwise it returns the scaled
// 26.6 x offset, rounded by round_px.
int Rasterizer::kerning(uint32_t left, uint32_t right) const
{
    FT_Face face = impl_->face;
    if (!face || !FT_HAS_KERNING(face))
        return 0;
    FT_Vector delta{};
    if (FT_Get_Kerning(face, FT_Get_Char_Index(face, left), FT_Get_Char_Index(face, right), FT_KERNING_DEFAULT,
                       &delta) != 0)
        return 0;
    return round_px(delta.x);
}

bool Rasterizer::render(uint32_t code, const RasterStyle& style, GlyphImage& image) const
{
    FT_Face face = impl_->face;
    if (!face)
        return false;
    const FT_UInt index = FT_Get_Char_Index(face, code);
    // FT_LOAD_NO_BITMAP skips embedded bitmaps so the slot always holds an outline the stroker can
    // use.
    if (FT_Load_Glyph(face, index, FT_LOAD_DEFAULT | FT_LOAD_NO_BITMAP) != 0)
        return false;
    FT_Glyph fill_glyph = nullptr;
    // FT_Get_Glyph takes a copy of the slot, so fill_glyph stays valid after later loads. It must
    // be freed on every path that does not pass it to to_coverage.
    if (FT_Get_Glyph(face->glyph, &fill_glyph) != 0)
        return false;

    const int outline = style.outline;
    Coverage border;
    if (outline > 0) {
        // The stroker is created once and reset only when the outline width changes; outline * 64
        // converts pixels to 26.6.
        if (impl_->stroker_radius != outline) {
            if (!impl_->stroker && FT_Stroker_New(impl_->library, &impl_->stroker) != 0) {
                FT_Done_Glyph(fill_glyph);
                return false;
            }
            FT_Stroker_Set(impl_->stroker, outline * 64, FT_STROKER_LINECAP_ROUND, FT_STROKER_LINEJOIN_ROUND, 0);
            impl_->stroker_radius = outline;
        }
        FT_Glyph border_glyph = nullptr;
        // The border is stroked on a copy because FT_Glyph_StrokeBorder replaces the glyph it is
        // given, and the fill is still needed.
        if (FT_Glyph_Copy(fill_glyph, &border_glyph) != 0 ||
            FT_Glyph_StrokeBorder(&border_glyph, impl_->stroker, 0, 1) != 0 || !to_coverage(border_glyph, border)) {
            FT_Done_Glyph(fill_glyph);
            return false;
        }
    }
    Coverage fill;
    if (!to_coverage(fill_glyph, fill))
        return false;

    // The union of both bitmaps, in pen coordinates (y up from the baseline).
    int left = fill.left, right = fill.left + fill.width;
    // Example: fill left 1, width 8, top 12, rows 12 and border left 0, width 10, top 13, rows 14
    // give a union of left 0, right 10, top 13, bottom -1. That is a 10 x 14 image.
    int top = fill.top, bottom = fill.top - fill.rows;
    if (border.width > 0 && border.rows > 0) {
        // An empty fill bitmap (a space, say) would otherwise add its zero box at the pen to the
        // union. A glyph with neither bitmap gets width and height 0.
        if (fill.width == 0 || fill.rows == 0) {
            left = border.left, right = border.left + border.width;
            top = border.top, bottom = border.top - border.rows;
        } else {
            left = std::min(left, border.left);
            right = std::max(right, border.left + border.width);
            top = std::max(top, border.top);
            bottom = std::min(bottom, border.top - border.rows);
        }
    }
    image.code = code;
    image.width = std::max(0, right - left);
    image.height = std::max(0, top - bottom);
    // The pen is moved right by the outline so the border never reaches left of it.
    image.xoffset = image.width ? left + outline : 0;
    // Rows from the top of the outlined line down to the image's first row: base 15, outline 1 and
    // top 13 give 3.
    image.yoffset = image.height ? base_ + outline - top : 0;
    // advance.x is in 26.6, so it is rounded to pixels before the outline is added on both sides.
    image.xadvance = round_px(face->glyph->advance.x) + 2 * outline;
    image.pixels.assign(static_cast<size_t>(image.width) * image.height, 0);

    // The gradient runs over the whole outlined line, not the glyph, so every glyph's row at the
    // same line height gets the same colour. With full_line 25, line row 12 gives t = 0.5. A line
    // of one pixel or less uses fill_top alone.
    const int full_line = line_height_ + 2 * outline;
    for (int y = 0; y < image.height; ++y) {
        const int line_y = image.yoffset + y;
        const double t = full_line > 1 ? std::clamp(line_y / double(full_line - 1), 0.0, 1.0) : 0.0;
        const uint32_t fill_color = lerp_color(style.fill_top, style.fill_bottom, t);
        // Converts the image row back to pen space. With top 13 and fill.top 12, image row 0 maps
        // to fill row -1, which reads as coverage 0.
        const int py = top - y;  // pen-space row
        for (int x = 0; x < image.width; ++x) {
            const int px = left + x;
            const uint8_t fc = fill.at(px - fill.left, fill.top - py);
            const uint8_t bc = border.at(px - border.left, border.top - py);
            image.pixels[static_cast<size_t>(y) * image.width + x] = compose(fill_color, fc, style.outline_color, bc);
        }
    }
    return true;
}

}  // namespace fontgen
