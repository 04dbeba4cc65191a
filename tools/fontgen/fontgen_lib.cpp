/*
 * Builds a bitmap font from a TrueType file: generate rasterizes a character set, packs the glyphs
 * into a single page and gathers kerning pairs, and to_xml describes that page and its glyphs as
 * XML. write_font chains the two with the PNG encoder and writes a stem.xml and stem.png pair.
 * generate packs twice: first over every candidate width to find the best page, then again at the
 * chosen width, because the packer's output array holds only the last layout it made. parse_color
 * and decode_utf8 turn text options into a colour value and extra code points.
 */
#include "tools/fontgen/fontgen_lib.h"

#include "tools/fontgen/rasterizer.h"

#include "engine/core/utf8.h"

#include <pugixml.hpp>

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <numeric>
#include <sstream>

namespace fontgen {

const char* default_font_path() { return "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"; }

// Printable ASCII (32-126, 95 codes) and 160-255 (96 codes) make 191 codes before the extra ones;
// sorting and then unique give an ascending list without duplicates, so an extra code already in
// those ranges appears only once.
std::vector<uint32_t> character_set(const std::vector<uint32_t>& extra)
{
    std::vector<uint32_t> codes;
    for (uint32_t c = 32; c <= 126; ++c)
        codes.push_back(c);
    for (uint32_t c = 160; c <= 255; ++c)
        codes.push_back(c);
    codes.insert(codes.end(), extra.begin(), extra.end());
    std::sort(codes.begin(), codes.end());
    codes.erase(std::unique(codes.begin(), codes.end()), codes.end());
    return codes;
}

namespace {

constexpr int kMaxPage = 4096;
constexpr int kPageStep = 16;  // the page widths tried are multiples of it

// Shelf packing, tallest first so rows waste little. Zero-sized glyphs (the
// blank) take no room and stay at 0, 0. Returns the height used, or -1 when a
// glyph is wider than the page.
int pack(std::vector<GlyphImage>& images, const std::vector<size_t>& order, int width, int spacing,
         std::vector<std::pair<int, int>>& places)
{
    places.assign(images.size(), {0, 0});
    // Spacing acts as a margin at the page's left and top edges and as the gap between neighbours;
    // shelf is the tallest glyph on the current row so far.
    int x = spacing, y = spacing, shelf = 0;
    for (size_t i : order) {
        const GlyphImage& g = images[i];
        if (g.width == 0 || g.height == 0)
            continue;
        // Even alone on a row, with margins on both sides, this glyph is too wide, so no layout at
        // this width can succeed.
        if (g.width + 2 * spacing > width)
            return -1;
        // With width 64, spacing 1 and glyphs 20 wide: they go at x 1, 22 and 43, leaving x at 64;
        // the next needs 64 + 20 + 1 = 85 > 64, so it opens a new shelf.
        if (x + g.width + spacing > width) {
            y += shelf + spacing;
            x = spacing;
            shelf = 0;
        }
        places[i] = {x, y};
        x += g.width + spacing;
        shelf = std::max(shelf, g.height);
    }
    // The bottom of the last shelf plus the bottom margin; when no glyph takes room, this is 2 *
    // spacing, which is 0 when spacing is 0.
    return y + shelf + spacing;
}

// Only the first broken range is reported. Success means error is still empty, so the caller must
// pass it in cleared.
bool check_options(const Options& o, std::string& error)
{
    if (o.pixel_size < 4 || o.pixel_size > 512)
        error = "size must be 4..512 pixels";
    else if (o.outline < 0 || o.outline > 32)
        error = "outline must be 0..32 pixels";
    else if (o.spacing < 0 || o.spacing > 16)
        error = "spacing must be 0..16 pixels";
    return error.empty();
}

}  // namespace

bool generate(const Options& options, Font& font, std::string& error)
{
    // Cleared first because check_options judges success by whether error is still empty.
    error.clear();
    if (!check_options(options, error))
        return false;
    Rasterizer raster;
    if (!raster.open(options.font_path, options.pixel_size, error))
        return false;

    RasterStyle style{options.outline, options.fill_top, options.fill_bottom, options.outline_color};
    std::vector<GlyphImage> images;
    for (uint32_t code : character_set(options.extra_codes)) {
        // The blank and the no-break space have no outline in any font; keep them.
        if (!raster.has_code(code) && code != 32)
            continue;
        GlyphImage image;
        // A glyph the rasterizer fails to render is dropped without an error; only an empty set
        // fails.
        if (raster.render(code, style, image))
            images.push_back(std::move(image));
    }
    if (images.empty()) {
        error = "the font has none of the requested characters";
        return false;
    }

    // The indices are sorted, not the images, so images, places and the glyph list all stay in
    // ascending code order; stable_sort keeps equal sizes in code order too.
    std::vector<size_t> order(images.size());
    std::iota(order.begin(), order.end(), size_t{0});
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        if (images[a].height != images[b].height)
            return images[a].height > images[b].height;
        return images[a].width > images[b].width;
    });
    // The page of least area over the widths tried, as high as its rows:
    // the renderer takes textures of any size, so nothing is rounded up to a
    // power of two. On equal areas the squarer page.
    std::vector<std::pair<int, int>> places;
    int width = 0, used = -1;
    // Widths run from 64 to 4096 in steps of 16, which makes 253 trial packings.
    for (int w = kPageStep * 4; w <= kMaxPage; w += kPageStep) {
        const int rows = pack(images, order, w, options.spacing, places);
        if (rows < 0 || rows > kMaxPage)
            continue;
        // Before the first fit, best is 0 * -1, but it is never compared because used < 0 decides
        // first. Example: 64 x 300 and 128 x 150 both have area 19200, and the 128-wide page wins
        // since its longer side is 150, not 300.
        const long long area = 1LL * w * rows, best = 1LL * width * used;
        if (used < 0 || area < best || (area == best && std::max(w, rows) < std::max(width, used))) {
            width = w;
            used = rows;
        }
    }
    if (used < 0) {
        error = "the glyphs do not fit one page of 4096 x 4096 pixels";
        return false;
    }
    // Repacked at the chosen width because places still holds the layout of the last width tried.
    used = pack(images, order, width, options.spacing, places);

    font = Font{};
    font.face = raster.face_name();
    font.bold = raster.bold();
    font.italic = raster.italic();
    font.size = options.pixel_size;
    // The line height grows by twice the outline and the baseline by the outline once, allowing
    // for the outline above and below the line's glyphs.
    font.line_height = raster.line_height() + 2 * options.outline;
    font.base = raster.base() + options.outline;
    font.page_width = width;
    // At least 1, so a set whose glyphs all have zero size still gets a one-pixel-high page.
    font.page_height = std::max(used, 1);
    font.pixels.assign(static_cast<size_t>(font.page_width) * font.page_height, 0);
    for (size_t i = 0; i < images.size(); ++i) {
        const GlyphImage& img = images[i];
        Glyph g{img.code,   places[i].first, places[i].second, img.width,
                img.height, img.xoffset,     img.yoffset,      img.xadvance};
        // Copied row by row because glyph rows are img.width apart and page rows are page_width
        // apart; zero-sized glyphs copy nothing.
        for (int y = 0; y < img.height; ++y)
            std::copy_n(img.pixels.begin() + static_cast<ptrdiff_t>(y) * img.width, img.width,
                        font.pixels.begin() + static_cast<ptrdiff_t>(g.y + y) * font.page_width + g.x);
        font.glyphs.push_back(g);
    }
    // Every ordered pair is asked, including a glyph with itself, so 200 glyphs make 40000
    // queries; only nonzero amounts are kept.
    for (const Glyph& a : font.glyphs)
        for (const Glyph& b : font.glyphs)
            if (int amount = raster.kerning(a.code, b.code); amount != 0)
                font.kernings.push_back({a.code, b.code, amount});
    return true;
}

