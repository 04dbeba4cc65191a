// KC_GUI_SLIDER12: a slider drawn from a twelve-cell strip: the base
// slider's buttons and knob, caps at both ends of the knob's travel and a
// track repeated between them. It follows the mouse in its per-frame update.
// Depends on: base_slider, strip_slider_parts, mesh, engine hooks (release).
#pragma once

#include "engine/gui/base_slider.h"

namespace KIX {

class KC_MESH;
struct KS_TEXTURE;

class KC_GUI_SLIDER12 : public KC_BASESLIDER
{
public:
    KC_GUI_SLIDER12(int id, KS_TEXTURE* texture, KS_VECTOR2 start, KS_VECTOR2 end, float radius, float distance_factor,
                    float min, float max, float step, float value);
    // The same with a distance factor of 1.5.
    KC_GUI_SLIDER12(int id, KS_TEXTURE* texture, KS_VECTOR2 start, KS_VECTOR2 end, float radius, float min, float max,
                    float step, float value);
    KC_GUI_SLIDER12(int id, KS_TEXTURE* texture, float distance_factor);
    ~KC_GUI_SLIDER12() override;

    KS_GUI_EVENT* update() override;
    void draw() override;
    float get_width() override;
    float get_height() override;
    void relayout(KS_VECTOR2 start, KS_VECTOR2 end);

    float cell_width = 0.0f;
    float cell_height = 0.0f;
    KS_VECTOR2 cap_offset;
    KS_VECTOR2 fitted_start;
    KS_VECTOR2 start_cap_position;
    KS_VECTOR2 track_position;
    KS_VECTOR2 end_cap_position;
    KS_VECTOR2 fitted_end;
    float track_length = 0.0f;
    KS_TEXTURE* texture = nullptr;
    KC_MESH* minus = nullptr;
    KC_MESH* plus = nullptr;
    KC_MESH* knob = nullptr;
    KC_MESH* start_cap = nullptr;
    KC_MESH* end_cap = nullptr;
    KC_MESH* track = nullptr;

private:
    void place(KS_VECTOR2 start, KS_VECTOR2 end);
    void build();
    void turn_parts(float track_turn);
};

}  // namespace KIX
