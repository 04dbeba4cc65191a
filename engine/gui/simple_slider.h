// KC_GUI_SIMPLE_SLIDER: a horizontal slider made of a progress bar as its
// track and a knob picture the mouse drags along it; the value is the bar's
// percentage.
// Depends on: progress_bar, hit_zone, mesh, repository.
#pragma once

#include <string>

#include "engine/core/vector.h"
#include "engine/gui/progress_bar.h"

namespace KIX {

class KC_MESH;
struct KS_HIT_ZONE;

class KC_GUI_SIMPLE_SLIDER : public KC_GUI_OBJECT
{
public:
    KC_GUI_SIMPLE_SLIDER(int id, const std::string& bar_texture_name, const std::string& knob_texture_name);
    ~KC_GUI_SIMPLE_SLIDER() override;

    KS_GUI_EVENT* update() override { return nullptr; }
    KS_GUI_EVENT* on_key_up() override;
    KS_GUI_EVENT* on_key_down() override;
    KS_GUI_EVENT* on_mouse_move() override;
    void draw() override;
    void load_resources() override;
    void unload_resources() override;

    // The knob's centre to screen x (kept within the bar); sets the percentage.
    void set_knob_x(int x);
    void set_value(float percent);

    KC_GUI_PROGRESS_BAR bar;
    KC_MESH* knob = nullptr;
    KS_HIT_ZONE* knob_zone = nullptr;
    bool dragging = false;
    std::string knob_texture_name;
    KS_VECTOR2 knob_size;
    KS_VECTOR2 bar_size;
    float start_value = 0.5f;

private:
    int left_end() const;
};

}  // namespace KIX
