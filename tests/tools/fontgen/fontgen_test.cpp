/*
 * Tests the fontgen library. `generate` turns `Options` into a `Font` (sorted glyph list, one ARGB
 * page, line metrics), `to_xml` describes that font, `encode_png` encodes its page, and
 * `write_font` writes both as files. A suite fixture builds one default font once, and every
 * `TEST_F` reads that shared font. The plain `TEST` cases build their own fonts from changed
 * options. The checks cover: the description against the font, Latin-1 coverage and metrics,
 * packing without overlap, identical output from identical input, the PNG round trip, outline and
 * gradient colours, extra characters, refused options, colour and UTF-8 parsing, and writing the
 * files.
 */
#include "tools/fontgen/fontgen_lib.h"

#include <gtest/gtest.h>
#include <png.h>
#include <pugixml.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

namespace {

// A glyph's box in page pixels, collected so that every pair of boxes can be tested for overlap
// and their total area compared with the page.
struct Rect
{
    int x, y, w, h;
};

// One default font made once: rasterising is the slow part of these tests.
class FontgenTest : public ::testing::Test
{
protected:
    // Runs once before the first `TEST_F` of the suite. The font it fills is shared by every test,
    // so no test may change it.
    static void SetUpTestSuite()
    {
        std::string error;
        font_ = new fontgen::Font;
        ASSERT_TRUE(fontgen::generate(fontgen::Options{}, *font_, error)) << error;
    }
    // Runs once after the last test of the suite and frees the shared font.
    static void TearDownTestSuite() { delete font_; }

    // A linear search for the first glyph with this code. It returns nullptr when the font has
    // none.
    static const fontgen::Glyph* glyph(const fontgen::Font& f, uint32_t code)
    {
        for (const auto& g : f.glyphs)
            if (g.code == code)
                return &g;
        return nullptr;
    }
    static fontgen::Font* font_;
};
// The definition of the static member. It stays null until `SetUpTestSuite` runs.
fontgen::Font* FontgenTest::font_ = nullptr;

TEST_F(FontgenTest, DescriptionParsesAndMatchesTheFont)
{
    // The description is written with the same default options the font was generated with.
    const std::string xml = fontgen::to_xml(*font_, fontgen::Options{});
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(xml.c_str()));
    const auto root = doc.child("font");
    ASSERT_TRUE(root);
    // With default options the face is DejaVu Sans at a size of 20 pixels, and the line height
    // exceeds that size.
    EXPECT_STREQ(root.child("info").attribute("face").as_string(), "DejaVu Sans");
    EXPECT_EQ(root.child("info").attribute("size").as_int(), 20);
    const auto common = root.child("common");
    EXPECT_EQ(common.attribute("lineHeight").as_int(), font_->line_height);
    EXPECT_GT(font_->line_height, 20);
    EXPECT_EQ(common.attribute("scaleW").as_int(), font_->page_width);
    EXPECT_EQ(common.attribute("scaleH").as_int(), font_->page_height);
    // With default options the page is named `font_0.png`. `write_font` instead names the page
    // after its stem.
    EXPECT_STREQ(root.child("pages").first_child().attribute("file").as_string(), "font_0.png");

    const auto chars = root.child("chars");
    size_t n = 0;
    // The `char` elements must appear in the font's glyph order. `at` throws if the XML lists more
    // glyphs than the font has, and the count check after the loop catches a shorter list.
    for (auto c : chars.children("char")) {
        const auto& g = font_->glyphs.at(n++);
        EXPECT_EQ(c.attribute("id").as_uint(), g.code);
        EXPECT_EQ(c.attribute("x").as_int(), g.x);
        EXPECT_EQ(c.attribute("height").as_int(), g.height);
        EXPECT_EQ(c.attribute("xadvance").as_int(), g.xadvance);
    }
    EXPECT_EQ(n, font_->glyphs.size());
    EXPECT_EQ(chars.attribute("count").as_uint(), n);
    // The count attribute must equal the number of `kerning` children, whatever that number is,
    // zero included.
    const auto kernings = root.child("kernings");
    EXPECT_EQ(
        kernings.attribute("count").as_uint(),
        static_cast<unsigned>(std::distance(kernings.children("kerning").begin(), kernings.children("kerning").end())));
}

