/*
 * Turns a window's XML into a tree of engine controls. gui_fill_root walks the chosen element's
 * children, and gui_create_control picks a reader from a name table for each. gui_read_common
 * applies the shared flags, placements, size, position and scripts, and it recurses into CONTEXT
 * children through gui_create_control. Placements are stored per width (1024 and 1366) and applied
 * only when complete. Two caps bound the tree, a running total per window and a count of direct
 * nested controls per control, and reaching either is reported on stderr.
 */
#include "framework/gui_builder.h"

#include <cstdio>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/core/string_utils.h"
#include "engine/gui/gui_root.h"
#include "framework/game_resolution.h"
#include "framework/gui_control_readers.h"
#include "framework/gui_scripts.h"
#include "framework/xml_values.h"

namespace KIX_GF {

using KIX::KC_GUI_OBJECT;

namespace {

// Pairs an element name with the reader that builds that control.
struct Kind
{
    const char* name;
    KC_GUI_OBJECT* (*read)(pugi::xml_node);
};

// Matched in this order, case ignored.
constexpr Kind kKinds[] = {
    {"LABEL", gui_read_label},       {"WLABEL", gui_read_wlabel},     {"IMAGE", gui_read_image},
    {"BUTTON5", gui_read_button5},   {"BUTTON2", gui_read_button2},   {"PANEL", gui_read_panel},
    {"PANEL9", gui_read_panel9},     {"CHECKBOX", gui_read_checkbox}, {"CHECKBOX_IOS", gui_read_checkbox_ios},
    {"LINEBOX", gui_read_linebox},   {"LISTBOX", gui_read_listbox},   {"PROGRESS_BAR", gui_read_progress_bar},
    {"SLIDER12", gui_read_slider12}, {"SLIDER13", gui_read_slider13},
};

// A description names its controls one by one, and a damaged one can name
// thousands: a tree that large takes no window anywhere but costs memory
// and a frame's time in every walk. Controls past these counts, nested ones
// included, are left out, which the largest of our windows stays far from.
constexpr size_t CONTROLS_PER_WINDOW_MAX = 1024;
// Counts only the direct children of one control that built something; deeper levels each have
// their own count.
constexpr size_t CONTROLS_PER_CONTEXT_MAX = 64;

// Counts the control and every descendant; a panel holding two childless labels counts 3.
size_t control_count(const KC_GUI_OBJECT* control)
{
    size_t count = 1;
    for (const KC_GUI_OBJECT* child : control->children)
        count += control_count(child);
    return count;
}

void tell_left_out(const char* what, size_t limit)
{
    std::fprintf(stderr, "window description: controls past %zu %s are left out\n", limit, what);
}

// A placement is applied only when it is complete; shorter ones stay stored
// for the width switch, which skips them too.
void apply_pieces(KC_GUI_OBJECT* control, int width)
{
    // Any width but 1366 uses the 1024 placement.
    const std::vector<std::string>& pieces = width == 1366 ? control->transforms_1366 : control->transforms_1024;
    if (pieces.size() >= 12)
        control->apply_layout(width);
}

void read_transforms(KC_GUI_OBJECT* control, pugi::xml_node element)
{
    if (pugi::xml_node t = element.child("TRANSFORM")) {
        control->transforms_1024 = xml_pieces(t.child_value());
        // The 1024 placement is applied at once. The 1366 one is applied after it only while the
        // game runs 1366 wide, so it overrides.
        apply_pieces(control, 1024);
    }
    if (pugi::xml_node t = element.child("TRANSFORM_1366")) {
        control->transforms_1366 = xml_pieces(t.child_value());
        if (game_resolution().x == 1366)
            apply_pieces(control, 1366);
    } else {
        // Without TRANSFORM_1366, the 1024 pieces are copied, so a switch to 1366 reuses the same
        // placement.
        control->transforms_1366 = control->transforms_1024;
    }
}

}  // namespace

// True for an empty list; names are compared exactly.
bool gui_has_attributes(pugi::xml_node element, std::initializer_list<const char*> names)
{
    for (const char* name : names)
        if (!element.attribute(name))
            return false;
    return true;
}

void gui_read_common(KC_GUI_OBJECT* control, pugi::xml_node element)
{
    // A null control is tolerated, so a caller can pass a reader's result unchecked.
    if (!control)
        return;
    if (pugi::xml_attribute a = element.attribute("ENABLE"))
        control->set_enabled(xml_bool(a));
    if (pugi::xml_attribute a = element.attribute("VISIBLE"))
        control->set_visible(xml_bool(a));
    // SIZE and POSITION are read after the placements, so where both set the same value, the later
    // wins.
    read_transforms(control, element);
    int v[2];
    // Each is applied only when both numbers are read, so a missing or short SIZE or POSITION
    // changes nothing.
    if (xml_read_ints(element.child("SIZE").child_value(), v, 2))
        control->set_size(v[0], v[1]);
    if (xml_read_ints(element.child("POSITION").child_value(), v, 2))
        control->set_position(static_cast<float>(v[0]), static_cast<float>(v[1]), 0.0f);
    size_t nested_count = 0;
    for (pugi::xml_node child : element.child("CONTEXT").children()) {
        // The check comes before the next element is built, so exactly 64 are kept. Elements that
        // build nothing do not count.
        if (nested_count == CONTROLS_PER_CONTEXT_MAX) {
            tell_left_out("in one control", CONTROLS_PER_CONTEXT_MAX);
            break;
        }
        if (KC_GUI_OBJECT* nested = gui_create_control(child)) {
            control->add_child(nested);
            ++nested_count;
        }
    }
    scripts_read_common(control, element.child("SCRIPTS"), false);
}

KC_GUI_OBJECT* gui_create_control(pugi::xml_node element)
{
    // Text and comment nodes between controls build nothing.
    if (element.type() != pugi::node_element)
        return nullptr;
    // The first name in table order that matches wins; "button5" matches BUTTON5.
    for (const Kind& kind : kKinds)
        if (xml_name_is(element.name(), kind.name))
            return kind.read(element);
    return nullptr;
}

void gui_fill_root(KIX::KC_GUI_ROOT* root, pugi::xml_node element, const char* name)
{
    if (!root)
        return;
    // The root is emptied even when nothing below builds a control.
    root->clear();
    pugi::xml_node source = element;
    if (name) {
        // When no child's NAME matches, the first child serves.
        source = element.first_child();
        for (pugi::xml_node c : element.children())
            if (xml_name_is(c.attribute("NAME").value(), name)) {
                source = c;
                break;
            }
    }
    size_t count = 0;
    for (pugi::xml_node child : source.children()) {
        KC_GUI_OBJECT* control = gui_create_control(child);
        if (!control)
            continue;
        // Nested controls count too. With 1020 so far, a control of 5 makes 1025, so it is deleted
        // whole and nothing after it is read.
        count += control_count(control);
        if (count > CONTROLS_PER_WINDOW_MAX) {
            delete control;
            tell_left_out("in one window", CONTROLS_PER_WINDOW_MAX);
            break;
        }
        root->add(control);
    }
}

}  // namespace KIX_GF
