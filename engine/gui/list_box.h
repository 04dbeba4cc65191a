// KC_GUI_LISTBOX: a vertical list of wide-text items over a panel, a fixed
// number of rows at a time, with a thirteen-cell scroll bar at its right
// side that shows only when there are more items than rows. A left press
// on a row selects it; Up and Down move the selection when released and
// scroll to keep it in view.
// Depends on: gui_object, panel, slider13, hit_zone, KC_MESH, KC_FONT, the
// input state and the repository (through gui_services). The panel and the
// scroll bar are not children in the tree: the list box forwards resources,
// drawing and input to them itself. Items are drawn as plain text.
#pragma once

#include <string>
#include <vector>

#include "engine/core/types.h"
#include "engine/gui/gui_object.h"

namespace pugi {
class xml_node;
}

namespace KIX {

class KC_FONT;
class KC_GUI_PANEL;
class KC_GUI_SLIDER13;
class KC_MESH;
struct KS_TEXTURE;

class KC_GUI_LISTBOX : public KC_GUI_OBJECT
{
public:
    KC_GUI_LISTBOX(int id, const std::string& selection_texture, const std::string& panel_texture,
                   const std::string& slider_texture, const std::string& font_texture, const std::string& font_name,
                   float bar_factor);
    // No pictures; the scroll bar made at once on an empty track.
    explicit KC_GUI_LISTBOX(int id);
    ~KC_GUI_LISTBOX() override;

    KS_GUI_EVENT* update() override { return nullptr; }
    KS_GUI_EVENT* on_key_up() override;
    KS_GUI_EVENT* on_key_down() override;
    KS_GUI_EVENT* on_mouse_move() override;
    void draw() override;
    void set_size(int w, int h) override;
    void load_resources() override;
    void unload_resources() override;

    // Items beyond max_count are dropped without a report.
    void add_item(const wchar_t* text);
    void add_item_utf8(const char* text);
    void clear();
    void remove_item(int index);
    void remove_last_item();
    int get_item_count() const { return static_cast<int>(items.size()); }
    // The empty text outside the items.
    std::wstring get_item(int index) const;
    // Null when nothing (valid) is selected.
    const wchar_t* get_selected_item() const;
    // The last item equal to the text wins; no match changes nothing.
    void select_item(const std::wstring& text);
    void set_visible_count(int n);
    void set_left_margin(int m) { left_margin = m; }
    void set_upper_margin(int m) { upper_margin = m; }
    void set_font_color(u32 argb);
    void set_slider_distance(int d);
    float get_slider_distance() const;
    void update_scroll_range();
    void set_row_texture(const std::string& name, int rows);
    void set_bar_divisor(int d) { bar_divisor = d; }

    std::string row_texture_name;
    std::string selection_texture_name;
    std::string font_texture_name;
    std::string slider_texture_name;
    std::string panel_texture_name;
    std::string font_name;
    KS_HIT_ZONE* hit_zone = nullptr;
    bool loaded = false;
    int max_count = -1;  // compared unsigned: -1 means no limit
    int visible_count = 3;
    int selected = 0;
    int bar_divisor = 20;
    int row_height = 0;
    KC_GUI_PANEL* panel = nullptr;
    KC_GUI_SLIDER13* scroll_bar = nullptr;
    KC_FONT* font = nullptr;
    u32 font_color = 0xFF000000u;
    KC_MESH* selection_image = nullptr;
    KC_MESH* row_image = nullptr;
    float bar_factor = 0.0f;
    std::vector<std::wstring> items;
    int left_margin = 0;
    int upper_margin = 0;

private:
    void make_panel();
    void build(KS_TEXTURE* selection_texture, KS_TEXTURE* row_texture, const pugi::xml_node& font_node,
               KS_TEXTURE* glyph_texture);
    KC_MESH* make_row_picture(KS_TEXTURE* texture);
    float scroll_value() const;
    // Rows never fewer than one and dividers never zero, whatever was set.
    int rows() const { return visible_count > 0 ? visible_count : 1; }
    int divisor() const { return bar_divisor != 0 ? bar_divisor : 1; }
    void move_selection_down();
    void move_selection_up();
};

}  // namespace KIX
