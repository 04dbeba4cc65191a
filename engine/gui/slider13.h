// KC_GUI_SLIDER13: the slider of the options window and of the list box. It
// draws the base slider's buttons and knob from a thirteen-cell strip, with
// caps at both ends of the knob's travel and a fill cell painted from the
// travel's start to the knob; it reacts through the input walks only.
// Depends on: base_slider, strip_slider_parts, mesh, repository.
#pragma once

#include <string>

#include "engine/gui/base_slider.h"

namespace KIX {

class KC_MESH;
struct KS_TEXTURE;

class KC_GUI_SLIDER13 : public KC_BASESLIDER
{
public:
    KC_GUI_SLIDER13(int id, const std::string& texture_name, KS_VECTOR2 start, KS_VECTOR2 end, float radius,
                    float distance_factor, float min, float max, float step, float value);
    KC_GUI_SLIDER13(int id, KS_TEXTURE* texture, KS_VECTOR2 start, KS_VECTOR2 end, float radius, float distance_factor,
                    float min, float max, float step, float value);
    explicit KC_GUI_SLIDER13(int id);
    ~KC_GUI_SLIDER13() override;

    KS_GUI_EVENT* update() override { return nullptr; }
    KS_GUI_EVENT* on_key_up() override;
    KS_GUI_EVENT* on_key_down() override;
    KS_GUI_EVENT* on_mouse_move() override;
    void draw() override;
    float get_width() override;
    float get_height() override;
    void load_resources() override;
    void unload_resources() override;
    int set_value(float v) override;

    void apply_event(const KS_GUI_EVENT* result);
    int update_fill();
    void relayout(KS_VECTOR2 start, KS_VECTOR2 end);

    std::string texture_name;
    KS_TEXTURE* texture = nullptr;
    KC_MESH* minus = nullptr;
    KC_MESH* plus = nullptr;
    KC_MESH* knob = nullptr;
    KC_MESH* start_cap = nullptr;
    KC_MESH* end_cap = nullptr;
    KC_MESH* fill = nullptr;
    float cell_width = 0.0f;
    float cell_height = 0.0f;
    KS_VECTOR2 cap_offset;
    KS_VECTOR2 start_cap_position;
    KS_VECTOR2 end_cap_position;
    KS_VECTOR2 fill_position;
    float fill_length = 0.0f;
    bool loaded = false;

private:
    void build(KS_TEXTURE* texture);
    void turn_parts();
};

}  // namespace KIX