TEST_F(FontgenTest, CoversLatin1WithSensibleMetrics)
{
    // Every printable Latin-1 character, including the blank and the no-break space.
    for (uint32_t code : fontgen::character_set({}))
        EXPECT_NE(glyph(*font_, code), nullptr) << code;
    // There are 95 codes from the blank to the tilde, plus 96 from the no-break space to 0xFF, so
    // 191 in all.
    EXPECT_EQ(font_->glyphs.size(), 95u + 96u);
    const auto* A = glyph(*font_, 'A');
    const auto* i = glyph(*font_, 'i');
    const auto* blank = glyph(*font_, ' ');
    EXPECT_GT(A->width, i->width);
    EXPECT_GT(A->xadvance, i->xadvance);
    // The blank has no pixels but still moves the pen forward.
    EXPECT_EQ(blank->width, 0);
    EXPECT_GT(blank->xadvance, 0);
    // Capitals sit on the baseline: their bottom is at `base`.
    EXPECT_EQ(A->yoffset + A->height, font_->base);
    // Codes rise strictly from glyph to glyph, so no code appears twice.
    for (size_t k = 1; k < font_->glyphs.size(); ++k)
        EXPECT_LT(font_->glyphs[k - 1].code, font_->glyphs[k].code);
}

TEST_F(FontgenTest, GlyphsLieInsideThePageWithoutOverlap)
{
    std::vector<Rect> rects;
    // Every glyph box must lie on the page, including empty ones. Only boxes with area are kept,
    // since an empty box can overlap nothing.
    for (const auto& g : font_->glyphs) {
        EXPECT_GE(g.x, 0);
        EXPECT_GE(g.y, 0);
        EXPECT_LE(g.x + g.width, font_->page_width) << g.code;
        EXPECT_LE(g.y + g.height, font_->page_height) << g.code;
        if (g.width > 0 && g.height > 0)
            rects.push_back({g.x, g.y, g.width, g.height});
    }
    for (size_t a = 0; a < rects.size(); ++a)
        for (size_t b = a + 1; b < rects.size(); ++b) {
            const Rect &p = rects[a], &q = rects[b];
            // Two boxes are apart when one ends at or before the other begins on either axis, so
            // boxes that merely touch at an edge count as apart.
            const bool apart = p.x + p.w <= q.x || q.x + q.w <= p.x || p.y + p.h <= q.y || q.y + q.h <= p.y;
            EXPECT_TRUE(apart) << a << " overlaps " << b;
        }
    // No spare rows: the page ends one spacing below its lowest glyph, and
    // the glyphs fill most of it.
    int bottom = 0;
    long long glyph_area = 0;
    for (const Rect& r : rects) {
        bottom = std::max(bottom, r.y + r.h);
        // Each box is counted with 2 extra pixels each way, the spacing the page height check
        // assumes. For example, a 10 x 14 glyph counts as 12 x 16 = 192 pixels.
        glyph_area += 1LL * (r.w + 2) * (r.h + 2);
    }
    EXPECT_EQ(font_->page_height, bottom + 2);
    // The padded glyph boxes must cover at least three quarters of the page.
    EXPECT_GE(static_cast<double>(glyph_area) / (1.0 * font_->page_width * font_->page_height), 0.75);
}

TEST_F(FontgenTest, SameInputGivesSameBytes)
{
    fontgen::Font again;
    std::string error;
    // A second font from the same options must give byte-identical PNG data and identical XML
    // text.
    ASSERT_TRUE(fontgen::generate(fontgen::Options{}, again, error));
    std::vector<unsigned char> png1, png2;
    ASSERT_TRUE(fontgen::encode_png(*font_, png1, error));
    ASSERT_TRUE(fontgen::encode_png(again, png2, error));
    EXPECT_EQ(png1, png2);
    EXPECT_EQ(fontgen::to_xml(*font_, {}), fontgen::to_xml(again, {}));
}

