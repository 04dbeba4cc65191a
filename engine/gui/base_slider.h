// KC_BASESLIDER: the model and mouse logic of a slider: a straight track with
// a minus button at its start, a plus button at its end and a knob between.
// Buttons step the value; dragging the knob sets it in whole steps. It draws
// nothing: the strip sliders put pictures on its three part transforms.
// Depends on: gui_object, hit_zone, input (gui_services).
#pragma once

#include "engine/core/callback.h"
#include "engine/core/vector.h"
#include "engine/gui/gui_object.h"

namespace KIX {

struct KS_HIT_ZONE;

namespace gui {
// Length of a track vector; the sliders measure their tracks with it.
float length_of(KS_VECTOR2 v);
}  // namespace gui

enum : int
{
    SLIDER_PART_IDLE = 0,
    SLIDER_PART_HOVER = 1,
    SLIDER_PART_PRESSED = 2,
};

class KC_BASESLIDER : public KC_GUI_OBJECT
{
public:
    // Track from (-50, 0) to (50, 0), circles of radius 15, range 0..100.
    KC_BASESLIDER(int id, float button_size, float distance_factor);
    // Track between two screen points, shortened by half a button at each
    // end; the control moves to its middle.
    KC_BASESLIDER(int id, KS_VECTOR2 start, KS_VECTOR2 end, float button_size, float radius, float distance_factor,
                  float min, float max, float step, float value);
    ~KC_BASESLIDER() override;

    KS_GUI_EVENT* update() override;
    KS_GUI_EVENT* on_key_up() override;
    KS_GUI_EVENT* on_key_down() override;
    KS_GUI_EVENT* on_mouse_move() override;
    // Clamps, places the knob and fires on_value_changed (its result, or 0).
    virtual int set_value(float v);

    void fit_track(KS_VECTOR2& start, KS_VECTOR2& end, float d);
    void set_track(KS_VECTOR2 start, KS_VECTOR2 end);
    void set_range(float min, float max);
    void set_radius(float r);
    float get_radius() const;
    float get_value() const { return value; }
    void step(int n) { set_value(value + static_cast<float>(n) * step_size); }
    float get_button_size() const { return button_size; }
    void set_button_size(int n);
    float get_length() const;
    void reset();

    // Hit circles and the button box, for looking at a slider's geometry.
    void draw_debug() const;

    bool near_track() const;
    void hover_part(int& state, const KS_HIT_ZONE* zone);
    void drag_knob();

    float knob_offset = 0.0f;
    float min = 0.0f;
    float max = 100.0f;
    float step_size = 1.0f;
    float value = 0.0f;
    KS_VECTOR2 start_point;
    KS_VECTOR2 end_point;
    float button_size = 0.0f;
    int minus_state = SLIDER_PART_IDLE;
    int plus_state = SLIDER_PART_IDLE;
    int knob_state = SLIDER_PART_IDLE;
    bool dragging = false;
    KS_VECTOR2I box_min;
    KS_VECTOR2I box_max;
    KS_VECTOR2 step_vector;
    KS_VECTOR2 offset_vector;
    KS_VECTOR2 direction;
    KS_HIT_ZONE* minus_zone = nullptr;
    KS_HIT_ZONE* plus_zone = nullptr;
    KS_HIT_ZONE* knob_zone = nullptr;
    KS_TRANSFORM3* minus_transform = nullptr;
    KS_TRANSFORM3* plus_transform = nullptr;
    KS_TRANSFORM3* knob_transform = nullptr;
    KS_CALLBACK* on_value_changed = nullptr;  // owned
    float distance_factor = 0.0f;
    // Set once the stored start and end points are relative to the control
    // (a strip slider fits them in place); the near-track test then always
    // adds the control's world position.
    bool points_relative = false;

protected:
    KS_VECTOR2 track_start() const { return {minus_transform->pos.x, minus_transform->pos.y}; }
    KS_VECTOR2 track_end() const { return {plus_transform->pos.x, plus_transform->pos.y}; }
    void place_knob(KS_VECTOR2 at) { knob_transform->set_position(at.x, at.y, 0.0f); }

private:
    void make_parts(float radius);
    void rebuild_box();
    KS_GUI_EVENT* update_button(int& state, const KS_HIT_ZONE* zone, int steps, bool later_idle, bool down, bool up,
                                bool& done);
};

}  // namespace KIX
