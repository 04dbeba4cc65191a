/*
 * Draws a base slider from a thirteen-cell strip. The shared helpers cut the buttons, knob and
 * caps, and cell 12 is tiled as a fill that runs from the start of travel to the knob. The
 * constructor that takes a name only records it along with the default texture and builds when
 * load_resources runs; the one that takes a texture builds at once; the one that takes only an id
 * builds nothing. After build, every value change and every input event that reports something
 * reruns update_fill and picks the button and knob cells again. relayout moves all parts to new
 * ends.
 */
#include "engine/gui/slider13.h"

#include <numbers>

#include "engine/PRIMITIVES/mesh.h"
#include "engine/core/held_int.h"
#include "engine/gui/control_parts.h"
#include "engine/gui/gui_services.h"
#include "engine/gui/strip_slider_parts.h"

namespace KIX {

namespace {

constexpr int kCells = 13;
constexpr int kFillCell = 12;

float cell_of(KS_TEXTURE* texture) { return gui::strip_cell_width(texture, kCells); }

using gui::length_of;

}  // namespace

KC_GUI_SLIDER13::KC_GUI_SLIDER13(int id, const std::string& name, KS_VECTOR2 start, KS_VECTOR2 end, float radius,
                                 float factor, float min_value, float max_value, float step_value, float initial)
    : KC_BASESLIDER(id, start, end, cell_of(gui::default_texture()), radius, factor, min_value, max_value, step_value,
                    initial),
      texture_name(name), texture(gui::default_texture())
{
    type = GUI_TYPE_SLIDER;
}

KC_GUI_SLIDER13::KC_GUI_SLIDER13(int id, KS_TEXTURE* tex, KS_VECTOR2 start, KS_VECTOR2 end, float radius, float factor,
                                 float min_value, float max_value, float step_value, float initial)
    : KC_BASESLIDER(id, start, end, cell_of(tex), radius, factor, min_value, max_value, step_value, initial)
{
    type = GUI_TYPE_SLIDER;
    build(tex);
}

// Nothing is built, and draw returns at once while loaded stays false.
KC_GUI_SLIDER13::KC_GUI_SLIDER13(int id) : KC_BASESLIDER(id, 0.0f, 0.0f) {}

KC_GUI_SLIDER13::~KC_GUI_SLIDER13()
{
    for (KC_MESH* mesh : {minus, plus, knob, start_cap, end_cap, fill})
        delete mesh;
}

void KC_GUI_SLIDER13::turn_parts()
{
    const float angle = gui::strip_angle(*this);
    for (KC_MESH* mesh : {minus, plus, knob, start_cap, end_cap, fill})
        mesh->get_transform()->rotation.z = angle;
    // The fill's length runs down its quad: a quarter turn lays it along the track.
    fill->get_transform()->rotation.z = angle - std::numbers::pi_v<float> / 2.0f;
}

void KC_GUI_SLIDER13::build(KS_TEXTURE* tex)
{
    // Runs once; a null texture keeps loaded false, so load_resources can retry.
    if (loaded || !tex)
        return;
    loaded = true;
    button_size = cell_of(tex);
    // Recomputed from this texture: a 260-wide texture gives a 20-pixel cell and, at factor 1.5,
    // an offset of 30.
    knob_offset = button_size * distance_factor;
    // The stored points themselves become relative to the control here.
    fit_track(start_point, end_point, button_size);
    points_relative = true;
    // Puts the base's parts on the fitted points.
    set_track(start_point, end_point);

    cell_width = button_size;
    cell_height = static_cast<float>(gui::texture_height(tex));
    cap_offset = direction * (cell_width * distance_factor);
    start_cap_position = start_point + cap_offset - direction * (cell_width / 2.0f);
    // The caps go cell × factor in and half a cell back out, 20 from each end for the numbers
    // above.
    end_cap_position = end_point - cap_offset + direction * (cell_width / 2.0f);
    texture = tex;

    const int cw = static_cast<int>(cell_width);
    const int ch = static_cast<int>(cell_height);
    gui::strip_parts(*this, tex, kCells, cw, ch, start_cap_position, end_cap_position, minus, plus, knob, start_cap,
                     end_cap);
    // The fill starts with zero length; update_fill below gives it its first size.
    fill = gui::strip_repeat(tex, transform, kCells, kFillCell, cw, 0);
    turn_parts();
    update_fill();
}

int KC_GUI_SLIDER13::update_fill()
{
    if (!loaded || !fill)
        return 0;
    // The fill begins one cap offset past the start point and reaches the knob: start (0,0),
    // offset (30,0) and knob at (130,0) give a length of 100.
    fill_position = start_point + cap_offset;
    const KS_VECTOR2 knob_at(knob_transform->pos.x, knob_transform->pos.y);
    fill_length = length_of(knob_at - fill_position);
    gui::strip_recut(fill, kCells, kFillCell, static_cast<int>(cell_width), held_int(fill_length));
    // The top anchor pins one end of the fill at fill_position, so only its far end moves with the
    // knob.
    fill->set_anchor(ANCHOR_TOP, 0.0f, 0.0f);
    fill->set_position(fill_position.x, fill_position.y, 0.0f);
    // Returns 1 when the fill was resized and 0 when nothing is built yet.
    return 1;
}

int KC_GUI_SLIDER13::set_value(float v)
{
    // The base moves the knob first, so update_fill reads its new position.
    KC_BASESLIDER::set_value(v);
    return update_fill();
}

void KC_GUI_SLIDER13::apply_event(const KS_GUI_EVENT* result)
{
    // Null and EVT_NONE results change nothing, so the caller's cleared event stays cleared.
    if (!result || result->code == EVT_NONE)
        return;
    // The base's code is copied into this slider's own event, which the handlers then report.
    event.code = result->code;
    update_fill();
    gui::strip_part_frames(*this, minus, plus, knob, kCells);
}

KS_GUI_EVENT* KC_GUI_SLIDER13::on_mouse_move()
{
    event.code = EVT_NONE;
    apply_event(KC_BASESLIDER::on_mouse_move());
    return reported();
}

KS_GUI_EVENT* KC_GUI_SLIDER13::on_key_down()
{
    event.code = EVT_NONE;
    apply_event(KC_BASESLIDER::on_key_down());
    return reported();
}

// The base's release has fired on_up already; a release that reports an
// event fires it a second time, once the fill and frames have followed.
KS_GUI_EVENT* KC_GUI_SLIDER13::on_key_up()
{
    event.code = EVT_NONE;
    apply_event(KC_BASESLIDER::on_key_up());
    // A release that reports nothing returns null and skips the second on_up.
    if (event.code == EVT_NONE)
        return nullptr;
    if (on_up)
        callback_invoke(on_up, nullptr);
    return &event;
}

void KC_GUI_SLIDER13::draw()
{
    // Nothing is drawn before build.
    if (!loaded)
        return;
    for (KC_MESH* mesh : {start_cap, end_cap, fill, minus, plus, knob})
        gui::draw_world(mesh);
}

float KC_GUI_SLIDER13::get_width() { return gui::strip_width(*this, minus); }
float KC_GUI_SLIDER13::get_height() { return gui::strip_height(*this, minus); }

void KC_GUI_SLIDER13::load_resources()
{
    KS_TEXTURE* tex = gui::get_texture(texture_name);
    if (!loaded) {
        build(tex);
        return;
    }
    // Later loads swap the new texture into all six meshes instead of rebuilding them.
    texture = tex;
    for (KC_MESH* mesh : {minus, plus, knob, start_cap, end_cap, fill})
        gui::swap_texture_in(mesh, tex);
}

void KC_GUI_SLIDER13::unload_resources()
{
    if (!loaded)
        return;
    // Releases the current texture and falls back to the default one, which the meshes hold until
    // the next load.
    gui::release_texture(texture);
    texture = gui::default_texture();
    for (KC_MESH* mesh : {minus, plus, knob, start_cap, end_cap, fill})
        gui::swap_texture_in(mesh, texture);
}

void KC_GUI_SLIDER13::relayout(KS_VECTOR2 start, KS_VECTOR2 end)
{
    if (!loaded)
        return;
    // The given points are stored unfitted here, while build fitted the stored points in place.
    start_point = start;
    end_point = end;
    KS_VECTOR2 s = start;
    KS_VECTOR2 e = end;
    // Fitting a copy places the base's knob travel and caps before the buttons are moved to the
    // raw points.
    fit_track(s, e, button_size);
    set_track(s, e);
    // The buttons then go to the points as given, now read relative to the
    // moved control, as the list box expects when it resizes.
    set_track(start, end);
    const KS_VECTOR2 from = track_start();
    const KS_VECTOR2 to = track_end();
    const KS_VECTOR2 knob_at(knob_transform->pos.x, knob_transform->pos.y);
    const float cw = cell_width;
    // The fill length is the knob's distance from the start of the track less two cells: 100 with
    // a 20-pixel cell gives 60.
    fill->set_size(static_cast<int>(cw), held_int(length_of(knob_at - from) - 2.0f * cw));
    // The fill's centre lies halfway from the start of the track to one cell short of the knob,
    // which suits the centre anchor set below.
    const KS_VECTOR2 fill_at = from + (knob_at - from - direction * cw) / 2.0f;
    fill->set_position(fill_at.x, fill_at.y, 0.0f);
    // The caps go one cell plus 2 pixels in from each end of the base's track.
    const KS_VECTOR2 first = from + direction * (cw + 2.0f);
    const KS_VECTOR2 last = to - direction * (cw + 2.0f);
    start_cap->set_position(first.x, first.y, 0.0f);
    end_cap->set_position(last.x, last.y, 0.0f);
    for (KC_MESH* mesh : {start_cap, end_cap, fill})
        mesh->set_anchor(ANCHOR_CENTER, 0.0f, 0.0f);
    turn_parts();
}

}  // namespace KIX
