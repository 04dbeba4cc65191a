// gCodePanel: creation, access by name, radio groups and the pointer test.
#include "game/screens/code_panel.h"

#include <cmath>
#include <numbers>

#include "engine/PRIMITIVES/mesh.h"
#include "engine/SERVICE/repository.h"
#include "engine/gui/button.h"
#include "engine/gui/checkbox.h"
#include "engine/gui/gui_root.h"
#include "engine/gui/line_box.h"
#include "engine/gui/wide_label.h"
#include "engine/platform/input.h"

namespace game {

using namespace KIX;

// Every line box made here refuses these characters.
const wchar_t* const CODE_PANEL_FORBIDDEN_CHARS = L"!@#$%^&*()><\"'[]{}|?/+=~`.,;:-_ ";

namespace {

// An unknown name gives null, so every setter below does nothing and every getter answers a
// default for a name never added.
template <class T>
T* lookup(const std::map<std::string, T*>& table, const std::string& name)
{
    auto found = table.find(name);
    return found == table.end() ? nullptr : found->second;
}

KS_TEXTURE* texture_named(const char* name) { return g_repository ? g_repository->get_texture(name) : nullptr; }

void move_control(KC_GUI_OBJECT* control, float x, float y)
{
    if (control)
        control->set_position(x, y, 0.0f);
}

KS_VECTOR2 position_of(const KC_GUI_OBJECT* control)
{
    // Gives (0, 0) for a missing control or transform.
    return control && control->transform ? control->transform->position_xy() : KS_VECTOR2(0.0f, 0.0f);
}

}  // namespace

// Only the button and label tables are cleared; the controls themselves were handed to the GUI
// root or to a parent.
gCodePanel::~gCodePanel()
{
    buttons.clear();
    labels.clear();
}

// Callers build the control with the current next_control_id before this runs, so each control
// gets that id and the counter then moves on: with 5, the button gets id 5 and the counter becomes
// 6. Adding under a name already in use replaces the table entry, and the earlier control stays in
// the root.
template <class CONTROL>
CONTROL* gCodePanel::add_control(std::map<std::string, CONTROL*>& table, const std::string& name, CONTROL* control,
                                 float x, float y)
{
    ++next_control_id;
    control->set_position(x, y, 0.0f);
    root->add(control);
    table[name] = control;
    return control;
}

KC_GUI_BUTTON5* gCodePanel::add_button(const std::string& name, const char* texture, float x, float y)
{
    return add_control(buttons, name, new KC_GUI_BUTTON5(next_control_id, texture_named(texture)), x, y);
}

KC_GUI_CHECKBOX5* gCodePanel::add_check_box(const std::string& name, const char* texture, bool ticked, float x, float y)
{
    auto* box = new KC_GUI_CHECKBOX5(next_control_id, texture_named(texture));
    box->set_checked(ticked, false);
    return add_control(check_boxes, name, box, x, y);
}

KC_GUI_CHECKBOX5* gCodePanel::add_radio(const std::string& name, const char* texture, bool ticked, float x, float y)
{
    auto* box = new KC_GUI_CHECKBOX5(next_control_id, texture_named(texture));
    box->set_checked(ticked, false);
    return add_control(radios, name, box, x, y);
}

KC_GUI_LINEBOX* gCodePanel::add_line_box(const std::string& name, const char* texture, const std::wstring& text,
                                         float x, float y, KC_FONT* font)
{
    auto* box = new KC_GUI_LINEBOX(next_control_id, texture_named(texture), font);
    // Line boxes hold at most CODE_PANEL_LINE_MAX characters.
    box->set_max_length(CODE_PANEL_LINE_MAX);
    box->set_forbidden_chars(CODE_PANEL_FORBIDDEN_CHARS);
    box->set_text(text);
    return add_control(line_boxes, name, box, x, y);
}

KC_GUI_WLABEL* gCodePanel::add_label(const std::string& name, const std::wstring& text, float x, float y,
                                     KC_GUI_OBJECT* parent, KC_FONT* font, int hot_spot)
{
    auto* label = new KC_GUI_WLABEL(next_control_id, font, text);
    label->set_hot_spot(hot_spot);
    // A label with a parent goes under that parent at y - 10 instead of into the root; it still
    // uses up an id and can be found by name.
    if (!parent)
        return add_control(labels, name, label, x, y);
    ++next_control_id;
    label->set_position(x, y - 10.0f, 0.0f);
    parent->add_child(label);
    labels[name] = label;
    return label;
}

KS_VECTOR2 gCodePanel::image_position(const std::string& name) const
{
    KC_MESH* mesh = image(name);
    // Gives (0, 0) when the image or its transform is missing.
    return mesh && mesh->get_transform() ? mesh->get_transform()->position_xy() : KS_VECTOR2(0.0f, 0.0f);
}

void gCodePanel::set_image_position(const std::string& name, float x, float y)
{
    if (KC_MESH* mesh = image(name))
        mesh->set_position(x, y, 0.0f);
}

float gCodePanel::image_angle(const std::string& name) const
{
    KC_MESH* mesh = image(name);
    if (!mesh || !mesh->get_transform())
        return 0.0f;
    // The stored angle is in radians, so pi / 2 reads as 90.
    return mesh->get_transform()->rotation.z * 180.0f / std::numbers::pi_v<float>;
}

void gCodePanel::set_image_angle(const std::string& name, float degrees)
{
    if (KC_MESH* mesh = image(name))
        mesh->set_angle(degrees * std::numbers::pi_v<float> / 180.0f);
}

void gCodePanel::set_image_scale(const std::string& name, float sx, float sy)
{
    if (KC_MESH* mesh = image(name))
        mesh->set_scale(sx, sy, 1.0f);
}

void gCodePanel::set_image_size(const std::string& name, float w, float h)
{
    // Sizes are cut to whole pixels: 10.7 gives 10.
    if (KC_MESH* mesh = image(name))
        mesh->set_size(static_cast<int>(w), static_cast<int>(h));
}

void gCodePanel::set_image_color(const std::string& name, float alpha, float red, float green, float blue)
{
    KC_MESH* mesh = image(name);
    if (!mesh)
        return;
    // Each part is cut to a whole number and kept within a byte.
    auto part = [](float v) { return static_cast<u32>(static_cast<int>(v)) & 0xFFu; };
    // Packs ARGB into one word with alpha in the top byte: alpha 128 on white gives 0x80FFFFFF,
    // and 300 wraps to 44 rather than stopping at 255.
    mesh->set_color(part(alpha) << 24 | part(red) << 16 | part(green) << 8 | part(blue));
}

void gCodePanel::set_image_alpha(const std::string& name, float alpha)
{
    // Setting alpha also resets the colour to white.
    set_image_color(name, alpha, 255.0f, 255.0f, 255.0f);
}

void gCodePanel::set_image_visible(const std::string& name, bool visible)
{
    // Hiding only makes the image transparent; image_under_pointer still finds it.
    set_image_alpha(name, visible ? 255.0f : 0.0f);
}

// operator[] inserts 0 for a name not seen before, which is why this method is not const.
int gCodePanel::layer(const std::string& name) { return image_layers[name]; }

void gCodePanel::set_layer(const std::string& name, int value)
{
    // Only known images keep a layer.
    if (images.count(name))
        image_layers[name] = value;
}

// Tests the images in name order and returns the first whose box holds the pointer, so among
// overlapping images the alphabetically first wins, not the top layer. The size includes the
// scale, and only centre and top-left anchors can hit. An empty name means there is no pointer or
// no hit.
std::string gCodePanel::image_under_pointer() const
{
    if (!g_mouse_pos)
        return {};
    const float mx = static_cast<float>(g_mouse_pos->x);
    const float my = static_cast<float>(g_mouse_pos->y);
    for (const auto& [name, mesh] : images) {
        if (!mesh->get_transform())
            continue;
        const KS_VECTOR2 p = mesh->get_transform()->position_xy();
        const float w = mesh->width() * mesh->get_scale_x();
        const float h = mesh->height() * mesh->get_scale_y();
        bool hit = false;
        if (mesh->anchor == ANCHOR_CENTER)
            hit = p.x - w / 2 <= mx && mx <= p.x + w / 2 && p.y - h / 2 <= my && my <= p.y + h / 2;
        else if (mesh->anchor == ANCHOR_TOP_LEFT)
            hit = p.x <= mx && mx <= p.x + w && p.y <= my && my <= p.y + h;
        if (hit)
            return name;
    }
    return {};
}

KC_GUI_BUTTON5* gCodePanel::button(const std::string& name) const { return lookup(buttons, name); }

int gCodePanel::button_id(const std::string& name) const
{
    KC_GUI_BUTTON5* b = button(name);
    // Gives 0 when there is no such button.
    return b ? b->get_id() : 0;
}

KS_VECTOR2 gCodePanel::button_position(const std::string& name) const { return position_of(button(name)); }

void gCodePanel::set_button_position(const std::string& name, float x, float y) { move_control(button(name), x, y); }

KS_VECTOR2 gCodePanel::button_size(const std::string& name) const
{
    KC_GUI_BUTTON5* b = button(name);
    // Gives (0, 0) for a missing button.
    return b ? KS_VECTOR2(b->get_width(), b->get_height()) : KS_VECTOR2(0.0f, 0.0f);
}

void gCodePanel::set_button_visible(const std::string& name, bool visible)
{
    if (KC_GUI_BUTTON5* b = button(name))
        b->set_visible(visible);
}

void gCodePanel::disable_button(const std::string& name)
{
    if (KC_GUI_BUTTON5* b = button(name))
        b->set_disabled();
}

void gCodePanel::enable_button(const std::string& name)
{
    if (KC_GUI_BUTTON5* b = button(name))
        b->set_normal();
}

void gCodePanel::set_label_position(const std::string& name, float x, float y)
{
    move_control(lookup(labels, name), x, y);
}

void gCodePanel::set_label_text(const std::string& name, const std::wstring& text)
{
    if (KC_GUI_WLABEL* label = lookup(labels, name))
        label->set_text(text);
}

void gCodePanel::set_label_visible(const std::string& name, bool visible)
{
    if (KC_GUI_WLABEL* label = lookup(labels, name))
        label->set_visible(visible);
}

void gCodePanel::set_line_box_position(const std::string& name, float x, float y)
{
    move_control(lookup(line_boxes, name), x, y);
}

std::wstring gCodePanel::line_box_text(const std::string& name) const
{
    KC_GUI_LINEBOX* box = lookup(line_boxes, name);
    return box ? box->get_text() : std::wstring();
}

void gCodePanel::set_line_box_text(const std::string& name, const std::wstring& text)
{
    if (KC_GUI_LINEBOX* box = lookup(line_boxes, name))
        box->set_text(text);
}

void gCodePanel::set_line_box_visible(const std::string& name, bool visible)
{
    if (KC_GUI_LINEBOX* box = lookup(line_boxes, name))
        box->set_visible(visible);
}

void gCodePanel::set_check_box_position(const std::string& name, float x, float y)
{
    move_control(lookup(check_boxes, name), x, y);
}

void gCodePanel::set_check_box_size(const std::string& name, int w, int h)
{
    if (KC_GUI_CHECKBOX5* box = lookup(check_boxes, name))
        box->set_size(w, h);
}

bool gCodePanel::is_check_box_checked(const std::string& name) const
{
    KC_GUI_CHECKBOX5* box = lookup(check_boxes, name);
    // Gives false for an unknown name.
    return box && box->is_checked();
}

void gCodePanel::set_check_box_checked(const std::string& name, bool ticked)
{
    if (KC_GUI_CHECKBOX5* box = lookup(check_boxes, name))
        box->set_checked(ticked, false);
}

void gCodePanel::set_check_box_visible(const std::string& name, bool visible)
{
    if (KC_GUI_CHECKBOX5* box = lookup(check_boxes, name))
        box->set_visible(visible);
}

void gCodePanel::set_radio_position(const std::string& name, float x, float y)
{
    move_control(lookup(radios, name), x, y);
}

void gCodePanel::set_radio_size(const std::string& name, int w, int h)
{
    if (KC_GUI_CHECKBOX5* box = lookup(radios, name))
        box->set_size(w, h);
}

bool gCodePanel::is_radio_checked(const std::string& name) const
{
    KC_GUI_CHECKBOX5* box = lookup(radios, name);
    return box && box->is_checked();
}

// Ticks or unticks this radio only; the group's selection is not changed.
void gCodePanel::set_radio_checked(const std::string& name, bool ticked) { tick_radio(name, ticked); }

void gCodePanel::tick_radio(const std::string& name, bool ticked)
{
    if (KC_GUI_CHECKBOX5* box = lookup(radios, name))
        box->set_checked(ticked, false);
}

void gCodePanel::add_to_group(const std::string& group, const std::string& member)
{
    auto found = groups.find(group);
    if (found == groups.end()) {
        // In a group, key 0 holds the selected member and keys 1 and up hold the members. The
        // first member fills both 0 and 1 and is ticked.
        groups[group] = {{0, member}, {1, member}};
        tick_radio(member, true);
        return;
    }
    std::map<int, std::string>& entries = found->second;
    // Later members go at the next key: with keys 0 and 1 present, the second member lands at 2. A
    // member that arrives ticked takes over the selection, and the old one is unticked.
    entries[static_cast<int>(entries.size())] = member;
    if (is_radio_checked(member)) {
        tick_radio(entries[0], false);
        entries[0] = member;
    }
}

std::string gCodePanel::group_selection(const std::string& group) const
{
    auto found = groups.find(group);
    if (found == groups.end())
        return {};
    auto selection = found->second.find(0);
    // Empty when the group is unknown or has no selection.
    return selection == found->second.end() ? std::string() : selection->second;
}

void gCodePanel::select_in_group(const std::string& group, const std::string& member)
{
    // Makes the group if it is absent. Only key 0 changes, so the member is not listed among the
    // members.
    std::map<int, std::string>& entries = groups[group];
    if (entries.count(0))
        tick_radio(entries[0], false);
    entries[0] = member;
    tick_radio(member, true);
}

void gCodePanel::update_group(const std::string& group)
{
    auto found = groups.find(group);
    // A group made only by select_in_group has just key 0 and is skipped.
    if (found == groups.end() || found->second.size() < 2)
        return;
    std::map<int, std::string>& entries = found->second;
    // Brings the group back to one ticked radio after a click. Example: A is selected and the
    // player ticks B; both count, B is the newest, so A is unticked and B becomes the selection.
    const std::string selection = entries[0];
    int ticked = 0;
    std::string newest;
    for (const auto& [key, member] : entries) {
        // Key 0 only names the selection and is not counted itself.
        if (key == 0 || !is_radio_checked(member))
            continue;
        ++ticked;
        // When several other members are ticked, the one with the highest key wins.
        if (member != selection)
            newest = member;
    }
    // Clicking the selected radio to untick it ticks it again.
    if (ticked == 0) {
        tick_radio(selection, true);
        return;
    }
    if (ticked >= 2 && !newest.empty()) {
        // The old selection is unticked before key 0 moves, so the right radio is the one cleared.
        tick_radio(selection, false);
        entries[0] = newest;
        tick_radio(newest, true);
    }
}

}  // namespace game