std::string to_xml(const Font& font, const Options& options)
{
    pugi::xml_document doc;
    auto decl = doc.append_child(pugi::node_declaration);
    decl.append_attribute("version") = "1.0";
    auto root = doc.append_child("font");

    auto info = root.append_child("info");
    info.append_attribute("face") = font.face.c_str();
    info.append_attribute("size") = font.size;
    info.append_attribute("bold") = font.bold ? 1 : 0;
    info.append_attribute("italic") = font.italic ? 1 : 0;
    info.append_attribute("charset") = "";
    // Because unicode is 1 and charset is empty, each char id below is the code point itself.
    info.append_attribute("unicode") = 1;
    info.append_attribute("stretchH") = 100;
    info.append_attribute("smooth") = 1;
    info.append_attribute("aa") = 1;
    info.append_attribute("padding") = "0,0,0,0";
    // Written as one value for both axes, since pack uses a single spacing both across and down.
    const std::string spacing = std::to_string(options.spacing) + "," + std::to_string(options.spacing);
    info.append_attribute("spacing") = spacing.c_str();
    info.append_attribute("outline") = options.outline;

    auto common = root.append_child("common");
    common.append_attribute("lineHeight") = font.line_height;
    common.append_attribute("base") = font.base;
    common.append_attribute("scaleW") = font.page_width;
    common.append_attribute("scaleH") = font.page_height;
    common.append_attribute("pages") = 1;
    common.append_attribute("packed") = 0;

    auto page = root.append_child("pages").append_child("page");
    page.append_attribute("id") = 0;
    page.append_attribute("file") = options.page_file.c_str();

    auto chars = root.append_child("chars");
    chars.append_attribute("count") = static_cast<unsigned>(font.glyphs.size());
    for (const Glyph& g : font.glyphs) {
        auto c = chars.append_child("char");
        c.append_attribute("id") = g.code;
        c.append_attribute("x") = g.x;
        c.append_attribute("y") = g.y;
        c.append_attribute("width") = g.width;
        c.append_attribute("height") = g.height;
        c.append_attribute("xoffset") = g.xoffset;
        c.append_attribute("yoffset") = g.yoffset;
        c.append_attribute("xadvance") = g.xadvance;
        c.append_attribute("page") = 0;
        c.append_attribute("chnl") = 15;
    }
    auto kernings = root.append_child("kernings");
    kernings.append_attribute("count") = static_cast<unsigned>(font.kernings.size());
    for (const Kerning& k : font.kernings) {
        auto e = kernings.append_child("kerning");
        e.append_attribute("first") = k.first;
        e.append_attribute("second") = k.second;
        e.append_attribute("amount") = k.amount;
    }
    std::ostringstream out;
    doc.save(out, "  ", pugi::format_default, pugi::encoding_utf8);
    return out.str();
}

