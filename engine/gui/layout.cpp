#include "engine/gui/layout.h"

#include <cmath>

#include "engine/PRIMITIVES/mesh.h"

namespace KIX {

KC_GUI_LAYOUT::KC_GUI_LAYOUT(int id, float w, float h, bool equal, int code)
    : KC_GUI_OBJECT(id), width(w), height(h), alignment(code), equal_spacing(equal)
{
    type = GUI_TYPE_OBJECT;
}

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

void KC_GUI_LAYOUT::insert_child(KC_GUI_OBJECT* child, int index, int align_code, float spacing)
{
    if (!child)
        return;
    const float rw = rotated_width(child);
    const float rh = rotated_height(child);
    if (rw > width || rh > height)
        return;
    // The tree appends for an index outside the list; the per-child entries
    // follow the same place so that they stay parallel.
    if (index < 0 || static_cast<size_t>(index) > children.size())
        index = static_cast<int>(children.size());
    if (spacings.size() < children.size())
        spacings.resize(children.size(), 0.0f);
    if (align_codes.size() < children.size())
        align_codes.resize(children.size(), 0);
    spacings.insert(spacings.begin() + index, spacing);
    align_codes.insert(align_codes.begin() + index, align_code);
    KC_GUI_OBJECT::insert_child(child, index);
    sum_width += rw;
    sum_height += rh;
    rearrange();
}

void KC_GUI_LAYOUT::remove_child(KC_GUI_OBJECT* child)
{
    for (size_t i = 0; i < children.size(); ++i)
        if (children[i] == child) {
            remove_child_at(static_cast<int>(i));
            return;
        }
}

void KC_GUI_LAYOUT::remove_child_at(int index)
{
    if (index < 0 || static_cast<size_t>(index) >= children.size())
        return;
    const auto i = static_cast<size_t>(index);
    KC_GUI_OBJECT* child = children[i];
    if (i < spacings.size())
        spacings.erase(spacings.begin() + index);
    if (i < align_codes.size())
        align_codes.erase(align_codes.begin() + index);
    sum_width -= rotated_width(child);
    sum_height -= rotated_height(child);
    KC_GUI_OBJECT::remove_child(child);
    rearrange();
}

void KC_GUI_LAYOUT::set_width(float w)
{
    width = w > sum_width ? w : sum_width;
    rearrange();
}

void KC_GUI_LAYOUT::set_height(float h)
{
    height = h > sum_height ? h : sum_height;
    rearrange();
}

float KC_GUI_LAYOUT::gap_before(size_t i, bool equal, float equal_share) const
{
    if (equal)
        return equal_share;
    return i < spacings.size() ? spacings[i] : 0.0f;
}

int KC_GUI_LAYOUT::align_code_of(size_t i) const
{
    return i < align_codes.size() ? align_codes[i] : 0;
}

float KC_GUI_LAYOUT::equal_gap(float room, size_t n)
{
    const float gap = room / static_cast<float>(n + 1);
    return gap < 0.0f ? 0.0f : gap;
}

namespace {

bool is_top(int code) { return code == ANCHOR_TOP_LEFT || code == ANCHOR_TOP_RIGHT || code == ANCHOR_TOP; }
bool is_bottom(int code)
{
    return code == ANCHOR_BOTTOM_LEFT || code == ANCHOR_BOTTOM_RIGHT || code == ANCHOR_BOTTOM;
}
bool is_left(int code)
{
    return code == ANCHOR_TOP_LEFT || code == ANCHOR_BOTTOM_LEFT || code == ANCHOR_LEFT;
}
bool is_right(int code)
{
    return code == ANCHOR_TOP_RIGHT || code == ANCHOR_BOTTOM_RIGHT || code == ANCHOR_RIGHT;
}

} // namespace

// A row runs from the left edge (or, mirrored, from the right edge for a
// right-hand anchor); a column from the top (mirrored for a bottom anchor).
void KC_GUI_LAYOUT::arrange_along(bool row, bool equal, int code)
{
    const float length = row ? width : height;
    const float across = row ? height : width;
    const float dir = (row ? is_right(code) : is_bottom(code)) ? -1.0f : 1.0f;
    const float share = equal_gap(length - (row ? sum_width : sum_height), children.size());
    float at = -length * 0.5f;
    for (size_t i = 0; i < children.size(); ++i) {
        KC_GUI_OBJECT* child = children[i];
        if (!child->visible)
            continue;
        const float rw = rotated_width(child);
        const float rh = rotated_height(child);
        const float along = row ? rw : rh;
        const float other = row ? rh : rw;
        const float centre = at + gap_before(i, equal, share) + along * 0.5f;
        const int child_code = align_code_of(i);
        const bool to_start = row ? is_top(child_code) : is_left(child_code);
        const bool to_end = row ? is_bottom(child_code) : is_right(child_code);
        float cross = 0.0f;
        if (to_start)
            cross = -across * 0.5f + other * 0.5f;
        else if (to_end)
            cross = across * 0.5f - other * 0.5f;
        if (row)
            child->set_position(dir * centre, cross, 0.0f);
        else
            child->set_position(cross, dir * centre, 0.0f);
        at = centre + along * 0.5f;
    }
}

} // namespace KIX