TEST_F(FontgenTest, PngDecodesToThePage)
{
    std::vector<unsigned char> bytes;
    std::string error;
    ASSERT_TRUE(fontgen::encode_png(*font_, bytes, error));
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()));
    image.format = PNG_FORMAT_BGRA;  // little-endian words of 0xAARRGGBB
    // One 32-bit word per pixel. A row stride of 0 tells libpng the rows are packed with no gaps.
    std::vector<uint32_t> pixels(image.width * image.height);
    ASSERT_TRUE(png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr));
    EXPECT_EQ(static_cast<int>(image.width), font_->page_width);
    EXPECT_EQ(static_cast<int>(image.height), font_->page_height);
    // The decoded page equals `Font::pixels` word for word, row by row, so the PNG keeps the full
    // ARGB page.
    EXPECT_EQ(pixels, font_->pixels);
    // The default fill is white: every covered pixel is white with some alpha.
    const auto* A = glyph(*font_, 'A');
    uint32_t covered = 0;
    for (int y = 0; y < A->height; ++y)
        for (int x = 0; x < A->width; ++x)
            if (uint32_t p = font_->pixels[(A->y + y) * font_->page_width + A->x + x]; p >> 24) {
                EXPECT_EQ(p & 0xFFFFFF, 0xFFFFFFu);
                ++covered;
            }
    EXPECT_GT(covered, 20u);
}

TEST_F(FontgenTest, OutlineGrowsGlyphsAndLine)
{
    // The outline is 2 pixels wide, the fill is solid red at both ends, and the outline is blue,
    // as 0xAARRGGBB. This gives the 4 extra pixels of line height and advance, twice the outline
    // width, with the glyph width allowed to differ by one.
    fontgen::Options o;
    o.outline = 2;
    o.fill_top = o.fill_bottom = 0xFFFF0000;
    o.outline_color = 0xFF0000FF;
    fontgen::Font outlined;
    std::string error;
    ASSERT_TRUE(fontgen::generate(o, outlined, error)) << error;
    EXPECT_EQ(outlined.line_height, font_->line_height + 4);
    const auto* plain = glyph(*font_, 'H');
    const auto* thick = glyph(outlined, 'H');
    EXPECT_NEAR(thick->width, plain->width + 4, 1);
    EXPECT_EQ(thick->xadvance, plain->xadvance + 4);
    EXPECT_GE(thick->xoffset, 0);  // the border starts right of the pen
    // The border is blue and the inside red: the left edge column of the H is
    // border, the middle of its left stem is fill.
    std::map<uint32_t, int> colors;
    for (int y = 0; y < thick->height; ++y)
        for (int x = 0; x < thick->width; ++x) {
            uint32_t p = outlined.pixels[(thick->y + y) * outlined.page_width + thick->x + x];
            // Only fully opaque pixels are tallied, so partly transparent edge pixels do not enter
            // the colour counts.
            if ((p >> 24) == 0xFF)
                ++colors[p];
        }
    EXPECT_GT(colors[0xFF0000FF], 10);
    EXPECT_GT(colors[0xFFFF0000], 10);
}

TEST_F(FontgenTest, GradientRunsFromTopToBottom)
{
    fontgen::Options o;
    o.fill_top = 0xFFFF0000;
    o.fill_bottom = 0xFF0000FF;
    fontgen::Font f;
    std::string error;
    ASSERT_TRUE(fontgen::generate(o, f, error));
    const auto* l = glyph(f, 'l');  // a tall stem of solid pixels
    // Returns the first fully opaque pixel in row `y` of the glyph box, or 0 when the row has
    // none. It is used one row in from the top edge and one row in from the bottom edge.
    auto solid_in_row = [&](int y) {
        for (int x = 0; x < l->width; ++x)
            if (uint32_t p = f.pixels[(l->y + y) * f.page_width + l->x + x]; (p >> 24) == 0xFF)
                return p;
        return 0u;
    };
    const uint32_t top = solid_in_row(1), bottom = solid_in_row(l->height - 2);
    ASSERT_NE(top, 0u);
    ASSERT_NE(bottom, 0u);
    // Red sits in bits 16–23 and blue in bits 0–7, so the top row must carry more red and less
    // blue than the bottom row.
    EXPECT_GT((top >> 16) & 0xFF, (bottom >> 16) & 0xFF);  // more red on top
    EXPECT_LT(top & 0xFF, bottom & 0xFF);                  // more blue below
}

TEST(Fontgen, ExtraCharactersAreAddedWhenTheFontHasThem)
{
    fontgen::Options o;
    o.pixel_size = 12;
    ASSERT_TRUE(fontgen::decode_utf8("\xE2\x82\xAC\xC5\x93", o.extra_codes));  // euro sign, oe
    o.extra_codes.push_back(0x10FFFD);  // private use: DejaVu has no glyph for it
    o.extra_codes.push_back('A');       // already in Latin-1: no duplicate
    fontgen::Font f;
    std::string error;
    ASSERT_TRUE(fontgen::generate(o, f, error)) << error;
    // Of the four extra codes only the two decoded ones are added. The private-use code has no
    // glyph, and `A` is already in the font.
    EXPECT_EQ(f.glyphs.size(), 95u + 96u + 2u);
    // The glyphs stay sorted, so the highest added code comes last.
    EXPECT_EQ(f.glyphs.back().code, 0x20ACu);
}

