#include "engine/gui/hit_zone.h"

#include <algorithm>
#include <cmath>

namespace KIX {

KS_HIT_ZONE::KS_HIT_ZONE(int shape_, KS_TRANSFORM3* transform_, float width_, float height_, float extra1_,
                         float extra2_)
{
    set(shape_, transform_, width_, height_, extra1_, extra2_);
}

void KS_HIT_ZONE::set(int shape_, KS_TRANSFORM3* transform_, float width_, float height_, float extra1_, float extra2_)
{
    shape = shape_;
    transform = transform_;
    width = width_;
    height = height_;
    extra1 = extra1_;
    extra2 = extra2_;
}

bool KS_HIT_ZONE::contains(float x, float y) const
{
    if ((shape != HIT_CIRCLE && shape != HIT_RECT) || !transform)
        return false;
    const KS_TRANSFORM3 w = transform->world(false, false, false);
    const float cx = w.pos.x;
    const float cy = w.pos.y;

    if (shape == HIT_CIRCLE) {
        // The radius ignores the scale; the circle sits on the world position.
        const float r = width;
        if (x > cx + r || x < cx - r || y > cy + r || y < cy - r)
            return false;
        const float dx = x - cx;
        const float dy = y - cy;
        return std::sqrt(dx * dx + dy * dy) < r;
    }

    const float sw = width * w.scale.x;
    const float sh = height * w.scale.y;
    // A square around the world position rejects far points cheaply; for a
    // turned rectangle it also trims the corners, which the controls accept.
    const float h = 0.5f * std::max(sw, sh);
    if (!(cx - h < x && x < cx + h && cy - h < y && y < cy + h))
        return false;
    float lx = x;
    float ly = y;
    transform_point_to_local(lx, ly, w);
    return 0.0f < lx && lx < sw && 0.0f < ly && ly < sh;
}

}  // namespace KIX
