/*
 * Keeps a slider's value and lays its three parts on a straight track. The minus circle sits at
 * the track start and the plus circle at its end. The knob sits at the start, plus a fixed offset,
 * plus the value's distance from min times a per-unit step vector. Part transforms are children of
 * the control's transform, so track points are local to it. set_track and set_range rebuild this
 * geometry and end in set_value, which clamps the value, places the knob and fires
 * on_value_changed. Input comes through update each frame or through the three input walks. Both
 * paths drive the same idle, hover and pressed states for each part.
 */
#include "engine/gui/base_slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/held_int.h"
#include "engine/gui/gui_services.h"
#include "engine/gui/hit_zone.h"
#include "engine/platform/renderer.h"

namespace KIX {

float gui::length_of(KS_VECTOR2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }

namespace {

using gui::length_of;

// Hit-circle radius of all three parts when the short constructor builds them.
constexpr float kShortRadius = 15.0f;

// Gives v scaled to length 1. A zero vector comes back as zero, so a track whose ends coincide has
// no direction and leaves the knob at its start.
KS_VECTOR2 unit(KS_VECTOR2 v)
{
    const float l = length_of(v);
    return l != 0.0f ? KS_VECTOR2(v.x / l, v.y / l) : v;
}

}  // namespace

// make_parts runs before set_track because set_track moves the part transforms. The track then
// spans 100 units along x, centred on the control.
KC_BASESLIDER::KC_BASESLIDER(int id, float size, float factor) : KC_GUI_OBJECT(id), distance_factor(factor)
{
    type = GUI_TYPE_SLIDER;
    make_parts(kShortRadius);
    button_size = std::trunc(size);
    knob_offset = button_size * distance_factor;
    set_track(KS_VECTOR2(-50.0f, 0.0f), KS_VECTOR2(50.0f, 0.0f));
}

KC_BASESLIDER::KC_BASESLIDER(int id, KS_VECTOR2 start, KS_VECTOR2 end, float size, float radius, float factor,
                             float min_value, float max_value, float step_value, float initial)
    : KC_GUI_OBJECT(id), start_point(start), end_point(end), distance_factor(factor)
{
    // The range, step and initial value are stored before set_track, because set_track ends in
    // set_range, whose set_value clamps this value and places the knob from it.
    KS_VECTOR2 s = start;
    KS_VECTOR2 e = end;
    fit_track(s, e, size);
    min = min_value;
    max = max_value;
    step_size = step_value;
    value = initial;
    make_parts(radius);
    button_size = std::trunc(size);
    knob_offset = button_size * distance_factor;
    set_track(s, e);
}

// The slider owns its three zones, its three part transforms and the value callback.
KC_BASESLIDER::~KC_BASESLIDER()
{
    delete minus_zone;
    delete plus_zone;
    delete knob_zone;
    delete minus_transform;
    delete plus_transform;
    delete knob_transform;
    delete on_value_changed;
}

// All three circles share one radius, which set_radius later changes together.
void KC_BASESLIDER::make_parts(float radius)
{
    KS_TRANSFORM3** transforms[] = {&minus_transform, &plus_transform, &knob_transform};
    KS_HIT_ZONE** zones[] = {&minus_zone, &plus_zone, &knob_zone};
    for (int i = 0; i < 3; ++i) {
        *transforms[i] = new KS_TRANSFORM3();
        (*transforms[i])->parent = transform;
        *zones[i] = new KS_HIT_ZONE(HIT_CIRCLE, *transforms[i], radius, 0.0f, 0.0f, 0.0f);
    }
}

// Example: s (0,0), e (200,0), d 20 gives dir (1,0), then s (10,0) and e (190,0), middle (100,0).
// The control moves to (100,0), and s and e become (-90,0) and (90,0).
void KC_BASESLIDER::fit_track(KS_VECTOR2& s, KS_VECTOR2& e, float d)
{
    const KS_VECTOR2 dir = unit(e - s);
    s += dir * (d / 2.0f);
    e -= dir * (d / 2.0f);
    const KS_VECTOR2 middle = (s + e) / 2.0f;
    transform->pos.x = middle.x;
    transform->pos.y = middle.y;
    s -= middle;
    e -= middle;
}

// Builds the box around both track ends, widened by the circle radius. For a track from (-50,0) to
// (50,0) with radius 15, the box runs from (-65,-15) to (65,15). Only draw_debug reads it here.
void KC_BASESLIDER::rebuild_box()
{
    const KS_VECTOR2 s = track_start();
    const KS_VECTOR2 e = track_end();
    // The radius and both corners are read from data and can lie anywhere:
    // each is held to an int, and so is the sum of the two.
    const double r = held_int(get_radius());
    const auto corner = [](float a) { return static_cast<double>(held_int(a)); };
    box_min = KS_VECTOR2I(held_int(corner(std::min(s.x, e.x)) - r), held_int(corner(std::min(s.y, e.y)) - r));
    box_max = KS_VECTOR2I(held_int(corner(std::max(s.x, e.x)) + r), held_int(corner(std::max(s.y, e.y)) + r));
}

void KC_BASESLIDER::set_track(KS_VECTOR2 s, KS_VECTOR2 e)
{
    // set_range, called below, reads these new end positions through track_start and track_end.
    minus_transform->set_position(s.x, s.y, 0.0f);
    plus_transform->set_position(e.x, e.y, 0.0f);
    direction = unit(e - s);
    rebuild_box();
    set_range(min, max);
}

void KC_BASESLIDER::set_range(float min_value, float max_value)
{
    min = min_value;
    max = max_value;
    const KS_VECTOR2 v = track_end() - track_start();
    // scale is track pixels per unit of value once both knob offsets are taken off. Example:
    // length 100, knob_offset 10, range 0..100 gives scale 0.8, so value 50 puts the knob 10 + 40
    // past the start, at the middle.
    const float scale = (min == max) ? 0.0f : (length_of(v) - 2.0f * knob_offset) / std::fabs(max - min);
    offset_vector = unit(v) * knob_offset;
    step_vector = unit(v) * scale;
    set_value(value);
}

void KC_BASESLIDER::set_radius(float r)
{
    // get_radius reads the radius back from the minus circle alone, which is why all three are set
    // together.
    for (KS_HIT_ZONE* zone : {minus_zone, plus_zone, knob_zone})
        zone->set_width(r);
    rebuild_box();
    set_range(min, max);
}

float KC_BASESLIDER::get_radius() const { return minus_zone->width; }

int KC_BASESLIDER::set_value(float v)
{
    // max is applied before min, so if min lies above max the value ends at min.
    value = v;
    if (value > max)
        value = max;
    if (value < min)
        value = min;
    place_knob(track_start() + offset_vector + step_vector * (value - min));
    return on_value_changed ? callback_invoke(on_value_changed, nullptr) : 0;
}

void KC_BASESLIDER::set_button_size(int n)
{
    // Only knob_offset changes here. offset_vector, step_vector and the knob keep the old offset
    // until the next set_range or set_track.
    button_size = static_cast<float>(n);
    knob_offset = button_size * distance_factor;
}

// Adds back the half button that fit_track cut from each end when size equals button_size. A
// 200-long span with size 20 is fitted to 180 and reads back as 200.
float KC_BASESLIDER::get_length() const { return length_of(track_end() - track_start()) + button_size; }

void KC_BASESLIDER::reset()
{
    // Value and knob position are kept; only input state is cleared.
    minus_state = plus_state = knob_state = SLIDER_PART_IDLE;
    dragging = false;
    type = GUI_TYPE_SLIDER;
}

void KC_BASESLIDER::draw_debug() const
{
    if (!g_renderer)
        return;
    struct Part
    {
        const KS_TRANSFORM3* at;
        const KS_HIT_ZONE* zone;
        int state;
        u32 colour;
    };
    const Part parts[] = {{minus_transform, minus_zone, minus_state, 0xff0000ffu},
                          {plus_transform, plus_zone, plus_state, 0xffff0000u},
                          {knob_transform, knob_zone, knob_state, 0xff00ff00u}};
    for (const Part& p : parts) {
        // std::cos takes radians, so angles 0 to 89 scatter 90 dots around each circle rather than
        // tracing a quarter of it. Dot size grows with state: 1 idle, 3 pressed.
        for (int angle = 0; angle < 90; ++angle) {
            const float a = static_cast<float>(angle);
            const int x = held_int(p.at->pos.x + std::cos(a) * p.zone->width);
            const int y = held_int(p.at->pos.y + std::sin(a) * p.zone->width);
            g_renderer->draw_square(x, y, KS_COLOR(p.colour), static_cast<float>(p.state + 1));
        }
    }
    const KS_COLOR red(0xffff0000u);
    g_renderer->draw_line(box_min.x, box_min.y, box_max.x, box_min.y, red);
    g_renderer->draw_line(box_max.x, box_min.y, box_max.x, box_max.y, red);
    g_renderer->draw_line(box_max.x, box_max.y, box_min.x, box_max.y, red);
    g_renderer->draw_line(box_min.x, box_max.y, box_min.x, box_min.y, red);
}

bool KC_BASESLIDER::near_track() const
{
    const KS_VECTOR2 m(mouse_fx(), mouse_fy());
    KS_VECTOR2 a = start_point;
    KS_VECTOR2 b = end_point;
    const KS_TRANSFORM3 w = transform->world(false, false, false);
    const KS_TRANSFORM3& t = *transform;
    // The stored points are local whenever points_relative is set or a parent makes the world
    // transform differ from the local one. In either case the world position is added to both
    // points.
    if (points_relative || w.pos != t.pos || w.rotation != t.rotation || w.scale != t.scale) {
        a += KS_VECTOR2(w.pos.x, w.pos.y);
        b += KS_VECTOR2(w.pos.x, w.pos.y);
    }
    // Accepts the pointer when it lies inside a thin ellipse around the segment. For ends (0,0)
    // and (100,0), a pointer above x 50 passes while |y| is about 16 or less, since
    // 2·sqrt(2500+y²) must stay within 105.
    const float l = length_of(a - b);
    return length_of(a - m) + length_of(b - m) - l <= 0.05f * l;
}

void KC_BASESLIDER::hover_part(int& state, const KS_HIT_ZONE* zone)
{
    // Only the first part to change in a walk reports; the others wait for the next move. A
    // pressed part is not touched here.
    if (event.code != EVT_NONE)
        return;
    const bool inside = mouse_in(zone);
    if (state == SLIDER_PART_IDLE && inside) {
        event.code = EVT_ENTER;
        state = SLIDER_PART_HOVER;
    } else if (state == SLIDER_PART_HOVER && !inside) {
        event.code = EVT_LEAVE;
        state = SLIDER_PART_IDLE;
        dragging = false;
    }
}

void KC_BASESLIDER::drag_knob()
{
    event.code = EVT_CHANGED;
    const KS_TRANSFORM3 minus_world = minus_transform->world(false, false, false);
    // Projects the pointer, taken from the minus circle's world position, onto the track
    // direction. Distances behind the start become 0; there is no cap at the far end.
    const KS_VECTOR2 p(mouse_fx() - minus_world.pos.x, mouse_fy() - minus_world.pos.y);
    const float t = std::max(0.0f, p.x * direction.x + p.y * direction.y);
    const KS_VECTOR2 s = track_start();
    // While dragging, the knob follows the pointer itself, not the snapped value.
    place_knob(s + direction * t);
    const float dist = t - knob_offset;
    // A zero step vector (empty range) has no units to count: the value
    // falls to the minimum below.
    const float unit_length = length_of(step_vector);
    // Example: knob_offset 10, unit_length 0.8, min 0 and t 53 give dist 43, then 53.75, floored
    // to 53. A step of 5 snaps that to 50.
    const float raw = unit_length > 0.0f ? std::floor(dist / unit_length + min) : min;
    const int whole_step = held_int(step_size);
    float snapped = raw;
    // A step below 1 has no whole part to snap to, and a raw value near the
    // int range's ends none an int holds: the raw value stands. A step past
    // that range (a damaged description) snaps by the range's end.
    if (whole_step != 0 && std::fabs(raw) < 2.0e9f)
        snapped = raw - static_cast<float>(static_cast<int>(raw) % whole_step);
    // Snapping counts whole steps from zero, not from min, and the remainder of a negative value
    // moves it toward zero (-7 with step 5 gives -5).
    value = snapped;
    // Within one step of either end, the value jumps to that end and the knob to its rest place.
    // No callback fires while dragging; the release calls set_value for that.
    if (value > max - step_size) {
        value = max;
        place_knob(track_end() - offset_vector);
    }
    if (value < min + step_size) {
        value = min;
        place_knob(s + offset_vector);
    }
}

KS_GUI_EVENT* KC_BASESLIDER::on_mouse_move()
{
    event.code = EVT_NONE;
    focused = near_track();
    if (focused) {
        hover_part(minus_state, minus_zone);
        hover_part(plus_state, plus_zone);
        hover_part(knob_state, knob_zone);
        // An enter or leave in this move takes priority over dragging.
        if (event.code != EVT_NONE)
            return &event;
        if (knob_state == SLIDER_PART_PRESSED && dragging) {
            drag_knob();
            return &event;
        }
        return nullptr;
    }
    // Off the track, a pressed minus or plus button stays pressed; only a held knob is let go.
    if (knob_state != SLIDER_PART_PRESSED)
        return nullptr;
    // Leaving the track lets the knob go where its value puts it.
    dragging = false;
    knob_state = SLIDER_PART_HOVER;
    set_value(value);
    return report(EVT_CHANGED);
}

KS_GUI_EVENT* KC_BASESLIDER::on_key_down()
{
    event.code = EVT_NONE;
    if (focused && gui::key_pressed(gui::KEY_LEFT_BUTTON)) {
        // The first hovered part, in the order minus, plus, knob, becomes pressed.
        for (int* state : {&minus_state, &plus_state, &knob_state}) {
            if (*state == SLIDER_PART_HOVER) {
                *state = SLIDER_PART_PRESSED;
                dragging = true;
                event.code = EVT_PRESS;
                break;
            }
        }
    }
    // on_down fires on every key down, whether or not a part was pressed.
    if (on_down)
        callback_invoke(on_down, nullptr);
    return reported();
}

KS_GUI_EVENT* KC_BASESLIDER::on_key_up()
{
    event.code = EVT_NONE;
    if (gui::key_released(gui::KEY_LEFT_BUTTON)) {
        // Released wherever the mouse is: the circle is not tested here.
        if (minus_state == SLIDER_PART_PRESSED || plus_state == SLIDER_PART_PRESSED) {
            // If both buttons are pressed, minus wins; it steps the value down one step and plus
            // steps it up one.
            int& state = minus_state == SLIDER_PART_PRESSED ? minus_state : plus_state;
            event.code = EVT_CHANGED;
            step(&state == &minus_state ? -1 : 1);
            dragging = false;
            state = SLIDER_PART_HOVER;
        } else if (knob_state == SLIDER_PART_PRESSED) {
            dragging = false;
            set_value(value);
            event.code = EVT_CHANGED;
            knob_state = SLIDER_PART_HOVER;
        }
    }
    // on_up fires on every key up, whatever was pressed.
    if (on_up)
        callback_invoke(on_up, nullptr);
    return reported();
}

// One button's row of the per-frame poll; `done` says the poll returns.
KS_GUI_EVENT* KC_BASESLIDER::update_button(int& state, const KS_HIT_ZONE* zone, int steps, bool later_idle, bool down,
                                           bool up, bool& done)
{
    const bool inside = mouse_in(zone);
    done = false;
    switch (state) {
    case SLIDER_PART_IDLE:
        // later_idle lets a part enter only while the parts polled after it are idle. Where
        // circles overlap, the knob takes the hover first, then plus, then minus.
        if (inside && later_idle) {
            event.code = EVT_ENTER;
            state = SLIDER_PART_HOVER;
        }
        return nullptr;
    case SLIDER_PART_HOVER:
        if (inside && down) {
            event.code = EVT_PRESS;
            state = SLIDER_PART_PRESSED;
            dragging = true;
            done = true;
            return &event;
        }
        // A leave does not end the poll: the later parts still run and may replace this code.
        if (!inside) {
            event.code = EVT_LEAVE;
            state = SLIDER_PART_IDLE;
            dragging = false;
        }
        return nullptr;
    case SLIDER_PART_PRESSED:
        done = true;
        // Held: the record (code 0) still ends the parent's update walk.
        event.code = EVT_NONE;
        if (!up)
            return &event;
        dragging = false;
        state = SLIDER_PART_HOVER;
        // A button released outside its circle returns to hover without stepping.
        if (inside) {
            event.code = EVT_CHANGED;
            step(steps);
        }
        return &event;
    default:
        return nullptr;
    }
}

KS_GUI_EVENT* KC_BASESLIDER::update()
{
    event.code = EVT_NONE;
    // Away from the track nothing changes, including parts that are held.
    if (!near_track())
        return nullptr;
    const bool down = gui::key_pressed(gui::KEY_LEFT_BUTTON);
    const bool up = gui::key_released(gui::KEY_LEFT_BUTTON);
    bool done = false;
    const bool knob_idle = knob_state == SLIDER_PART_IDLE;
    // A button that is held, or is pressed this frame, ends the poll, so the knob is not looked at
    // in that frame.
    KS_GUI_EVENT* result =
        update_button(minus_state, minus_zone, -1, plus_state == SLIDER_PART_IDLE && knob_idle, down, up, done);
    if (done)
        return result;
    result = update_button(plus_state, plus_zone, 1, knob_idle, down, up, done);
    if (done)
        return result;

    const bool inside = mouse_in(knob_zone);
    switch (knob_state) {
    case SLIDER_PART_IDLE:
        if (inside) {
            knob_state = SLIDER_PART_HOVER;
            return report(EVT_ENTER);
        }
        break;
    case SLIDER_PART_HOVER:
        if (inside && down) {
            knob_state = SLIDER_PART_PRESSED;
            dragging = true;
            return report(EVT_PRESS);
        }
        if (!inside) {
            knob_state = SLIDER_PART_IDLE;
            dragging = false;
            return report(EVT_LEAVE);
        }
        break;
    case SLIDER_PART_PRESSED:
        // Each frame the drag follows the pointer. At release, set_value moves the knob from the
        // pointer to the value's place and fires on_value_changed.
        if (dragging)
            drag_knob();
        if (!up)
            return &event;
        dragging = false;
        knob_state = SLIDER_PART_HOVER;
        set_value(value);
        return report(EVT_CHANGED);
    default:
        break;
    }
    return reported();
}

}  // namespace KIX