TEST(Fontgen, BadOptionsAreRefusedWithAMessage)
{
    // Each case changes one field of the default options. `generate` must then fail and leave a
    // message in `error`.
    struct Case
    {
        const char* name;
        void (*change)(fontgen::Options&);
    } cases[] = {
        {"missing font", [](fontgen::Options& o) { o.font_path = "/nonexistent/font.ttf"; }},
        {"not a font", [](fontgen::Options& o) { o.font_path = KIX_TEST_SOURCE_DIR "/CMakeLists.txt"; }},
        {"size 0", [](fontgen::Options& o) { o.pixel_size = 0; }},
        {"size too big", [](fontgen::Options& o) { o.pixel_size = 100000; }},
        {"negative outline", [](fontgen::Options& o) { o.outline = -1; }},
    };
    for (const auto& c : cases) {
        fontgen::Options options;
        c.change(options);
        fontgen::Font f;
        std::string error;
        EXPECT_FALSE(fontgen::generate(options, f, error)) << c.name;
        EXPECT_FALSE(error.empty()) << c.name;
    }
}

TEST(Fontgen, ParsesColorsAndUtf8)
{
    // Accepted colours have eight hex digits, optionally after `#` or `0x`. Six digits get an
    // alpha of FF. Five digits, a non-hex digit or an empty string are refused, and on refusal the
    // value is not checked.
    struct ColorCase
    {
        const char* text;
        bool ok;
        uint32_t value;
    } colors[] = {
        {"FF00FF00", true, 0xFF00FF00},
        {"#80123456", true, 0x80123456},
        {"0x00ABCDEF", true, 0x00ABCDEF},
        {"123456", true, 0xFF123456},
        {"12345", false, 0},
        {"GG000000", false, 0},
        {"", false, 0},
    };
    for (const auto& c : colors) {
        uint32_t v = 0;
        EXPECT_EQ(fontgen::parse_color(c.text, v), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(v, c.value) << c.text;
        }
    }
    // Valid text decodes to the listed code points, including some above 0x7F and one beyond 16
    // bits. Malformed input must return false, and the codes are compared only on success.
    struct Utf8Case
    {
        std::string text;
        bool ok;
        std::vector<uint32_t> codes;
    } texts[] = {
        {"Ab", true, {'A', 'b'}},    {"\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80", true, {0xE9, 0x20AC, 0x1F600}},
        {"\xC3", false, {}},          // cut short
        {"\xE2\x28\xA1", false, {}},  // bad continuation
        {"\xFF", false, {}},
    };
    for (const auto& t : texts) {
        std::vector<uint32_t> codes;
        EXPECT_EQ(fontgen::decode_utf8(t.text, codes), t.ok) << t.text;
        if (t.ok) {
            EXPECT_EQ(codes, t.codes);
        }
    }
}

TEST(Fontgen, WritesBothFilesNamingThePage)
{
    const auto dir = std::filesystem::temp_directory_path() / "fontgen_test_write";
    std::filesystem::create_directories(dir);
    // The stem has no extension: `write_font` adds `.xml` and `.png` to it.
    const std::string stem = (dir / "fnt12").string();
    fontgen::Options o;
    o.pixel_size = 12;
    std::string error;
    ASSERT_TRUE(fontgen::write_font(o, stem, error)) << error;
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_file((stem + ".xml").c_str()));
    // The page is named by the stem's file name alone, without its folder.
    EXPECT_STREQ(doc.child("font").child("pages").child("page").attribute("file").as_string(), "fnt12.png");
    std::ifstream png(stem + ".png", std::ios::binary);
    char sig[8] = {};
    png.read(sig, 8);
    // `png_sig_cmp` returns 0 when the first 8 bytes are the PNG signature.
    EXPECT_EQ(png_sig_cmp(reinterpret_cast<png_const_bytep>(sig), 0, 8), 0);
    std::filesystem::remove_all(dir);
    // The folder does not exist, so `write_font` must report failure.
    EXPECT_FALSE(fontgen::write_font(o, "/nonexistent/dir/fnt", error));
}

}  // namespace
