// KC_BASEPROGRESS: the value model of a bar: a range, a value kept inside
// it, the matching fraction and a full flag. Every setter ends in the pure
// hook value_changed, through which a subclass redraws.
// Depends on: gui_object. Draws nothing.
#pragma once

#include "engine/gui/gui_object.h"

namespace KIX {

class KC_BASEPROGRESS : public KC_GUI_OBJECT
{
public:
    explicit KC_BASEPROGRESS(int id) : KC_BASEPROGRESS(id, 0.0f, 100.0f) {}
    KC_BASEPROGRESS(int id, float min, float max);
    ~KC_BASEPROGRESS() override = default;

    virtual void value_changed() = 0;

    // Only the ends: value, fraction and flag stay until the next setter.
    void set_range(float min_value, float max_value)
    {
        min = min_value;
        max = max_value;
    }
    void set_value(float v);
    void set_percent(float p);
    void add_value(float delta) { set_value(value + delta); }
    void add_percent(float delta) { set_percent(fraction * 100.0f + delta); }
    float get_min() const { return min; }
    float get_max() const { return max; }
    float get_value() const { return value; }
    float get_percent() const { return fraction * 100.0f; }

    bool full = false;
    float min = 0.0f;
    float max = 100.0f;
    float value = 0.0f;
    float fraction = 0.0f;
};

}  // namespace KIX
