// KC_FONT construction, loading of the description and glyph lookup.
#include "engine/PRIMITIVES/FONT/font.h"

#include <algorithm>

#include "engine/platform/message_box.h"

namespace KIX {

// The buffers are never shorter than MIN_BUFFER_SIZE: a size of 100 still gives 600 characters
// each, and buffer_size keeps that larger count for the print paths. The result of load_xml is not
// checked, so a description without glyphs still yields a font.
KC_FONT::KC_FONT(pugi::xml_node node, KS_TEXTURE* texture, int size) : buffer_size(std::max(size, MIN_BUFFER_SIZE))
{
    text_buffer = std::make_unique<char[]>(static_cast<size_t>(buffer_size));
    wide_buffer = std::make_unique<wchar_t[]>(static_cast<size_t>(buffer_size));
    // align_y divides a text's height by this when centring: two lines of height 20 give 40 / 4, a
    // lift of 10.
    mid_divisor = 4.0f;
    load_xml(node, texture);
    // These are set after load_xml, which leaves line_spacing alone and sets letter_spacing to 0
    // itself.
    line_spacing = 3;
    letter_spacing = 0;
}

// No sprite and no glyph are made here, so find_glyph returns null and draw_glyph returns 0 for
// every code.
KC_FONT::KC_FONT() { show_message_box("Bad way creation font", "PRIMITIVES\\FONT\\KC_FONT"); }

KC_FONT::~KC_FONT()
{
    // The sprite refers to the transform member; let it go first.
    sprite.reset();
}

int KC_FONT::load_xml(pugi::xml_node node, KS_TEXTURE* texture)
{
    // Numbers come from a data file: each is held within the font's limits.
    auto number = [](pugi::xml_node element, const char* name) {
        // A missing attribute reads as 0 through pugixml's as_int.
        return std::clamp(element.attribute(name).as_int(), -VALUE_LIMIT, VALUE_LIMIT);
    };
    line_height = number(node.child("common"), "lineHeight");
    letter_spacing = 0;

    // The old sprite is released before the transform it points to is reset, and the new sprite is
    // bound to the fresh transform.
    sprite.reset();
    sprite_transform_ = KS_TRANSFORM3();
    sprite = std::make_unique<KC_MESH>(texture, &sprite_transform_);
    // Without a texture both sizes are 0, which the ratios below turn into zero coordinates.
    texture_width = texture ? texture->size.x : 0;
    texture_height = texture ? texture->size.y : 0;
    nominal_glyph_width = 0;

    glyphs.clear();
    glyph_count = 0;
    // A texture without a size would make every coordinate a division by zero;
    // its glyphs keep (0, 0) corners and draw nothing visible.
    const float tw = texture_width > 0 ? static_cast<float>(texture_width) : 0.0f;
    const float th = texture_height > 0 ? static_cast<float>(texture_height) : 0.0f;
    auto ratio = [](int v, float size) { return size > 0.0f ? static_cast<float>(v) / size : 0.0f; };

    pugi::xml_node chars = node.child("chars");
    // The first child is taken whatever its name; after it, only siblings named "char" are read.
    for (pugi::xml_node c = chars.first_child(); c; c = c.next_sibling("char")) {
        KS_GLYPH g;
        // The id is not clamped, unlike the other numbers.
        g.code = c.attribute("id").as_int();
        const int x = number(c, "x");
        const int y = number(c, "y");
        g.width = number(c, "width");
        g.height = number(c, "height");
        g.xoffset = number(c, "xoffset");
        g.yoffset = number(c, "yoffset");
        g.xadvance = number(c, "xadvance");
        // With x = 64, width 16 and a texture 256 wide, tex_left is 0.25 and tex_right is 0.3125.
        g.tex_left = ratio(x, tw);
        g.tex_top = ratio(y, th);
        g.tex_right = ratio(x + g.width, tw);
        g.tex_bottom = ratio(y + g.height, th);
        glyphs[g.code] = g;  // a later glyph of the same code replaces the earlier
        // Every char element read is counted, duplicates included, so this can exceed
        // glyphs.size().
        ++glyph_count;
    }
    // On this path nominal_glyph_width stays 0 and the anchor and alignment keep their earlier
    // values.
    if (glyphs.empty())
        return -1;

    nominal_glyph_width = NOMINAL_GLYPH_WIDTH;
    sprite->set_anchor_font(ANCHOR_CENTER, 0.0f, 0.0f);
    alignment = ANCHOR_TOP_LEFT;
    return 1;
}

// Missing codes fall back to the glyph of '?', which draw_glyph and spot_advance rely on.
const KS_GLYPH* KC_FONT::find_glyph(int code) const
{
    auto it = glyphs.find(code);
    if (it == glyphs.end())
        it = glyphs.find('?');
    return it != glyphs.end() ? &it->second : nullptr;
}

// Unlike find_glyph, there is no fallback to '?'.
int KC_FONT::glyph_advance(int code) const
{
    auto it = glyphs.find(code);
    return it != glyphs.end() ? it->second.xadvance : 0;
}

KS_TEXTURE* KC_FONT::get_texture() const { return sprite ? sprite->get_texture() : nullptr; }

// std::map orders by code, so this is the glyph of the smallest code.
const KS_GLYPH* KC_FONT::first_glyph() const { return glyphs.empty() ? nullptr : &glyphs.begin()->second; }

void KC_FONT::set_color(u32 argb)
{
    if (sprite)
        sprite->set_color(argb);
}

void KC_FONT::set_sprite_anchor(int code)
{
    if (sprite)
        sprite->set_anchor_font(code, 0.0f, 0.0f);
}

// Without a sprite, measures and offsets are taken unscaled.
float KC_FONT::scale_x() const { return sprite ? sprite->get_scale_x() : 1.0f; }

float KC_FONT::scale_y() const { return sprite ? sprite->get_scale_y() : 1.0f; }

}  // namespace KIX
