/*
 * Builds a slider from a texture cut into twelve cells, drawn over the base slider's buttons and
 * knob. The constructors that take points fit the ends to the cell width and record the cap and
 * track positions in place, then build the meshes; the third constructor takes the base's default
 * track. build uses the shared strip helpers for the buttons, knob and caps, repeats cell 10 along
 * the track, and turns every part to the track's angle. update lets the base slider act first,
 * then picks the button and knob cells again from their states. relayout moves the caps and the
 * track to new ends.
 */
#include "engine/gui/slider12.h"

#include <numbers>

#include "engine/PRIMITIVES/mesh.h"
#include "engine/core/held_int.h"
#include "engine/gui/control_parts.h"
#include "engine/gui/gui_services.h"
#include "engine/gui/strip_slider_parts.h"

namespace KIX {

namespace {

constexpr int kCells = 12;
constexpr int kTrackCell = 10;
constexpr float kDefaultFactor = 1.5f;

// Each cell is a twelfth of the texture's width.
float cell_of(KS_TEXTURE* texture) { return gui::strip_cell_width(texture, kCells); }

using gui::length_of;

}  // namespace

KC_GUI_SLIDER12::KC_GUI_SLIDER12(int id, KS_TEXTURE* tex, KS_VECTOR2 start, KS_VECTOR2 end, float radius, float factor,
                                 float min_value, float max_value, float step_value, float initial)
    : KC_BASESLIDER(id, start, end, cell_of(tex), radius, factor, min_value, max_value, step_value, initial),
      texture(tex)
{
    type = GUI_TYPE_SLIDER;
    KS_VECTOR2 s = start;
    KS_VECTOR2 e = end;
    // fit_track gets copies of the points, and what it leaves in s and e is what place records.
    fit_track(s, e, cell_of(tex));
    place(s, e);
    build();
}

KC_GUI_SLIDER12::KC_GUI_SLIDER12(int id, KS_TEXTURE* tex, KS_VECTOR2 start, KS_VECTOR2 end, float radius,
                                 float min_value, float max_value, float step_value, float initial)
    : KC_GUI_SLIDER12(id, tex, start, end, radius, kDefaultFactor, min_value, max_value, step_value, initial)
{}

KC_GUI_SLIDER12::KC_GUI_SLIDER12(int id, KS_TEXTURE* tex, float factor)
    : KC_BASESLIDER(id, cell_of(tex), factor), texture(tex)
{
    cell_width = cell_of(tex);
    cell_height = static_cast<float>(gui::texture_height(tex));
    // No points were given: the track spans the default track's travel.
    track_length = length_of(track_end() - track_start()) - 2.0f * knob_offset + 2.0f;
    build();
}

KC_GUI_SLIDER12::~KC_GUI_SLIDER12()
{
    // The texture whose hook is released is taken from the minus mesh, so a slider whose build
    // never ran releases nothing.
    if (minus)
        gui::release_resource_hook(minus->get_texture());
    for (KC_MESH* mesh : {minus, plus, knob, start_cap, end_cap, track})
        delete mesh;
}

void KC_GUI_SLIDER12::place(KS_VECTOR2 s, KS_VECTOR2 e)
{
    cell_width = cell_of(texture);
    cell_height = static_cast<float>(gui::texture_height(texture));
    fitted_start = s;
    fitted_end = e;
    // Each cap sits cell_width × distance_factor in from its end, then half a cell back outward:
    // with a 20-pixel cell and factor 1.5 that is 30 in and 10 out, so the cap centre lies 20 from
    // the end.
    cap_offset = direction * (cell_width * distance_factor);
    start_cap_position = s + cap_offset - direction * (cell_width / 2.0f);
    track_position = (s + e) / 2.0f;
    end_cap_position = e - cap_offset + direction * (cell_width / 2.0f);
    // The track spans the distance between the two cap offsets plus 2: for ends 200 apart with a
    // unit direction along the track, 200 − 60 + 2 = 142.
    track_length = length_of((e - cap_offset) - (s + cap_offset)) + 2.0f;
}

void KC_GUI_SLIDER12::turn_parts(float track_turn)
{
    // All six meshes take the same angle and the track then gets the extra turn, so every mesh
    // must already be built.
    const float angle = gui::strip_angle(*this);
    for (KC_MESH* mesh : {minus, plus, knob, start_cap, end_cap, track})
        mesh->get_transform()->rotation.z = angle;
    track->get_transform()->rotation.z = angle + track_turn;
}

void KC_GUI_SLIDER12::build()
{
    // A null texture leaves every mesh null.
    if (!texture)
        return;
    const int cw = static_cast<int>(cell_width);
    const int ch = static_cast<int>(cell_height);
    gui::strip_parts(*this, texture, kCells, cw, ch, start_cap_position, end_cap_position, minus, plus, knob, start_cap,
                     end_cap);
    // The track is one cell wide, and its length is track_length rounded by held_int.
    track = gui::strip_repeat(texture, transform, kCells, kTrackCell, cw, held_int(track_length));
    track->set_anchor(ANCHOR_CENTER, 0.0f, 0.0f);
    track->set_position(track_position.x, track_position.y, 0.0f);
    // build turns the track a quarter turn back from the strip angle; relayout turns it a quarter
    // turn forward.
    turn_parts(-std::numbers::pi_v<float> / 2.0f);
}

KS_GUI_EVENT* KC_GUI_SLIDER12::update()
{
    // The base runs first, so the frames then show the states it has just set.
    KS_GUI_EVENT* result = KC_BASESLIDER::update();
    gui::strip_part_frames(*this, minus, plus, knob, kCells);
    return result;
}

void KC_GUI_SLIDER12::draw()
{
    for (KC_MESH* mesh : {start_cap, end_cap, track, minus, plus, knob})
        gui::draw_world(mesh);
}

float KC_GUI_SLIDER12::get_width() { return gui::strip_width(*this, minus); }
float KC_GUI_SLIDER12::get_height() { return gui::strip_height(*this, minus); }

void KC_GUI_SLIDER12::relayout(KS_VECTOR2 s, KS_VECTOR2 e)
{
    if (!track)
        return;
    set_track(s, e);
    const float cw = cell_width;
    // Here the track is the new span less three cells: ends 200 apart with a 20-pixel cell give
    // 140.
    track->set_size(static_cast<int>(cw), held_int(length_of(e - s) - 3.0f * cw));
    // The caps go one cell plus 2 pixels in from each end.
    const KS_VECTOR2 first = s + direction * (cw + 2.0f);
    const KS_VECTOR2 last = e - direction * (cw + 2.0f);
    const KS_VECTOR2 middle = s + (e - s) / 2.0f;
    start_cap->set_position(first.x, first.y, 0.0f);
    end_cap->set_position(last.x, last.y, 0.0f);
    track->set_position(middle.x, middle.y, 0.0f);
    for (KC_MESH* mesh : {start_cap, end_cap, track})
        mesh->set_anchor(ANCHOR_CENTER, 0.0f, 0.0f);
    turn_parts(std::numbers::pi_v<float> / 2.0f);
}

}  // namespace KIX
