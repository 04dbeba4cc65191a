// gCodePanel: a panel laid out in code on top of the sliding panel: images,
// buttons, labels, line boxes, check boxes and radios created by name from
// textures (and fonts where text shows) and reached by name afterwards,
// radio groups with one selection each, the image under the pointer, and
// the slides in from above and down out of view. The panel owns the
// pictures it makes and frees them when they are removed or replaced and
// when it goes; the controls belong to its control tree.
//
// Depends on gSliding_Panel, the engine's controls, meshes and repository,
// the input state's pointer and the frame step.
#pragma once

#include <map>
#include <string>

#include "engine/core/vector2.h"
#include "game/screens/sliding_panel.h"

namespace KIX {
class KC_FONT;
class KC_GUI_BUTTON5;
class KC_GUI_CHECKBOX5;
class KC_GUI_LINEBOX;
class KC_GUI_OBJECT;
class KC_GUI_WLABEL;
}  // namespace KIX

namespace game {

// The panel's slide states, as the sliding panel names them.
inline constexpr int SLIDE_IDLE = PANEL_SHOWN;
inline constexpr int SLIDE_SHOWING = PANEL_SLIDING_IN;
inline constexpr int SLIDE_HIDING = PANEL_SLIDING_OUT;
inline constexpr int SLIDE_HIDDEN = PANEL_HIDDEN;

// What a line box made here refuses to take.
extern const wchar_t* const CODE_PANEL_FORBIDDEN_CHARS;
inline constexpr unsigned CODE_PANEL_LINE_MAX = 12;

class gCodePanel : public gSliding_Panel
{
public:
    gCodePanel() = default;
    ~gCodePanel();

    // From above into place; only while hidden.
    void show() { start_slide_in(); }
    void set_slide_state(int value) { set_state(value); }
    int slide_state() const { return get_state(); }

    // Creation; textures by resource name (a missing one gives the
    // repository's default texture and the element is still made).
    // Images come from the sliding panel's add_image (owned, by name).
    KIX::KC_GUI_BUTTON5* add_button(const std::string& name, const char* texture, float x, float y);
    KIX::KC_GUI_CHECKBOX5* add_check_box(const std::string& name, const char* texture, bool ticked, float x, float y);
    KIX::KC_GUI_CHECKBOX5* add_radio(const std::string& name, const char* texture, bool ticked, float x, float y);
    KIX::KC_GUI_LINEBOX* add_line_box(const std::string& name, const char* texture, const std::wstring& text, float x,
                                      float y, KIX::KC_FONT* font);
    KIX::KC_GUI_WLABEL* add_label(const std::string& name, const std::wstring& text, float x, float y,
                                  KIX::KC_GUI_OBJECT* parent, KIX::KC_FONT* font, int hot_spot);

    // Images.
    KIX::KS_VECTOR2 image_position(const std::string& name) const;
    void set_image_position(const std::string& name, float x, float y);
    float image_angle(const std::string& name) const;
    void set_image_angle(const std::string& name, float degrees);
    void set_image_scale(const std::string& name, float sx, float sy);
    void set_image_size(const std::string& name, float w, float h);
    void set_image_color(const std::string& name, float alpha, float red, float green, float blue);
    void set_image_alpha(const std::string& name, float alpha);
    void set_image_visible(const std::string& name, bool visible);
    int layer(const std::string& name);
    void set_layer(const std::string& name, int value);
    using gSliding_Panel::remove_image;
    // The first image (in name order) under the pointer, or "".
    std::string image_under_pointer() const;

    // Buttons.
    KIX::KC_GUI_BUTTON5* button(const std::string& name) const;
    int button_id(const std::string& name) const;
    KIX::KS_VECTOR2 button_position(const std::string& name) const;
    void set_button_position(const std::string& name, float x, float y);
    KIX::KS_VECTOR2 button_size(const std::string& name) const;
    void set_button_visible(const std::string& name, bool visible);
    void disable_button(const std::string& name);
    void enable_button(const std::string& name);

    // Labels and line boxes.
    void set_label_position(const std::string& name, float x, float y);
    void set_label_text(const std::string& name, const std::wstring& text);
    void set_label_visible(const std::string& name, bool visible);
    void set_line_box_position(const std::string& name, float x, float y);
    std::wstring line_box_text(const std::string& name) const;
    void set_line_box_text(const std::string& name, const std::wstring& text);
    void set_line_box_visible(const std::string& name, bool visible);

    // Check boxes and radios.
    void set_check_box_position(const std::string& name, float x, float y);
    void set_check_box_size(const std::string& name, int w, int h);
    bool is_check_box_checked(const std::string& name) const;
    void set_check_box_checked(const std::string& name, bool ticked);
    void set_check_box_visible(const std::string& name, bool visible);
    void set_radio_position(const std::string& name, float x, float y);
    void set_radio_size(const std::string& name, int w, int h);
    bool is_radio_checked(const std::string& name) const;
    void set_radio_checked(const std::string& name, bool ticked);

    // Radio groups: key 0 is the selection, 1..n the members in joining order.
    void add_to_group(const std::string& group, const std::string& member);
    std::string group_selection(const std::string& group) const;
    void select_in_group(const std::string& group, const std::string& member);
    void update_group(const std::string& group);

    std::map<std::string, KIX::KC_GUI_BUTTON5*> buttons;
    std::map<std::string, KIX::KC_GUI_WLABEL*> labels;
    std::map<std::string, KIX::KC_GUI_LINEBOX*> line_boxes;
    std::map<std::string, KIX::KC_GUI_CHECKBOX5*> check_boxes;
    std::map<std::string, KIX::KC_GUI_CHECKBOX5*> radios;
    std::map<std::string, std::map<int, std::string>> groups;

private:
    template <class CONTROL>
    CONTROL* add_control(std::map<std::string, CONTROL*>& table, const std::string& name, CONTROL* control, float x,
                         float y);
    void tick_radio(const std::string& name, bool ticked);
};

}  // namespace game
