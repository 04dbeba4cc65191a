// Font maker: rasterises a TrueType font with FreeType into one glyph page
// (RGBA, written as PNG) and a bitmap-font description in the engine's XML
// format (info, common, pages, chars, kernings).
// Depends on FreeType, libpng and pugixml. It lays every glyph out on a
// single page; it does not make several pages, distance fields or packed
// channels, and it never reads fonts from anywhere but the path it is given.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace fontgen {

// The DejaVu Sans face shipped by Debian's fonts-dejavu-core.
const char* default_font_path();

struct Options
{
    std::string font_path = default_font_path();
    int pixel_size = 20;  // the em size in pixels
    // Outline thickness in pixels, 0 for none. Glyphs grow by it on every side,
    // the line height and each advance by twice it, so outlines never overlap.
    int outline = 0;
    uint32_t fill_top = 0xFFFFFFFF;     // 0xAARRGGBB at the top of the line
    uint32_t fill_bottom = 0xFFFFFFFF;  // at the bottom; equal to fill_top for a plain fill
    uint32_t outline_color = 0xFF000000;
    int spacing = 2;                       // empty pixels between glyphs on the page
    std::vector<uint32_t> extra_codes;     // code points beyond Latin-1
    std::string page_file = "font_0.png";  // the page name written into the description
};

struct Glyph
{
    uint32_t code = 0;
    int x = 0, y = 0, width = 0, height = 0;
    int xoffset = 0, yoffset = 0, xadvance = 0;
};

struct Kerning
{
    uint32_t first = 0, second = 0;
    int amount = 0;
};

struct Font
{
    std::string face;  // family name reported by the font file
    bool bold = false, italic = false;
    int size = 0;
    int line_height = 0;
    int base = 0;
    int page_width = 0, page_height = 0;
    std::vector<Glyph> glyphs;      // ascending code
    std::vector<Kerning> kernings;  // ascending (first, second)
    std::vector<uint32_t> pixels;   // page_width x page_height, 0xAARRGGBB, straight alpha
};

// Printable Latin-1 (32-126 and 160-255) followed by the extra codes,
// sorted and without repeats.
std::vector<uint32_t> character_set(const std::vector<uint32_t>& extra);

// Rasterises and lays out the font. False with a message in `error` when the
// font cannot be opened, the size is out of range or the page would be too big.
bool generate(const Options& options, Font& font, std::string& error);

// The description as XML text (UTF-8, deterministic).
std::string to_xml(const Font& font, const Options& options);

// The page as PNG bytes (8-bit RGBA, no time stamp: same input, same bytes).
bool encode_png(const Font& font, std::vector<unsigned char>& png, std::string& error);

// Writes `<stem>.xml` and `<stem>.png`; the description names the page by the
// file name of `<stem>.png`.
bool write_font(const Options& options, const std::string& stem, std::string& error);

// "AARRGGBB" or "RRGGBB" (opaque), with or without a leading '#' or "0x".
bool parse_color(const std::string& text, uint32_t& color);

// Code points of a UTF-8 text added to codes; false, adding none, on a
// malformed sequence (read by the engine's codec, so overlong forms and
// surrogates are malformed too).
bool decode_utf8(const std::string& text, std::vector<uint32_t>& codes);

}  // namespace fontgen
