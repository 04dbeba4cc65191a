/*
 * Builds a twelve-cell strip control around three circular hit shapes. The constructor makes one
 * transform each for the minus button, plus button and knob, parents them to the control, and
 * gives each a circle of radius 15. build then cuts the meshes: minus, plus and knob follow their
 * own transforms, while the caps and track hang off the control's transform. build sizes and turns
 * every part from the minus and plus positions as they stand at construction. draw paints the
 * parts and, when a renderer exists, small squares at each hit shape.
 */
#include "engine/gui/scroll_bar.h"

#include <cmath>

#include "engine/PRIMITIVES/mesh.h"
#include "engine/gui/control_parts.h"
#include "engine/gui/gui_services.h"
#include "engine/gui/hit_zone.h"
#include "engine/gui/strip_slider_parts.h"
#include "engine/platform/renderer.h"

namespace KIX {

namespace {
constexpr int kCells = 12;
constexpr float kRadius = 15.0f;
// This control turns its parts by these rounded constants, not by pi.
constexpr float kHalfTurn = 3.14f;
constexpr float kQuarterTurn = 1.57f;
}  // namespace

KC_GUI_SCROLL_BAR12::KC_GUI_SCROLL_BAR12(int id, KS_TEXTURE* tex) : KC_GUI_OBJECT(id), texture(tex)
{
    // Pointers to the members let one loop create the three transform-and-zone pairs.
    KS_TRANSFORM3** transforms[] = {&minus_transform, &plus_transform, &knob_transform};
    KS_HIT_ZONE** zones[] = {&minus_zone, &plus_zone, &knob_zone};
    for (int i = 0; i < 3; ++i) {
        *transforms[i] = new KS_TRANSFORM3();
        (*transforms[i])->parent = transform;
        *zones[i] = new KS_HIT_ZONE(HIT_CIRCLE, *transforms[i], kRadius, 0.0f, 0.0f, 0.0f);
    }
    build();
}

KC_GUI_SCROLL_BAR12::~KC_GUI_SCROLL_BAR12()
{
    gui::release_resource_hook(texture);
    for (KC_MESH* mesh : {minus, plus, knob, start_cap, end_cap, track})
        delete mesh;
    for (KS_HIT_ZONE* zone : {minus_zone, plus_zone, knob_zone})
        delete zone;
    for (KS_TRANSFORM3* t : {minus_transform, plus_transform, knob_transform})
        delete t;
}

void KC_GUI_SCROLL_BAR12::build()
{
    if (!texture)
        return;
    // Reads back the kRadius that was passed as the zone's width, so side = 2 × 15 = 30 pixels.
    const float r = minus_zone->width;
    const int side = static_cast<int>(2.0f * r);
    minus = gui::strip_cell(texture, minus_transform, nullptr, kCells, minus_state, side, side);
    // Plus and knob cells start at 3 and 6, past the minus cells; the caps use cells 9 and 11 and
    // the track uses cell 10.
    plus = gui::strip_cell(texture, plus_transform, nullptr, kCells, 3 + plus_state, side, side);
    knob = gui::strip_cell(texture, knob_transform, nullptr, kCells, 6 + knob_state, side, side);
    start_cap = gui::strip_cell(texture, nullptr, transform, kCells, 9, side, side);
    end_cap = gui::strip_cell(texture, nullptr, transform, kCells, 11, side, side);

    const KS_VECTOR2 s(minus_transform->pos.x, minus_transform->pos.y);
    const KS_VECTOR2 e(plus_transform->pos.x, plus_transform->pos.y);
    const KS_VECTOR2 v = e - s;
    track = new KC_MESH(texture, nullptr);
    track->get_transform()->parent = transform;
    track->tile_texture();
    // Shifting the UVs by 10/12 of the width moves the tiled texture onto the track's cell.
    track->array.offset_uv(10.0f / kCells, 0.0f);
    // The track is the minus-to-plus distance less three cell sides: with the points 200 apart and
    // r = 15 that is 200 − 90 = 110.
    track->set_size(side, static_cast<int>(std::sqrt(v.x * v.x + v.y * v.y) - 3.0f * 2.0f * r));
    track->set_anchor(ANCHOR_CENTER, 0.0f, 0.0f);

    // cap_offset and direction are used as they stand; nothing in this file sets them.
    const KS_VECTOR2 first = s + cap_offset;
    const KS_VECTOR2 last = e - direction * (2.0f * r);
    const KS_VECTOR2 middle = s + v / 2.0f;
    start_cap->set_position(first.x, first.y, 0.0f);
    end_cap->set_position(last.x, last.y, 0.0f);
    track->set_position(middle.x, middle.y, 0.0f);

    // The branch depends on whether plus lies at greater y than minus; acos alone spans only half
    // a turn, so the other branch mirrors the angle and adds kHalfTurn.
    const float angle = e.y > s.y ? std::acos(direction.x) : std::acos(-direction.x) + kHalfTurn;
    for (KC_MESH* mesh : {minus, plus, knob, start_cap, end_cap, track})
        mesh->get_transform()->rotation.z = angle;
    // The track's length runs along its height, so a quarter turn less lays it along the line from
    // minus to plus.
    track->get_transform()->rotation.z = angle - kQuarterTurn;
}

void KC_GUI_SCROLL_BAR12::draw()
{
    for (KC_MESH* mesh : {start_cap, end_cap, track, minus, plus, knob})
        gui::draw_world(mesh);
    // The meshes are always drawn; the marks need the global renderer and are skipped without one.
    if (!g_renderer)
        return;
    // Marks at each hit shape: its centre and the corners of its box.
    for (const KS_HIT_ZONE* zone : {minus_zone, knob_zone, plus_zone}) {
        const float x = zone->transform->pos.x;
        const float y = zone->transform->pos.y;
        const float hw = zone->width / 2.0f;
        const float hh = zone->height / 2.0f;
        struct Mark
        {
            float dx, dy;
            u32 colour;
        };
        // One colour marks the centre, a second the two corners at +hw, and a third the two at
        // −hw; each square has size 5.
        const Mark marks[] = {{0, 0, 0xffff0000u},
                              {hw, hh, 0xff00ff00u},
                              {hw, -hh, 0xff00ff00u},
                              {-hw, hh, 0xff0000ffu},
                              {-hw, -hh, 0xff0000ffu}};
        for (const Mark& m : marks)
            g_renderer->draw_square(static_cast<int>(x + m.dx), static_cast<int>(y + m.dy), KS_COLOR(m.colour), 5.0f);
    }
}

}  // namespace KIX