bool write_font(const Options& options, const std::string& stem, std::string& error)
{
    Options named = options;
    // Only the file name goes into the XML, not the stem's directories, so the page is found
    // beside the .xml file.
    named.page_file = std::filesystem::path(stem + ".png").filename().string();
    Font font;
    if (!generate(named, font, error))
        return false;
    std::vector<unsigned char> png;
    if (!encode_png(font, png, error))
        return false;
    const std::string xml = to_xml(font, named);
    // Both files are opened and written before either is checked, so when one fails the other may
    // already be written.
    std::ofstream xml_file(stem + ".xml", std::ios::binary);
    xml_file.write(xml.data(), static_cast<std::streamsize>(xml.size()));
    std::ofstream png_file(stem + ".png", std::ios::binary);
    png_file.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    if (!xml_file || !png_file) {
        error = "cannot write " + stem + ".xml / .png";
        return false;
    }
    return true;
}

// A "#" or "0x" prefix is optional. Six hex digits get 0xFF in the top byte, and eight are taken
// as they stand: "#ff8000" gives 0xFFFF8000. Any other length, or a non-hex character, fails and
// leaves color unchanged.
bool parse_color(const std::string& text, uint32_t& color)
{
    std::string_view s = text;
    if (s.starts_with('#'))
        s.remove_prefix(1);
    else if (s.starts_with("0x") || s.starts_with("0X"))
        s.remove_prefix(2);
    if (s.size() != 6 && s.size() != 8)
        return false;
    uint32_t value = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value, 16);
    if (ec != std::errc{} || end != s.data() + s.size())
        return false;
    color = s.size() == 6 ? (0xFF000000u | value) : value;
    return true;
}

// Code points are appended to codes rather than replacing them, and only when utf8_decode reports
// success; otherwise codes is left as it was.
bool decode_utf8(const std::string& text, std::vector<uint32_t>& codes)
{
    std::vector<char32_t> read;
    const bool whole = KIX::utf8_decode(text, read);
    if (whole)
        codes.insert(codes.end(), read.begin(), read.end());
    return whole;
}

}  // namespace fontgen
