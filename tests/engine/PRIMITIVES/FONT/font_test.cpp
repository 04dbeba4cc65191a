#include "engine/PRIMITIVES/FONT/font.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

using KIX::KC_FONT;
using KIX::KS_GLYPH_SPOT;

namespace {

// A small description: line height 20, a 256 x 128 page. Advances differ
// from widths so the two 8-bit and wide measures can be told apart.
const char* const kDescription = R"(<font>
  <info face="Test" size="16"/>
  <common lineHeight="20" base="16" scaleW="256" scaleH="128" pages="1"/>
  <pages><page id="0" file="test.png"/></pages>
  <chars count="9">
    <char id="65" x="0" y="0" width="10" height="12" xoffset="1" yoffset="2" xadvance="11"/>
    <char id="98" x="10" y="0" width="8" height="12" xoffset="0" yoffset="2" xadvance="9"/>
    <char id="32" x="0" y="0" width="0" height="0" xoffset="0" yoffset="0" xadvance="5"/>
    <char id="63" x="20" y="0" width="7" height="12" xoffset="0" yoffset="2" xadvance="8"/>
    <char id="37" x="30" y="0" width="12" height="12" xoffset="0" yoffset="2" xadvance="13"/>
    <char id="49" x="50" y="0" width="8" height="12" xoffset="0" yoffset="2" xadvance="9"/>
    <char id="48" x="60" y="0" width="8" height="12" xoffset="0" yoffset="2" xadvance="9"/>
    <char id="90" x="70" y="0" width="6" height="12" xoffset="0" yoffset="2" xadvance="0"/>
    <char id="252" x="80" y="20" width="8" height="12" xoffset="0" yoffset="2" xadvance="9"/>
  </chars>
</font>)";

class FontTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(doc.load_string(kDescription));
        texture.size = KIX::KS_VECTOR2I(256, 128);
    }
    KC_FONT make(int size = 0) { return KC_FONT(doc.child("font"), &texture, size); }

    pugi::xml_document doc;
    KIX::KS_TEXTURE texture;
};

TEST_F(FontTest, LoadsTheDescription)
{
    KC_FONT font(doc.child("font"), &texture, 10);
    EXPECT_EQ(font.glyph_count, 9);
    EXPECT_EQ(font.glyphs.size(), 9u);
    EXPECT_EQ(font.line_height, 20);
    EXPECT_EQ(font.get_line_height(), 20);
    EXPECT_EQ(font.nominal_glyph_width, 20);
    EXPECT_EQ(font.alignment, 1u);
    EXPECT_EQ(font.line_spacing, 3);
    EXPECT_EQ(font.letter_spacing, 0);
    EXPECT_FLOAT_EQ(font.mid_divisor, 4.0f);
    EXPECT_EQ(font.buffer_size, 600);
    EXPECT_EQ(font.texture_width, 256);
    EXPECT_EQ(font.get_texture(), &texture);
    const KIX::KS_GLYPH* u = font.find_glyph(252);
    ASSERT_NE(u, nullptr);
    EXPECT_FLOAT_EQ(u->tex_left, 80.0f / 256);
    EXPECT_FLOAT_EQ(u->tex_top, 20.0f / 128);
    EXPECT_FLOAT_EQ(u->tex_right, 88.0f / 256);
    EXPECT_FLOAT_EQ(u->tex_bottom, 32.0f / 128);
    EXPECT_EQ(font.first_glyph()->code, 32);
    EXPECT_EQ(KC_FONT(doc.child("font"), &texture, 1000).buffer_size, 1000);
}

