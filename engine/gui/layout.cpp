/*
 * Places children in a row or a column inside a box centred on the layout's position. add_child
 * and insert_child keep spacings and align_codes index-aligned with children and keep running sums
 * of the children's turned extents. Every change to the children or the box calls the virtual
 * arrange. The two subclasses only choose the axis for the shared walk in arrange_along, which
 * uses those sums for the equal gap and the per-child lists for own gaps and cross alignment.
 */
#include "engine/gui/layout.h"

#include <algorithm>
#include <cmath>

#include "engine/PRIMITIVES/mesh.h"

namespace KIX {

namespace {

bool is_one_of(int code, std::initializer_list<int> codes)
{
    for (int c : codes)
        if (c == code)
            return true;
    return false;
}

}  // namespace

KC_GUI_LAYOUT::KC_GUI_LAYOUT(int id, float w, float h, bool equal, int align)
    : KC_GUI_OBJECT(id), width(w), height(h), alignment(align), equal_spacing(equal)
{}

// For a 100 by 20 child, r = 0 gives 100; r = π/2 gives cos ≈ 0 and sin = 1, so about 20.
float KC_GUI_LAYOUT::rotated_width(KC_GUI_OBJECT* child)
{
    const float r = child->transform->rotation.z;
    return std::cos(r) * child->get_width() + std::sin(r) * child->get_height();
}

float KC_GUI_LAYOUT::rotated_height(KC_GUI_OBJECT* child)
{
    const float r = child->transform->rotation.z;
    return std::cos(r) * child->get_height() + std::sin(r) * child->get_width();
}

void KC_GUI_LAYOUT::add_child(KC_GUI_OBJECT* child, int align_code, float spacing)
{
    insert_child(child, static_cast<int>(children.size()), align_code, spacing);
}

// Both turned extents must fit the box, or nothing changes and arrange is not called.
void KC_GUI_LAYOUT::insert_child(KC_GUI_OBJECT* child, int index, int align_code, float spacing)
{
    if (!child)
        return;
    const float rw = rotated_width(child);
    const float rh = rotated_height(child);
    // A child that does not fit is refused: the caller keeps it.
    if (rw > width || rh > height)
        return;
    // A negative index or one past the end appends instead.
    if (index < 0 || static_cast<size_t>(index) > children.size())
        index = static_cast<int>(children.size());
    // Entries for children added around this class line up with them first.
    spacings.resize(std::max(spacings.size(), children.size()), 0.0f);
    align_codes.resize(std::max(align_codes.size(), children.size()), ANCHOR_CENTER);
    // Inserting at the child's own index keeps spacings[i] and align_codes[i] belonging to
    // children[i].
    spacings.insert(spacings.begin() + index, spacing);
    align_codes.insert(align_codes.begin() + index, align_code);
    KC_GUI_OBJECT::insert_child(child, index);
    // The sums add the extents measured now. Removal subtracts the extents measured then, so they
    // match only while the child's size and angle stay unchanged.
    sum_width += rw;
    sum_height += rh;
    arrange(equal_spacing, alignment);
}

void KC_GUI_LAYOUT::remove_child(KC_GUI_OBJECT* child)
{
    const int index = index_of_child(child);
    // The unsigned cast turns a negative index into a huge one, so it is refused along with any
    // index past the end.
    if (static_cast<size_t>(index) < children.size())
        remove_child_at(index);
}

void KC_GUI_LAYOUT::remove_child_at(int index)
{
    if (index < 0 || static_cast<size_t>(index) >= children.size())
        return;
    KC_GUI_OBJECT* child = children[static_cast<size_t>(index)];
    if (static_cast<size_t>(index) < spacings.size())
        spacings.erase(spacings.begin() + index);
    if (static_cast<size_t>(index) < align_codes.size())
        align_codes.erase(align_codes.begin() + index);
    sum_width -= rotated_width(child);
    sum_height -= rotated_height(child);
    KC_GUI_OBJECT::remove_child(child);
    arrange(equal_spacing, alignment);
}

void KC_GUI_LAYOUT::set_width(float w)
{
    // The box never shrinks below what the children use: set_width(50) with children summing to 80
    // gives 80.
    width = w > sum_width ? w : sum_width;
    arrange(equal_spacing, alignment);
}

void KC_GUI_LAYOUT::set_height(float h)
{
    height = h > sum_height ? h : sum_height;
    arrange(equal_spacing, alignment);
}

float KC_GUI_LAYOUT::gap(float room, float used) const
{
    // The free room splits into one gap before each child plus one after the last; it is clamped
    // at 0 when the children overflow. For length 300, sum 200 and 3 children: 100 / 4 = 25.
    // Invisible children still count here.
    const float g = (room - used) / static_cast<float>(children.size() + 1);
    return g < 0.0f ? 0.0f : g;
}

// One walk for rows and columns: "along" is the layout's axis, "across"
// the other one. Children are placed one after the other from the start
// edge (or, mirrored, from the end edge); invisible ones take no room.
void KC_GUI_LAYOUT::arrange_along(bool horizontal, bool equal, int code)
{
    const float length = horizontal ? width : height;
    const float breadth = horizontal ? height : width;
    // Right-side codes for a row, or bottom codes for a column, flip every centre's sign, so the
    // walk starts from the opposite edge.
    const bool mirrored = horizontal ? is_one_of(code, {ANCHOR_TOP_RIGHT, ANCHOR_BOTTOM_RIGHT, ANCHOR_RIGHT})
                                     : is_one_of(code, {ANCHOR_BOTTOM_LEFT, ANCHOR_BOTTOM_RIGHT, ANCHOR_BOTTOM});
    const float dir = mirrored ? -1.0f : 1.0f;
    const float g = gap(length, horizontal ? sum_width : sum_height);
    // The walk begins at the start edge of the box, half its length before the centre.
    float at = -length * 0.5f;
    for (size_t i = 0; i < children.size(); ++i) {
        KC_GUI_OBJECT* child = children[i];
        // A hidden child gets no position and does not move the walk along.
        if (!child->visible)
            continue;
        const float extent = horizontal ? rotated_width(child) : rotated_height(child);
        const float side = horizontal ? rotated_height(child) : rotated_width(child);
        // A child added through the plain tree calls has no entries: no gap
        // of its own and centred across, rather than a read past the end.
        const float own_gap = i < spacings.size() ? spacings[i] : 0.0f;
        // With equal gaps of 25 and a first child 60 wide in a 300 row: at = -150, centre = -150 +
        // 25 + 30 = -95, and the next child starts at -65.
        const float centre = at + (equal ? g : own_gap) + extent * 0.5f;
        const int a = i < align_codes.size() ? align_codes[i] : ANCHOR_CENTER;
        // For a row, top codes push the child towards the -breadth/2 edge and bottom codes towards
        // +breadth/2. For a column, left and right codes do the same. Any other code leaves it
        // centred across.
        const bool to_start = horizontal ? is_one_of(a, {ANCHOR_TOP_LEFT, ANCHOR_TOP_RIGHT, ANCHOR_TOP})
                                         : is_one_of(a, {ANCHOR_TOP_LEFT, ANCHOR_BOTTOM_LEFT, ANCHOR_LEFT});
        const bool to_end = horizontal ? is_one_of(a, {ANCHOR_BOTTOM_LEFT, ANCHOR_BOTTOM_RIGHT, ANCHOR_BOTTOM})
                                       : is_one_of(a, {ANCHOR_TOP_RIGHT, ANCHOR_BOTTOM_RIGHT, ANCHOR_RIGHT});
        float across = 0.0f;
        if (to_start)
            across = -breadth * 0.5f + side * 0.5f;
        else if (to_end)
            across = breadth * 0.5f - side * 0.5f;
        if (horizontal)
            child->set_position(dir * centre, across, 0.0f);
        else
            child->set_position(across, dir * centre, 0.0f);
        // The next child starts right after this one's far edge, before its own gap.
        at = centre + extent * 0.5f;
    }
}

// Each box only fixes the axis; all placing is done by arrange_along.
void KC_GUI_HBOX_LAYOUT::arrange(bool equal, int code) { arrange_along(true, equal, code); }
void KC_GUI_VBOX_LAYOUT::arrange(bool equal, int code) { arrange_along(false, equal, code); }

}  // namespace KIX
