// Layouts: invisible containers that place their children in a row
// (KC_GUI_HBOX_LAYOUT) or a column (KC_GUI_VBOX_LAYOUT) inside a box centred
// on their position, with a gap before each child or equal gaps, and an
// alignment across the axis per child.
// Depends on: gui_object, mesh anchors. Draws nothing, takes no input.
#pragma once

#include <vector>

#include "engine/gui/gui_object.h"

namespace KIX {

class KC_GUI_LAYOUT : public KC_GUI_OBJECT
{
public:
    KC_GUI_LAYOUT(int id, float width, float height, bool equal_spacing, int alignment);
    ~KC_GUI_LAYOUT() override = default;

    float get_width() override { return width; }
    float get_height() override { return height; }
    virtual void arrange(bool equal_spacing, int alignment) = 0;

    // These hide the tree's plain forms, which would leave the per-child
    // lists out of step with the children.
    void add_child(KC_GUI_OBJECT* child, int align_code, float spacing);
    void insert_child(KC_GUI_OBJECT* child, int index, int align_code, float spacing);
    void remove_child(KC_GUI_OBJECT* child);
    void remove_child_at(int index);
    void set_width(float w);
    void set_height(float h);

    // A child's extent once turned by its own angle.
    static float rotated_width(KC_GUI_OBJECT* child);
    static float rotated_height(KC_GUI_OBJECT* child);

    float width;
    float height;
    std::vector<float> spacings;
    std::vector<int> align_codes;
    float sum_width = 0.0f;
    float sum_height = 0.0f;
    int alignment;
    bool equal_spacing;

protected:
    float gap(float room, float used) const;
    void arrange_along(bool horizontal, bool equal_spacing, int alignment);
};

class KC_GUI_HBOX_LAYOUT : public KC_GUI_LAYOUT
{
public:
    using KC_GUI_LAYOUT::KC_GUI_LAYOUT;
    void arrange(bool equal_spacing, int alignment) override;
};

class KC_GUI_VBOX_LAYOUT : public KC_GUI_LAYOUT
{
public:
    using KC_GUI_LAYOUT::KC_GUI_LAYOUT;
    void arrange(bool equal_spacing, int alignment) override;
};

}  // namespace KIX