TEST_F(FontTest, LaterGlyphOfTheSameCodeWinsAndEmptyDescriptionsFail)
{
    pugi::xml_document twice;
    ASSERT_TRUE(twice.load_string(R"(<font><common lineHeight="9"/><chars>
      <char id="65" width="3" xadvance="4"/><char id="65" width="5" xadvance="6"/></chars></font>)"));
    KC_FONT font = make();
    EXPECT_EQ(font.load_xml(twice.child("font"), &texture), 1);
    EXPECT_EQ(font.glyph_count, 2);
    EXPECT_EQ(font.glyphs.size(), 1u);
    EXPECT_EQ(font.glyph_advance('A'), 6);

    pugi::xml_document empty;
    ASSERT_TRUE(empty.load_string(R"(<font><common lineHeight="9"/><chars count="0"/></font>)"));
    font.alignment = 5;
    font.letter_spacing = 2;
    EXPECT_EQ(font.load_xml(empty.child("font"), &texture), -1);
    EXPECT_EQ(font.glyph_count, 0);
    EXPECT_EQ(font.nominal_glyph_width, 0);
    EXPECT_EQ(font.alignment, 5u);  // unchanged by a failed load
    EXPECT_NE(font.sprite, nullptr);
    EXPECT_EQ(font.first_glyph(), nullptr);
    EXPECT_EQ(font.find_glyph('A'), nullptr);
    EXPECT_EQ(font.line_width_w(L"AAA"), 0);
    font.letter_spacing = 2;
    font.alignment = 3;
    // Nothing drawn: the wide pen stands, the 8-bit pen moves by the spacing.
    const auto wide = font.layout_text_w(0, 0, L"AB");
    EXPECT_EQ(wide[1].x, 0);
    const auto narrow = font.layout_text(0, 0, "AB");
    EXPECT_EQ(narrow[1].x, 2);

    // A description without texture size: no division by zero.
    KIX::KS_TEXTURE blank;
    KC_FONT sizeless(doc.child("font"), &blank, 0);
    EXPECT_EQ(sizeless.find_glyph('A')->tex_right, 0.0f);
    KC_FONT missing(pugi::xml_node(), nullptr, 0);
    EXPECT_EQ(missing.glyph_count, 0);
    missing.print_w(0, 0, L"%s", L"x");  // draws nothing, must not crash
    missing.print(0, 0, "%s", "x");
}

TEST_F(FontTest, GlyphLookup)
{
    KC_FONT font = make();
    EXPECT_EQ(font.find_glyph('A')->code, 'A');
    EXPECT_EQ(font.find_glyph('x')->code, '?');  // stands in for a missing code
    EXPECT_EQ(font.glyph_advance('x'), 0);       // no stand-in for the advance
    EXPECT_EQ(font.glyph_advance('b'), 9);
    font.glyphs.erase('?');
    EXPECT_EQ(font.find_glyph('x'), nullptr);
}

TEST_F(FontTest, Measures)
{
    KC_FONT font = make();
    struct Case
    {
        const wchar_t* text;
        int spacing;
        int wide;
    } wide_cases[] = {
        {L"Ab 100%", 0, 11 + 9 + 5 + 9 + 9 + 9 + 13},
        {L"Ab 100%", 2, 65 + 7 * 2},
        {L"Ab\nAAAA", 0, 20},  // first line only
        {L"\nAb", 0, 0},
        {L"", 0, 0},
        {L"AxZ", 0, 11},  // no stand-in, no zero-advance glyph
        {L"\u00FC", 0, 9},
    };
    for (const auto& c : wide_cases) {
        font.letter_spacing = c.spacing;
        EXPECT_EQ(font.line_width_w(c.text), c.wide) << c.spacing;
    }
    font.letter_spacing = 0;
    font.sprite->set_scale(1.5f, 1.5f, 1.0f);
    EXPECT_EQ(font.line_width_w(L"AA"), 32);  // truncated per glyph: 16, then 32 (not 33)
    font.sprite->set_scale(1.0f, 1.0f, 1.0f);

    // 8-bit: glyph widths (not advances), unscaled; a missing glyph adds only the spacing.
    struct Narrow
    {
        const char* text;
        int spacing;
        int width;
    } narrow_cases[] = {
        {"Ab", 0, 18}, {"Ab", 3, 24}, {"AxA", 1, 23}, {"A\nbbbb", 0, 10}, {"\nA", 0, 0}, {"", 0, 0},
    };
    for (const auto& c : narrow_cases) {
        font.letter_spacing = c.spacing;
        EXPECT_EQ(font.line_width(c.text), c.width) << c.text;
    }
    EXPECT_EQ(font.glyphs.size(), 9u);  // measuring adds nothing to the table
    font.letter_spacing = 1;
    EXPECT_EQ(font.fixed_line_width_w(L"abc\nxxxxx"), 3 * 21);
    EXPECT_EQ(font.fixed_line_width_w(L"\nabc"), 0);
    EXPECT_EQ(font.line_length("abc\nxxxxx"), 3);

    struct Lines
    {
        const wchar_t* text;
        int lines;
    } line_cases[] = {{L"", 1}, {L"a", 1}, {L"a\nb", 2}, {L"a\nb\n", 3}, {L"\n\n", 3}};
    for (const auto& c : line_cases) {
        EXPECT_EQ(KC_FONT::count_lines_w(c.text), c.lines);
        const std::string narrow(c.text, c.text + std::wcslen(c.text));
        EXPECT_EQ(KC_FONT::count_lines(narrow.c_str()), c.lines);
    }
}

TEST_F(FontTest, AlignmentOffsets)
{
    KC_FONT font = make();
    // First line "Ab ": 8-bit width 18, wide width 25; two lines, h = 40.
    const char* text = "Ab \nA";
    const wchar_t* wtext = L"Ab \nA";
    struct Case
    {
        unsigned alignment;
        int x8, xw, y8, yw;
    } cases[] = {
        {0, -9, -12, -10, -10},  {1, 0, 0, 20, 0},     {2, 0, -25, 0, 0},      {3, 0, 0, 0, 0},
        {4, -18, -25, -40, -40}, {5, -9, -12, 20, 20}, {6, -9, -12, -40, -40}, {7, 0, 0, -10, -10},
        {8, -18, -25, -10, -10}, {9, 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        font.alignment = c.alignment;
        EXPECT_EQ(font.align_offset_x(text), c.x8) << c.alignment;
        EXPECT_EQ(font.align_offset_x_w(wtext), c.xw) << c.alignment;
        EXPECT_EQ(font.align_offset_y(text), c.y8) << c.alignment;
        EXPECT_EQ(font.align_offset_y_w(wtext), c.yw) << c.alignment;
    }
    // A zero divisor lifts the text by its whole height on both paths.
    font.mid_divisor = 0.0f;
    for (unsigned a : {0u, 7u, 8u}) {
        font.alignment = a;
        EXPECT_EQ(font.align_offset_y_w(wtext), -40);
        EXPECT_EQ(font.align_offset_y(text), -40);
    }
}

TEST_F(FontTest, LinesArePlacedByTheirOwnWidths)
{
    KC_FONT font = make();
    font.alignment = KIX::ANCHOR_CENTER;
    // Two lines: lifted by trunc(2 x 20 / 4) = 10, each centred by its own width,
    // the second line 20 + 3 below the first.
    const auto spots = font.layout_text_w(100, 50, L"AA\nb");
    ASSERT_EQ(spots.size(), 3u);
    EXPECT_EQ(spots[0].x, 100 - 11);
    EXPECT_EQ(spots[0].y, 40);
    EXPECT_EQ(spots[1].x, 100 - 11 + 11);
    EXPECT_EQ(spots[2].x, 100 - 4);
    EXPECT_EQ(spots[2].y, 40 + 23);

    // Alignment 2: a wide text ends at x, an 8-bit text starts at x.
    font.alignment = KIX::ANCHOR_TOP_RIGHT;
    const auto right = font.layout_text_w(100, 0, L"Ab");
    EXPECT_EQ(right.back().x + right.back().advance, 100);
    EXPECT_EQ(font.layout_text(100, 0, "Ab").front().x, 100);
    // Alignment 1: an 8-bit text starts h / 2 below y, a wide one at y.
    font.alignment = KIX::ANCHOR_TOP_LEFT;
    EXPECT_EQ(font.layout_text(0, 0, "A").front().y, 10);
    EXPECT_EQ(font.layout_text_w(0, 0, L"A").front().y, 0);

    // A code without a glyph, "?" removed: the wide pen stands, the 8-bit pen
    // moves by the letter spacing.
    font.glyphs.erase('?');
    font.letter_spacing = 2;
    const auto wide = font.layout_text_w(0, 0, L"AxA");
    EXPECT_EQ(wide[1].advance, 0);
    EXPECT_EQ(wide[2].x, 13);
    const auto narrow = font.layout_text(0, 0, "AxA");
    EXPECT_EQ(narrow[2].x, 13 + 2);
    // With "?" back the stand-in's advance moves both.
    font.glyphs['?'] = KIX::KS_GLYPH{'?', 0, 0, 0, 0, 7, 12, 0, 2, 8};
    EXPECT_EQ(font.layout_text_w(0, 0, L"AxA")[2].x, 13 + 10);
}

TEST_F(FontTest, PrintingFormatsOnlyTheProgramsFormat)
{
    KC_FONT font = make();
    KIX::KS_TRANSFORM3* sprite = font.sprite->get_transform();
    ASSERT_NE(sprite, nullptr);

    // A format expanding past buffer_size - 5 characters is cut there.
    const std::string long_text(1000, 'A');
    font.print(0, 0, "%s", long_text.c_str());
    EXPECT_EQ(std::strlen(font.text_buffer.get()), 595u);

    // An empty result draws nothing: the glyph sprite stays where it was.
    sprite->pos.x = -999.0f;
    font.print_w(0, 0, L"%s", L"");
    EXPECT_EQ(sprite->pos.x, -999.0f);
    font.print_w(10, 0, L"%d", 1);  // "1": drawn at the pen plus its x offset
    EXPECT_EQ(sprite->pos.x, 10.0f);

    // Text from data goes through print_w_at verbatim: percent signs stay text.
    KIX::KS_TRANSFORM3 label;
    label.set_position(200, 100, 0);
    font.alignment = KIX::ANCHOR_TOP_LEFT;
    KIX::KS_TRANSFORM3* out = font.print_w_at(&label, KIX::ANCHOR_CENTER, L"100% %s %d");
    EXPECT_EQ(out, sprite);
    EXPECT_STREQ(font.wide_buffer.get(), L"100% %s %d");
    EXPECT_EQ(font.alignment, 1u);       // restored
    EXPECT_EQ(sprite->parent, nullptr);  // cleared after the call
}

#if defined(KIX_HAVE_FONTGEN)
}  // namespace
#include "tools/fontgen/fontgen_lib.h"
namespace {

// A real description made by the font maker from DejaVu Sans.
TEST(FontFromFontgen, MeasuresRealText)
{
    fontgen::Font made;
    std::string error;
    ASSERT_TRUE(fontgen::generate(fontgen::Options{}, made, error)) << error;
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(fontgen::to_xml(made, fontgen::Options{}).c_str()));
    KIX::KS_TEXTURE texture;
    texture.size = KIX::KS_VECTOR2I(made.page_width, made.page_height);
    KC_FONT font(doc.child("font"), &texture, 0);
    EXPECT_EQ(font.glyph_count, static_cast<int>(made.glyphs.size()));
    EXPECT_EQ(font.get_line_height(), made.line_height);

    int expected = 0;
    for (wchar_t c : std::wstring(L"Ab 100%"))
        expected += font.glyph_advance(c);
    EXPECT_EQ(font.line_width_w(L"Ab 100%"), expected);
    EXPECT_GT(expected, 50);
    EXPECT_LT(expected, 100);
    EXPECT_GT(font.glyph_advance('A'), font.glyph_advance('i'));
    EXPECT_GT(font.glyph_advance(0xFC), 0);  // Latin-1 beyond ASCII
    for (const auto& [code, g] : font.glyphs) {
        EXPECT_GE(g.tex_left, 0.0f);
        EXPECT_LE(g.tex_right, 1.0f);
        EXPECT_LE(g.tex_bottom, 1.0f);
    }
}
#endif

}  // namespace
