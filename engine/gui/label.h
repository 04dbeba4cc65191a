// KC_GUI_LABEL: a narrow (8-bit) text drawn with a bitmap font at the
// label's world position. The font is either borrowed (ready font) or built
// by the label from a description and a texture handed to it.
// Depends on: gui_object, bitmap font, engine hooks (texture release).
// Keeps its own copy of the text, so a caller's temporary string may go.
#pragma once

#include <pugixml.hpp>

#include <string>

#include "engine/gui/gui_object.h"

namespace KIX {

class KC_FONT;
struct KS_TEXTURE;

class KC_GUI_LABEL : public KC_GUI_OBJECT
{
public:
    KC_GUI_LABEL(int id, KC_FONT* font, const char* text);
    KC_GUI_LABEL(int id, const pugi::xml_node& font_node, KS_TEXTURE* texture, const char* text);
    ~KC_GUI_LABEL() override;

    KC_FONT* get_font() { return font; }
    void set_font(KC_FONT* font);
    void set_alignment(int anchor);
    void set_scale(float scale);
    // -2 when the description gives no glyph, else the font's own result.
    int load_font(const pugi::xml_node& font_node, KS_TEXTURE* texture);
    void set_text(const char* value);

    KS_GUI_EVENT* update() override { return nullptr; }
    void draw() override;

    const char* text = nullptr;  // points at text_storage, or null
    KC_FONT* font = nullptr;
    bool owns_font = false;

private:
    std::string text_storage;
    void follow_label();
};

}  // namespace KIX
