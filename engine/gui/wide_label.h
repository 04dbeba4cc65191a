// KC_GUI_WLABEL: the wide-text label of every window. It builds its own
// bitmap font from a font description and a glyph texture named by resource
// names, and draws its text literally, aligned about its position. It keeps
// the template it was built with apart from the text it shows.
// Depends on: gui_object, bitmap font, repository (gui_services), mesh anchors.
#pragma once

#include <string>

#include "engine/core/color.h"
#include "engine/gui/gui_object.h"

namespace pugi {
class xml_node;
}

namespace KIX {

class KC_FONT;
struct KS_TEXTURE;

class KC_GUI_WLABEL : public KC_GUI_OBJECT
{
public:
    KC_GUI_WLABEL(int id, const std::string& font_xml_name, const std::string& font_texture_name,
                  const std::wstring& text);
    // Takes the ready font over; such a label has no names to load by.
    KC_GUI_WLABEL(int id, KC_FONT* font, const std::wstring& text);
    explicit KC_GUI_WLABEL(int id);
    ~KC_GUI_WLABEL() override;

    // Replaces the text shown; the template stays.
    void set_text(const std::wstring& value) { text = value; }
    const std::wstring& get_text() const { return text; }
    // The label's template: the text it was built with, or the one its
    // window's translation put in. Code that writes numbers into a label
    // reads it here, so a label filled before its font is loaded, or after
    // it rebuilds its font, keeps its template.
    const std::wstring& get_template() const { return template_text; }
    // A new template, shown as it stands.
    void set_template(const std::wstring& value) { template_text = text = value; }
    void set_letter_space(int value);
    void set_line_space(int value);
    void set_mid_div(int value);
    void set_hot_spot(int anchor) { hot_spot = anchor; }
    int get_hot_spot() const { return hot_spot; }
    void set_font_color(KS_COLOR color);

    KS_GUI_EVENT* update() override { return nullptr; }
    void draw() override;
    float get_width() override;
    float get_height() override;
    void load_resources() override;
    void unload_resources() override;

    std::wstring text;
    std::wstring text_copy;
    std::wstring template_text;
    std::string font_xml_name;
    std::string font_texture_name;
    KS_COLOR font_color{0xFFFFFFFFu};
    int hot_spot;
    int text_id = 0;
    KC_FONT* font = nullptr;
    bool loaded = false;
    int letter_space = 0;
    int mid_div = 4;
    int line_space = 0;
    bool mid_div_set = false;

private:
    void build_font(const pugi::xml_node& font_node, KS_TEXTURE* texture);
};

}  // namespace KIX
