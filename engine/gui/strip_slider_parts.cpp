/*
 * Shared helpers that cut and place the meshes of the strip sliders. A strip texture holds its
 * cells side by side: strip_cell makes one mesh the size of a cell that shows a chosen cell,
 * strip_repeat and strip_recut tile the texture and shift it onto one cell for a track or fill,
 * and strip_parts builds a slider's buttons, knob and caps in one call. strip_part_frames picks
 * the button and knob cells again from the slider's states. strip_width and strip_height give the
 * bounds of the turned strip.
 */
#include "engine/gui/strip_slider_parts.h"

#include <cmath>
#include <numbers>

#include "engine/PRIMITIVES/mesh.h"
#include "engine/gui/base_slider.h"
#include "engine/gui/control_parts.h"

namespace KIX::gui {

float strip_cell_width(const KS_TEXTURE* texture, int cells)
{
    // Integer division: a 250-wide texture in 12 cells gives 20 and drops the remaining 10 pixels.
    return static_cast<float>(texture_width(texture) / cells);
}

float strip_angle(const KC_BASESLIDER& slider)
{
    const float dx = slider.direction.x;
    // acos spans only half a turn, so the other branch mirrors the angle and adds a half turn: a
    // flat track (dx = 1, equal y) gives acos(−1) + pi = 2pi.
    if (slider.plus_transform->pos.y > slider.minus_transform->pos.y)
        return std::acos(dx);
    return std::acos(-dx) + std::numbers::pi_v<float>;
}

KC_MESH* strip_cell(KS_TEXTURE* texture, KS_TRANSFORM3* on, KS_TRANSFORM3* parent, int cells, int cell, int cw, int ch)
{
    KC_MESH* mesh = new KC_MESH(texture, on);
    // A mesh given a transform uses that one; otherwise its own transform is parented to parent.
    if (!on)
        mesh->get_transform()->parent = parent;
    mesh->set_size(cw, ch);
    mesh->set_anchor(ANCHOR_CENTER, 0.0f, 0.0f);
    // Shows cell number cell of a strip one row high.
    mesh->set_frame(cells, 1, cell, false);
    return mesh;
}

void strip_recut(KC_MESH* mesh, int cells, int cell, int w, int h)
{
    mesh->set_size(w, h);
    mesh->tile_texture();
    // Shifts the tiled texture by cell/cells of its width, for example 12/13 for the slider fill,
    // onto that cell.
    mesh->array.offset_uv(static_cast<float>(cell) / static_cast<float>(cells), 0.0f);
}

void strip_parts(const KC_BASESLIDER& slider, KS_TEXTURE* texture, int cells, int cw, int ch, KS_VECTOR2 start_cap_at,
                 KS_VECTOR2 end_cap_at, KC_MESH*& minus, KC_MESH*& plus, KC_MESH*& knob, KC_MESH*& start_cap,
                 KC_MESH*& end_cap)
{
    constexpr int kStartCapCell = 9;
    constexpr int kEndCapCell = 11;
    // Minus uses its state as the cell, plus adds 3 and knob adds 6; the caps use 9 and 11.
    minus = strip_cell(texture, slider.minus_transform, nullptr, cells, slider.minus_state, cw, ch);
    plus = strip_cell(texture, slider.plus_transform, nullptr, cells, 3 + slider.plus_state, cw, ch);
    knob = strip_cell(texture, slider.knob_transform, nullptr, cells, 6 + slider.knob_state, cw, ch);
    // The caps have no transform of their own and hang off the slider, so only they are positioned
    // here.
    start_cap = strip_cell(texture, nullptr, slider.transform, cells, kStartCapCell, cw, ch);
    end_cap = strip_cell(texture, nullptr, slider.transform, cells, kEndCapCell, cw, ch);
    start_cap->set_position(start_cap_at.x, start_cap_at.y, 0.0f);
    end_cap->set_position(end_cap_at.x, end_cap_at.y, 0.0f);
}

KC_MESH* strip_repeat(KS_TEXTURE* texture, KS_TRANSFORM3* parent, int cells, int cell, int w, int h)
{
    KC_MESH* mesh = new KC_MESH(texture, nullptr);
    mesh->get_transform()->parent = parent;
    strip_recut(mesh, cells, cell, w, h);
    return mesh;
}

void strip_part_frames(const KC_BASESLIDER& slider, KC_MESH* minus, KC_MESH* plus, KC_MESH* knob, int cells)
{
    // Skipped until all three meshes exist, so calls before build do nothing.
    if (!minus || !plus || !knob)
        return;
    minus->set_frame(cells, 1, slider.minus_state, false);
    plus->set_frame(cells, 1, 3 + slider.plus_state, false);
    knob->set_frame(cells, 1, 6 + slider.knob_state, false);
}

namespace {

struct StripBox
{
    KS_VECTOR2 reach;  // v + dir x button size
    float sin_a, cos_a, ch;
};

StripBox strip_box(const KC_BASESLIDER& slider, const KC_MESH* minus)
{
    const KS_VECTOR2 s(slider.minus_transform->pos.x, slider.minus_transform->pos.y);
    const KS_VECTOR2 e(slider.plus_transform->pos.x, slider.plus_transform->pos.y);
    const KS_VECTOR2 v = e - s;
    KS_VECTOR2 dir = v;
    dir.normalize();
    // A track of no length has no direction: it counts as lying flat.
    const float a = dir.is_zero() ? 0.0f : dir.angle_to(KS_VECTOR2(1.0f, 0.0f));
    const float ch = minus ? minus->height() : 0.0f;
    // reach extends the span by one button along the track's direction; ch is the button height,
    // or 0 without a minus mesh.
    return {v + dir * slider.button_size, std::sin(a), std::cos(a), ch};
}

}  // namespace

float strip_width(const KC_BASESLIDER& slider, const KC_MESH* minus)
{
    const StripBox b = strip_box(slider, minus);
    // The box of a bar |reach| long and ch thick, turned by a: a flat track 100 long with a
    // 20-pixel button and ch 20 gives 120 wide, and strip_height gives 0 + 20 = 20 high.
    return std::fabs(b.reach.x) + b.ch * std::fabs(b.sin_a);
}

float strip_height(const KC_BASESLIDER& slider, const KC_MESH* minus)
{
    const StripBox b = strip_box(slider, minus);
    return std::fabs(b.reach.y) + b.ch * std::fabs(b.cos_a);
}

}  // namespace KIX::gui
