// KC_FONT: text drawn from a bitmap font, one texture holding every glyph
// and an XML description (info/common/pages/chars) giving each glyph's
// rectangle and placement. It measures, aligns and prints 8-bit and wide
// text one glyph at a time through a single glyph sprite (a KC_MESH that is
// moved, re-cut and drawn per glyph), so drawing text allocates nothing.
// Depends on pugixml, the core transform, the wide formatter and KC_MESH.
// It never loads or releases its texture (the owner does), draws only on the
// main thread, and ignores kerning pairs and extra pages.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include <pugixml.hpp>

#include "engine/PRIMITIVES/mesh.h"
#include "engine/core/transform.h"
#include "engine/core/types.h"

namespace KIX {

// Where the printing walk puts a glyph: the pen position handed to
// draw_glyph (before the glyph's own offsets) and the advance it returned.
struct KS_GLYPH_SPOT
{
    int code = 0;
    int x = 0, y = 0;
    int advance = 0;
};

struct KS_GLYPH
{
    int code = 0;
    float tex_left = 0.0f, tex_top = 0.0f, tex_right = 0.0f, tex_bottom = 0.0f;
    int width = 0, height = 0;
    int xoffset = 0, yoffset = 0;
    int xadvance = 0;
};

class KC_FONT
{
public:
    static constexpr int MIN_BUFFER_SIZE = 600;
    static constexpr int NOMINAL_GLYPH_WIDTH = 20;
    // Every number of a description is kept within this of zero, four
    // times the largest texture side:
    // no real glyph comes near, and the sums of measuring, aligning and
    // drawing a text stay far from the int limits.
    static constexpr int VALUE_LIMIT = 32768;

    // Builds the glyph sprite and table from `node` (the "font" element) and
    // keeps formatting buffers of max(size, 600) characters.
    KC_FONT(pugi::xml_node node, KS_TEXTURE* texture, int size);
    // Tells the user (a message box) and leaves an empty font that draws nothing.
    KC_FONT();
    ~KC_FONT();
    KC_FONT(const KC_FONT&) = delete;
    KC_FONT& operator=(const KC_FONT&) = delete;

    // 1, or -1 when the description has no glyph (the sprite is still rebuilt).
    int load_xml(pugi::xml_node node, KS_TEXTURE* texture);

    // The format comes from the program only; text from data goes in as the
    // argument of "%s" (or through print_w_at).
    void print(int x, int y, const char* format, ...) __attribute__((format(printf, 4, 5)));
    void print_w(int x, int y, const wchar_t* format, ...);
    // Draws `text` as it stands at the origin of `transform` with `alignment`
    // for this call only; returns the glyph sprite's transform.
    KS_TRANSFORM3* print_w_at(KS_TRANSFORM3* transform, unsigned alignment, const wchar_t* text);
    void draw_text(int x, int y, const char* text);
    void draw_text_w(int x, int y, const wchar_t* text);
    // Draws one glyph (or "?" in its place); returns its advance, 0 for none.
    int draw_glyph(int code, int x, int y);
    // The walk of draw_text / draw_text_w without drawing: one spot per
    // character that is not a line feed (for hit tests and carets).
    std::vector<KS_GLYPH_SPOT> layout_text(int x, int y, const char* text) const;
    std::vector<KS_GLYPH_SPOT> layout_text_w(int x, int y, const wchar_t* text) const;

    // The glyph of `code`, else that of "?", else null.
    const KS_GLYPH* find_glyph(int code) const;
    // The advance of exactly this code, 0 without it.
    int glyph_advance(int code) const;

    // Measures of the first line of a text (up to the first "\n").
    int line_width(const char* text) const;
    int line_width_w(const wchar_t* text) const;
    int fixed_line_width_w(const wchar_t* text) const;
    int line_length(const char* text) const;
    int align_offset_x(const char* text) const;
    int align_offset_x_w(const wchar_t* text) const;
    // These two count the lines of the whole text.
    int align_offset_y(const char* text) const;
    int align_offset_y_w(const wchar_t* text) const;
    static int count_lines(const char* text);
    static int count_lines_w(const wchar_t* text);

    int get_line_height() const { return line_height; }
    KS_TEXTURE* get_texture() const;
    const KS_GLYPH* first_glyph() const;
    void set_color(u32 argb);
    void set_sprite_anchor(int code);
    int query_stub() const { return -1; }

    std::unique_ptr<KC_MESH> sprite;
    int glyph_count = 0;
    int letter_spacing = 0;
    int line_spacing = 3;
    int line_height = 0;
    int nominal_glyph_width = 0;
    std::map<int, KS_GLYPH> glyphs;
    std::unique_ptr<char[]> text_buffer;
    std::unique_ptr<wchar_t[]> wide_buffer;
    int texture_width = 0, texture_height = 0;
    unsigned alignment = ANCHOR_TOP_LEFT;
    float mid_divisor = 4.0f;
    int buffer_size = 0;

private:
    float scale_x() const;
    float scale_y() const;
    // The vertical offset of a text of `lines` lines for the 8-bit or wide path.
    int align_y(int lines, bool wide) const;
    // The advance draw_glyph would return, without drawing.
    int spot_advance(int code) const;
    // The printing walks; `emit` (code, x, y) draws or records and returns the advance.
    template <class EMIT>
    void walk_text(int x, int y, const char* text, EMIT emit) const;
    template <class EMIT>
    void walk_text_w(int x, int y, const wchar_t* text, EMIT emit) const;

    // The glyph sprite's transform lives here so that the sprite always has
    // one, even before a texture gives it a size.
    KS_TRANSFORM3 sprite_transform_;
};

}  // namespace KIX
