// KC_GUI_LINEBOX: the single-line text entry. A frame picture, a line of
// text drawn by a bitmap font inside a typing rectangle, a blinking caret,
// focus by a left press into the rectangle (or by any mouse move with auto
// focus), the editing keys Backspace, Left, Right and Delete, and typed
// characters taken only while the line stays below its length limit, the
// character is allowed and one more glyph still fits.
// Depends on: gui_object, hit_zone, KC_MESH, KC_FONT, the input state and
// the repository (through gui_services), g_frame_time. Handles one line
// only; typed text is always stored and drawn as plain characters.
#pragma once

#include <climits>
#include <string>

#include "engine/core/color.h"
#include "engine/gui/gui_object.h"

namespace pugi {
class xml_node;
}

namespace KIX {

class KC_FONT;
class KC_MESH;
struct KS_TEXTURE;

class KC_GUI_LINEBOX : public KC_GUI_OBJECT
{
public:
    // Names only; everything is built by the first load_resources.
    KC_GUI_LINEBOX(int id, const std::string& frame_texture_name, const std::string& font_texture_name,
                   const std::string& font_name);
    // Built at once; the font stays the caller's.
    KC_GUI_LINEBOX(int id, KS_TEXTURE* frame_texture, KC_FONT* font);
    ~KC_GUI_LINEBOX() override;

    KS_GUI_EVENT* update() override;
    KS_GUI_EVENT* on_key_up() override { return nullptr; }
    KS_GUI_EVENT* on_key_down() override;
    KS_GUI_EVENT* on_mouse_move() override;
    void draw() override;
    float get_width() override;
    float get_height() override;
    void load_resources() override;
    void unload_resources() override;

    // Ignored before the build, beyond the length limit or wider than the
    // typing rectangle; a taken text puts the caret at 0.
    void set_text(const std::wstring& value);
    std::wstring get_text() const { return text; }
    void clear_text();
    bool is_empty() const { return text.empty(); }
    // 0 removes the limit.
    void set_max_length(unsigned n);
    void set_caret_blink_time(float seconds);
    void set_caret_visible(bool value) { caret_visible = value; }
    void restart_blink();
    void set_caret_position(int n);
    void set_auto_focus(bool value) { auto_focus = value; }
    void set_forbidden_chars(const std::wstring& chars) { forbidden_chars = chars; }
    std::wstring get_forbidden_chars() const { return forbidden_chars; }
    bool is_allowed(wchar_t c) const { return forbidden_chars.find(c) == std::wstring::npos; }
    void set_alignment(int code);
    int get_alignment() const { return alignment; }
    void set_input_area(float left, float top, float right, float bottom);
    void set_input_margin(float m) { set_input_area(m, m, m, m); }
    void set_font(KC_FONT* value) { font = value; }
    KC_FONT* get_font() const { return font; }

    // Whether a press of `key` that typed `c` may put c into a text: never a
    // control character (below 32, DEL), nor anything with Tab, Escape or a
    // mouse button, whose press may still find earlier typed text in the
    // input state.
    static bool is_typing(int key, wchar_t c);

    float area_left = 4.0f;
    float area_top = 4.0f;
    float area_right = 4.0f;
    float area_bottom = 4.0f;
    int letter_space = 0;
    std::wstring text;
    std::wstring forbidden_chars;
    KS_HIT_ZONE* input_zone = nullptr;
    KC_FONT* font = nullptr;
    KC_MESH* frame = nullptr;
    std::string frame_texture_name;
    std::string font_texture_name;
    std::string font_name;
    KS_COLOR font_color;
    KS_TRANSFORM3* text_transform = nullptr;
    int alignment = 0;
    int caret = 0;
    int max_length = INT_MAX;
    bool caret_visible = true;
    bool auto_focus = false;
    float blink_time = 0.5f;
    float blink_left = 0.5f;
    bool owns_font = true;
    bool loaded = false;

private:
    void build(KS_TEXTURE* frame_texture, KS_TEXTURE* glyph_texture, const pugi::xml_node& font_node);
    // Frame, input zone and text origin; then left alignment and the margins.
    void build_frame(KS_TEXTURE* frame_texture);
    KS_GUI_EVENT* type_character(int key);
    void draw_text();
    float zone_width() const;

    // The input zone's transform (a copy of ours, parented to ours).
    KS_TRANSFORM3* zone_transform = nullptr;
};

}  // namespace KIX
