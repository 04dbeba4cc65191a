// KC_GUI_SCROLL_BAR12: the twelve-cell strip of the strip slider drawn around
// three circular hit shapes, with marks at the shapes; it reacts to no input
// and offers nothing that places its parts, which all start at its origin.
// Depends on: gui_object, hit_zone, strip_slider_parts, renderer (marks).
#pragma once

#include "engine/core/vector.h"
#include "engine/gui/gui_object.h"

namespace KIX {

class KC_MESH;
struct KS_TEXTURE;

class KC_GUI_SCROLL_BAR12 : public KC_GUI_OBJECT
{
public:
    KC_GUI_SCROLL_BAR12(int id, KS_TEXTURE* texture);
    ~KC_GUI_SCROLL_BAR12() override;

    KS_GUI_EVENT* update() override { return nullptr; }
    void draw() override;

    KS_TEXTURE* texture = nullptr;
    int minus_state = 0;
    int plus_state = 0;
    int knob_state = 0;
    KC_MESH* minus = nullptr;
    KC_MESH* plus = nullptr;
    KC_MESH* knob = nullptr;
    KC_MESH* start_cap = nullptr;
    KC_MESH* end_cap = nullptr;
    KC_MESH* track = nullptr;
    KS_VECTOR2 cap_offset;
    KS_VECTOR2 direction;
    KS_HIT_ZONE* minus_zone = nullptr;
    KS_HIT_ZONE* plus_zone = nullptr;
    KS_HIT_ZONE* knob_zone = nullptr;
    KS_TRANSFORM3* minus_transform = nullptr;
    KS_TRANSFORM3* plus_transform = nullptr;
    KS_TRANSFORM3* knob_transform = nullptr;

private:
    void build();
};

}  // namespace KIX
