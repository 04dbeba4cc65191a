// KC_GUI_TEXTBOX: the engine's older single-line text input. A frame
// picture, a line drawn glyph by glyph with a bitmap font, a caret that
// blinks half a second on and half off and is placed by a click, the keys
// Right, Left, Backspace and Delete, and typed characters up to a length
// that follows from the box's width. All of its input work happens in
// update, which polls the key states.
// Depends on: gui_object, hit_zone, KC_MESH, KC_FONT, the input state,
// g_frame_time. Has no alignment, margins or forbidden characters and
// never reports a change; typed text is stored and drawn as characters.
#pragma once

#include <string>

#include "engine/gui/gui_object.h"

namespace pugi {
class xml_node;
}

namespace KIX {

class KC_FONT;
class KC_MESH;
struct KS_TEXTURE;

class KC_GUI_TEXTBOX : public KC_GUI_OBJECT
{
public:
    // Builds its own font from the description and the glyph texture.
    KC_GUI_TEXTBOX(int id, const pugi::xml_node& font_node, KS_TEXTURE* font_texture, KS_TEXTURE* frame_texture);
    // The caller's font; with none nothing is built.
    KC_GUI_TEXTBOX(int id, KC_FONT* font, KS_TEXTURE* frame_texture);
    ~KC_GUI_TEXTBOX() override;

    KS_GUI_EVENT* update() override;
    void draw() override;
    // A 0 keeps that side; the hit zone keeps its size.
    void set_size(int w, int h) override;
    float get_width() override;
    float get_height() override;

    void set_letter_space(int s);
    void set_margin_divisor(int d) { margin_divisor = d; }
    void set_font(KC_FONT* value);
    KC_FONT* get_font() const { return font; }
    void set_font_scale(float s);
    // 1 (refused) at the length limit, else 0.
    int append_char(wchar_t c);
    int insert_char(wchar_t c, int position);
    // 1 when there was nothing to erase, else 0.
    int erase_char(bool before);
    void clear_text();
    void trim_trailing_spaces();
    // Each byte widened on its own, no length check.
    void set_text_narrow(const char* value);
    // The text in the C library's multibyte form for the current locale,
    // held in one buffer that all text boxes share and replaced at the next
    // call of any of them; null for an empty text and for one holding a
    // character the locale cannot write.
    const char* get_text_narrow() const;
    // A copy of the text, held in one slot that all text boxes share and
    // freed at the next call of any of them; null for an empty text.
    std::wstring* get_text_copy() const;
    std::wstring get_text() const { return text; }
    int query_stub() const { return -1; }

    std::wstring text;
    KC_FONT* font = nullptr;
    KC_MESH* frame = nullptr;
    KS_HIT_ZONE* hit_zone = nullptr;
    int width = 0;
    int height = 0;
    int char_cell = 0;
    int letter_space = 0;
    int max_length = 0;
    int margin_divisor = 20;
    bool caret_visible = true;
    int caret = 0;
    float blink_timer = 0.0f;
    bool owns_font = false;

private:
    void build(KS_TEXTURE* frame_texture);
    void compute_max_length();
    int cell() const { return letter_space + char_cell; }
    void edit_keys();
    void type_character();
};

}  // namespace KIX
