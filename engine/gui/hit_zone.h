// KS_HIT_ZONE: the circle or rectangle with which a control decides whether
// a screen point is over it, following the control's transform and every
// ancestor through the composed world transform.
// Depends on: core transform. Does not own its transform.
#pragma once

#include "engine/core/transform.h"

namespace KIX {

enum : int
{
    HIT_NONE = 0,
    HIT_CIRCLE = 1,
    HIT_RECT = 2,
};

struct KS_HIT_ZONE
{
    KS_HIT_ZONE() = default;
    KS_HIT_ZONE(int shape, KS_TRANSFORM3* transform, float width, float height, float extra1, float extra2);

    void set(int shape, KS_TRANSFORM3* transform, float width, float height, float extra1, float extra2);
    void set_width(float value) { width = value; }
    void set_height(float value) { height = value; }
    void set_extra1(float value) { extra1 = value; }

    // Whether the screen point lies strictly inside the zone.
    bool contains(float x, float y) const;

    int shape = HIT_NONE;
    float width = 0.0f;   // rectangle width, or circle radius
    float height = 0.0f;  // rectangle height; a circle ignores it
    float extra1 = 0.0f;
    KS_TRANSFORM3* transform = nullptr;
    float extra2 = 0.0f;
};

}  // namespace KIX
