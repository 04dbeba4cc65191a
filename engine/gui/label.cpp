#include "engine/gui/label.h"

#include "engine/PRIMITIVES/FONT/font.h"
#include "engine/PRIMITIVES/mesh.h"
#include "engine/gui/gui_services.h"

namespace KIX {

namespace {
constexpr int kFontBuffer = 600;
}

KC_GUI_LABEL::KC_GUI_LABEL(int id, KC_FONT* ready_font, const char* value) : KC_GUI_OBJECT(id), font(ready_font)
{
    type = GUI_TYPE_LABEL;
    set_text(value);
}

KC_GUI_LABEL::KC_GUI_LABEL(int id, const pugi::xml_node& font_node, KS_TEXTURE* texture, const char* value)
    : KC_GUI_OBJECT(id)
{
    type = GUI_TYPE_LABEL;
    set_text(value);
    if (!texture)
        return;
    font = new KC_FONT(font_node, texture, kFontBuffer);
    font->alignment = ANCHOR_CENTER;
    owns_font = true;
}

KC_GUI_LABEL::~KC_GUI_LABEL()
{
    // Only a font the label built holds a texture use the label took; a
    // borrowed font's texture belongs to whoever lent the font.
    if (owns_font && font) {
        gui::release_resource_hook(font->get_texture());
        delete font;
    }
}

void KC_GUI_LABEL::set_text(const char* value)
{
    text_storage = value ? value : "";
    text = value ? text_storage.c_str() : nullptr;
}

void KC_GUI_LABEL::follow_label()
{
    if (font && font->sprite)
        font->sprite->get_transform()->parent = transform;
}

void KC_GUI_LABEL::set_font(KC_FONT* other)
{
    if (owns_font && font != other) {
        gui::release_resource_hook(font ? font->get_texture() : nullptr);
        delete font;
    }
    owns_font = false;
    font = other;
    if (!font)
        return;
    follow_label();
    font->alignment = ANCHOR_CENTER;
}

void KC_GUI_LABEL::set_alignment(int anchor)
{
    if (font)
        font->alignment = static_cast<unsigned>(anchor);
}

void KC_GUI_LABEL::set_scale(float scale)
{
    if (font && font->sprite)
        font->sprite->set_scale(scale, scale, scale);
}

int KC_GUI_LABEL::load_font(const pugi::xml_node& font_node, KS_TEXTURE* texture)
{
    if (!font)
        return -2;
    const int result = font->load_xml(font_node, texture);
    if (result == -1)
        return -2;
    follow_label();
    return result;
}

void KC_GUI_LABEL::draw()
{
    if (!font || !text || !font->sprite)
        return;
    // The label passes its world position; the glyphs must not add it again
    // through a parent link, so the link is lifted for the call.
    KS_TRANSFORM3* glyph = font->sprite->get_transform();
    const KS_TRANSFORM3* linked = glyph->parent;
    glyph->parent = nullptr;
    const KS_TRANSFORM3 w = transform->world(false, false, false);
    font->print(static_cast<int>(w.pos.x), static_cast<int>(w.pos.y), "%s", text);
    glyph->parent = linked;
}

}  // namespace KIX
