/*
 * Keeps every font setting (letter and line spacing, divisor, colour) in the label's own fields
 * and pushes each one to the font when there is one. Settings made before loading therefore reach
 * the font when build_font creates it. A label built from names creates its font in
 * load_resources, from the named texture and XML description. Once loaded, later calls only put a
 * new texture into the existing font's sprite. draw prints the current text at the transform,
 * aligned by the hot-spot anchor.
 */
#include "engine/gui/wide_label.h"

#include <pugixml.hpp>

#include "engine/PRIMITIVES/FONT/font.h"
#include "engine/PRIMITIVES/mesh.h"
#include "engine/gui/control_parts.h"
#include "engine/gui/gui_services.h"

namespace KIX {

KC_GUI_WLABEL::KC_GUI_WLABEL(int id, const std::string& xml_name, const std::string& texture_name,
                             const std::wstring& value)
    : KC_GUI_OBJECT(id), text(value), template_text(value), font_xml_name(xml_name), font_texture_name(texture_name),
      hot_spot(ANCHOR_CENTER)
{
    type = GUI_TYPE_WLABEL;
}

// The ready font is taken over: the destructor deletes it.
KC_GUI_WLABEL::KC_GUI_WLABEL(int id, KC_FONT* ready_font, const std::wstring& value)
    : KC_GUI_OBJECT(id), text(value), template_text(value), hot_spot(ANCHOR_CENTER), font(ready_font)
{
    type = GUI_TYPE_WLABEL;
    // Counts as loaded: with no names there is nothing to build from.
    loaded = font != nullptr;
}

KC_GUI_WLABEL::KC_GUI_WLABEL(int id) : KC_GUI_OBJECT(id), hot_spot(ANCHOR_CENTER) { type = GUI_TYPE_WLABEL; }

KC_GUI_WLABEL::~KC_GUI_WLABEL() { delete font; }

void KC_GUI_WLABEL::set_letter_space(int value)
{
    letter_space = value;
    if (font)
        font->letter_spacing = value;
}

void KC_GUI_WLABEL::set_line_space(int value)
{
    line_space = value;
    if (font)
        font->line_spacing = value;
}

void KC_GUI_WLABEL::set_mid_div(int value)
{
    mid_div = value;
    if (font)
        font->mid_divisor = static_cast<float>(value);
}

void KC_GUI_WLABEL::set_font_color(KS_COLOR color)
{
    font_color = color;
    if (font)
        font->set_color(color.argb());
}

void KC_GUI_WLABEL::build_font(const pugi::xml_node& font_node, KS_TEXTURE* texture)
{
    text_copy = text;
    loaded = true;
    // The font's glyph count is sized to the text at load time plus one.
    font = new KC_FONT(font_node, texture, static_cast<int>(text.size()) + 1);
    font->set_color(font_color.argb());
    // Letter spacing and divisor are copied only when mid_div_set is true. A nonzero letter_space
    // below is copied in either case.
    if (mid_div_set) {
        font->letter_spacing = letter_space;
        font->mid_divisor = static_cast<float>(mid_div);
    }
    if (letter_space != 0)
        font->letter_spacing = letter_space;
    // Always: the label's 0 replaces the font's own default spacing.
    font->line_spacing = line_space;
}

void KC_GUI_WLABEL::load_resources()
{
    if (loaded && font_texture_name.empty())
        return;  // a ready font: nothing named to swap in
    KS_TEXTURE* texture = gui::get_texture(font_texture_name);
    // Reloading keeps the built font and its settings and only swaps the sprite's texture.
    if (loaded) {
        if (font && font->sprite)
            font->sprite->set_texture(texture);
        return;
    }
    // Without a texture nothing is built and loaded stays false, so the next call tries again.
    if (!texture)
        return;
    pugi::xml_document* document = gui::get_xml(font_xml_name);
    // A missing description still gives a font: one without glyphs.
    const pugi::xml_node node = document ? document->child("font") : pugi::xml_node();
    build_font(node, texture);
    // The node belongs to the document, so the font is built from it before the document is
    // released.
    gui::release_xml(document);
}

void KC_GUI_WLABEL::unload_resources()
{
    // Only the texture goes back; the font remains, ready for load_resources to give it a texture
    // again.
    if (font)
        gui::give_back_texture(font->sprite.get());
}

void KC_GUI_WLABEL::draw()
{
    if (font)
        font->print_w_at(transform, static_cast<unsigned>(hot_spot), text.c_str());
}

// Measured by the font from the current text; 0 before a font exists.
float KC_GUI_WLABEL::get_width() { return font ? static_cast<float>(font->line_width_w(text.c_str())) : 0.0f; }

float KC_GUI_WLABEL::get_height() { return font ? static_cast<float>(font->get_line_height()) : 0.0f; }

}  // namespace KIX
