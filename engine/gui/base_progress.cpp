#include "engine/gui/base_progress.h"

namespace KIX {

KC_BASEPROGRESS::KC_BASEPROGRESS(int id, float min_value, float max_value)
    : KC_GUI_OBJECT(id), min(min_value), max(max_value), value(min_value)
{}

void KC_BASEPROGRESS::set_value(float v)
{
    value = v;
    if (value < min)
        value = min;
    if (value > max)
        value = max;
    // An empty range has no fraction: the bar shows empty rather than
    // dividing by zero.
    fraction = (max != min) ? (value - min) / (max - min) : 0.0f;
    full = fraction >= 1.0f;
    value_changed();
}

void KC_BASEPROGRESS::set_percent(float p)
{
    fraction = p / 100.0f;
    if (fraction < 0.0f)
        fraction = 0.0f;
    if (fraction > 1.0f)
        fraction = 1.0f;
    value = min + fraction * (max - min);
    full = fraction >= 1.0f;
    value_changed();
}

}  // namespace KIX
