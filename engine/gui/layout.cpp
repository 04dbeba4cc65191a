#include "engine/gui/layout.h"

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

} // namespace

KC_GUI_LAYOUT::KC_GUI_LAYOUT(int id, float w, float h, bool equal, int align)
    : KC_GUI_OBJECT(id), width(w), height(h), alignment(align), equal_spacing(equal)
{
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
    // A child that does not fit is refused: the caller keeps it.
    if (rw > width || rh > height)
        return;
    if (index < 0 || static_cast<size_t>(index) > children.size())
        index = static_cast<int>(children.size());
    spacings.insert(spacings.begin() + index, spacing);
    align_codes.insert(align_codes.begin() + index, align_code);
    KC_GUI_OBJECT::insert_child(child, index);
    sum_width += rw;
    sum_height += rh;
    arrange(equal_spacing, alignment);
}

void KC_GUI_LAYOUT::remove_child(KC_GUI_OBJECT* child)
{
    const int index = index_of_child(child);
    if (static_cast<size_t>(index) < children.size())
        remove_child_at(index);
}

void KC_GUI_LAYOUT::remove_child_at(int index)
{
    if (index < 0 || static_cast<size_t>(index) >= children.size())
        return;
    KC_GUI_OBJECT* child = children[static_cast<size_t>(index)];
    spacings.erase(spacings.begin() + index);
    align_codes.erase(align_codes.begin() + index);
    sum_width -= rotated_width(child);
    sum_height -= rotated_height(child);
    KC_GUI_OBJECT::remove_child(child);
    arrange(equal_spacing, alignment);
}

void KC_GUI_LAYOUT::set_width(float w)
{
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
    const float g = (room - used) / static_cast<float>(children.size() + 1);
    return g < 0.0f ? 0.0f : g;
}

void KC_GUI_HBOX_LAYOUT::arrange(bool equal, int code)
{
    // Right-hand anchors mirror the row so that it starts at the right edge.
    const float dir = is_one_of(code, {ANCHOR_TOP_RIGHT, ANCHOR_BOTTOM_RIGHT, ANCHOR_RIGHT}) ? -1.0f : 1.0f;
    const float g = gap(width, sum_width);
    float x = -width * 0.5f;
    for (size_t i = 0; i < children.size(); ++i) {
        KC_GUI_OBJECT* child = children[i];
        if (!child->visible)
            continue;
        const float rw = rotated_width(child);
        const float rh = rotated_height(child);
        const float centre = x + (equal ? g : spacings[i]) + rw * 0.5f;
        float y = 0.0f;
        if (is_one_of(align_codes[i], {ANCHOR_TOP_LEFT, ANCHOR_TOP_RIGHT, ANCHOR_TOP}))
            y = -height * 0.5f + rh * 0.5f;
        else if (is_one_of(align_codes[i], {ANCHOR_BOTTOM_LEFT, ANCHOR_BOTTOM_RIGHT, ANCHOR_BOTTOM}))
            y = height * 0.5f - rh * 0.5f;
        child->set_position(dir * centre, y, 0.0f);
        x = centre + rw * 0.5f;
    }
}

void KC_GUI_VBOX_LAYOUT::arrange(bool equal, int code)
{
    // Bottom anchors mirror the column so that it starts at the bottom edge.
    const float dir = is_one_of(code, {ANCHOR_BOTTOM_LEFT, ANCHOR_BOTTOM_RIGHT, ANCHOR_BOTTOM}) ? -1.0f : 1.0f;
    const float g = gap(height, sum_height);
    float y = -height * 0.5f;
    for (size_t i = 0; i < children.size(); ++i) {
        KC_GUI_OBJECT* child = children[i];
        if (!child->visible)
            continue;
        const float rw = rotated_width(child);
        const float rh = rotated_height(child);
        const float centre = y + (equal ? g : spacings[i]) + rh * 0.5f;
        float x = 0.0f;
        if (is_one_of(align_codes[i], {ANCHOR_TOP_LEFT, ANCHOR_BOTTOM_LEFT, ANCHOR_LEFT}))
            x = -width * 0.5f + rw * 0.5f;
        else if (is_one_of(align_codes[i], {ANCHOR_TOP_RIGHT, ANCHOR_BOTTOM_RIGHT, ANCHOR_RIGHT}))
            x = width * 0.5f - rw * 0.5f;
        child->set_position(x, dir * centre, 0.0f);
        y = centre + rh * 0.5f;
    }
}

} // namespace KIX
