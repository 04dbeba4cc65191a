// KC_GUI_LAYOUT: an invisible container that places its children in a row
// or a column. It keeps, parallel to the child list, a gap and a cross-axis
// anchor per child and the sums of the children's (turned) extents, and
// rearranges whenever children come or go or its size changes.
// Depends on: gui_object, the anchor codes of mesh.h. Draws nothing and
// takes no input itself; the ordinary walks reach its children.
#pragma once

#include <vector>

#include "engine/gui/gui_object.h"

namespace KIX {

class KC_GUI_LAYOUT : public KC_GUI_OBJECT {
public:
    KC_GUI_LAYOUT(int id, float width, float height, bool equal_spacing, int alignment);
    ~KC_GUI_LAYOUT() override = default;

    float get_width() override { return width; }
    float get_height() override { return height; }

    // Places the visible children; invisible ones keep their slot but take
    // no room.
    virtual void arrange(bool equal_spacing, int alignment) = 0;

    // A child whose turned extent exceeds the layout's box is refused (and
    // stays the caller's).
    void add_child(KC_GUI_OBJECT* child, int align_code, float spacing);
    void insert_child(KC_GUI_OBJECT* child, int index, int align_code, float spacing);
    // Only direct children; the child is deleted.
    void remove_child(KC_GUI_OBJECT* child);
    void remove_child_at(int index);
    // Never below the children's sum along that axis.
    void set_width(float w);
    void set_height(float h);

    // A child's extent with its z rotation r: cos r x w + sin r x h (and the
    // mirror for the height), signed as it comes.
    static float rotated_width(KC_GUI_OBJECT* child);
    static float rotated_height(KC_GUI_OBJECT* child);

    float width = 0.0f;
    float height = 0.0f;
    std::vector<float> spacings;
    std::vector<int> align_codes;
    float sum_width = 0.0f;
    float sum_height = 0.0f;
    int alignment = 0;
    bool equal_spacing = false;

protected:
    void rearrange() { arrange(equal_spacing, alignment); }
    // The gap before child i: the equal share, or its own entry (0 for a
    // child added around the layout's bookkeeping).
    float gap_before(size_t i, bool equal, float equal_gap) const;
    int align_code_of(size_t i) const;
    // (free room) / (n + 1), never negative.
    static float equal_gap(float room, size_t n);
    // The walk both layouts share: along x for a row, along y for a column.
    void arrange_along(bool row, bool equal, int code);
};

} // namespace KIX
