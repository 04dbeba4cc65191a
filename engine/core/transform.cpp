/*
 * Composes transforms with their parents and maps screen points back into a frame. world()
 * recurses up the parent chain: each parent is composed fully with its own ancestors, then folded
 * into a copy of this transform by apply_parent. So the no_translate, no_rotate and no_scale
 * choices affect only the last step. All turning goes through point_rotate, and the world_to_local
 * family undoes a composed position and angle.
 */
#include "engine/core/transform.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/core/text_fields.h"

namespace KIX {

KS_TRANSFORM3::KS_TRANSFORM3(const KS_TRANSFORM3& other)
    : flag(0), pivot(other.pivot), rotation(other.rotation), scale(other.scale), pos(other.pos), parent(other.parent)
{}

KS_TRANSFORM3 KS_TRANSFORM3::world(bool no_translate, bool no_rotate, bool no_scale) const
{
    KS_TRANSFORM3 result;
    result = *this;  // assignment carries the flag
    if (parent)
        result.apply_parent(parent->world(false, false, false), no_translate, no_rotate, no_scale);
    return result;
}

void KS_TRANSFORM3::apply_parent(const KS_TRANSFORM3& p, bool no_translate, bool no_rotate, bool no_scale)
{
    // Scale comes first, so the child's offset is measured in the parent's scaled units. For
    // example, parent pos (10, 0), scale 2 and angle 0 with child pos (3, 4) give (6, 8), then
    // (16, 8).
    if (!no_scale) {
        scale *= p.scale;
        pos.x *= p.scale.x;
        pos.y *= p.scale.y;
    }
    if (!no_translate) {
        pos.x += p.pos.x;
        pos.y += p.pos.y;
    }
    // The turn comes after the translation and is about the parent's position, so only the child's
    // offset from the parent is turned.
    if (!no_rotate) {
        point_rotate(p.pos.x, p.pos.y, &pos.x, &pos.y, p.rotation.z);
        rotation += p.rotation;
    }
}

void KS_TRANSFORM3::add_transform(const KS_TRANSFORM3& o)
{
    pos.x += o.pos.x;
    pos.y += o.pos.y;
    // Unlike apply_parent, this never scales the position, and the turn about o's position follows
    // the translation.
    point_rotate(o.pos.x, o.pos.y, &pos.x, &pos.y, o.rotation.z);
    scale *= o.scale;
    rotation += o.rotation;
}

void KS_TRANSFORM3::get_floats(float out[12]) const
{
    // This order is pivot, rotation, scale, position, while to_str and by_str use position, pivot,
    // rotation, scale; the array and the text form are not interchangeable.
    const KS_VECTOR3* parts[4] = {&pivot, &rotation, &scale, &pos};
    for (int i = 0; i < 4; ++i) {
        out[3 * i] = parts[i]->x;
        out[3 * i + 1] = parts[i]->y;
        out[3 * i + 2] = parts[i]->z;
    }
}

void KS_TRANSFORM3::set_floats(const float in[12])
{
    KS_VECTOR3* parts[4] = {&pivot, &rotation, &scale, &pos};
    for (int i = 0; i < 4; ++i)
        parts[i]->set(in[3 * i], in[3 * i + 1], in[3 * i + 2]);
}

const char* KS_TRANSFORM3::to_str() const
{
    static char buffer[256];
    auto d = [](float v) { return static_cast<double>(v); };
    // Bounded: values too large for the buffer are cut, never written past it.
    std::snprintf(buffer, sizeof buffer, "%.*f %.*f %.*f %.*f %.*f %.*f %.*f %.*f %.*f %.*f %.*f %.*f", 3, d(pos.x), 3,
                  d(pos.y), 3, d(pos.z), 3, d(pivot.x), 3, d(pivot.y), 3, d(pivot.z), 3, d(rotation.x), 3,
                  d(rotation.y), 3, d(rotation.z), 3, d(scale.x), 3, d(scale.y), 3, d(scale.z));
    return buffer;
}

void KS_TRANSFORM3::by_str(const char* text)
{
    *this = KS_TRANSFORM3();
    // The reset comes first, so text with fewer than twelve items yields the identity with no
    // parent rather than keeping the old values.
    auto items = text_fields(text, 12);
    if (items.empty())
        return;
    float v[12];
    for (int i = 0; i < 12; ++i)
        v[i] = static_cast<float>(std::atof(items[i].c_str()));
    pos.set(v[0], v[1], v[2]);
    pivot.set(v[3], v[4], v[5]);
    rotation.set(v[6], v[7], v[8]);
    scale.set(v[9], v[10], v[11]);
}

void point_rotate(float cx, float cy, float* x, float* y, float angle)
{
    // An angle of exactly 0 returns before any cos or sin, so unturned points keep their values
    // bit for bit.
    if (angle == 0.0f)
        return;
    float dx = *x - cx;
    float dy = *y - cy;
    float c = std::cos(angle);
    float s = std::sin(angle);
    *x = cx + dx * c - s * dy;
    *y = cy + c * dy + s * dx;
}

void point_rotate_int(float cx, float cy, int* point, float angle)
{
    float x = static_cast<float>(point[0]);
    float y = static_cast<float>(point[1]);
    point_rotate(cx, cy, &x, &y, angle);
    // Truncates toward zero: -0.7 becomes 0 and 2.9 becomes 2.
    point[0] = static_cast<int>(x);
    point[1] = static_cast<int>(y);
}

KS_VECTOR2 point_rotated(float cx, float cy, float x, float y, float angle)
{
    if (angle == 0.0f)
        return {x, y};
    // Computes in double and rounds to float once, so results can differ slightly from
    // point_rotate's.
    double dx = static_cast<double>(x) - cx, dy = static_cast<double>(y) - cy;
    double c = std::cos(static_cast<double>(angle)), s = std::sin(static_cast<double>(angle));
    return {static_cast<float>(cx + dx * c - s * dy), static_cast<float>(cy + c * dy + s * dx)};
}

void transform_point_to_local(float& x, float& y, const KS_TRANSFORM3& w)
{
    point_rotate(w.pos.x, w.pos.y, &x, &y, -w.rotation.z);
    x = (w.pos.x - x + w.pivot.x) * w.scale.x;
    y = (w.pos.y - y + w.pivot.y) * w.scale.y;
}

void world_to_local_offset(float* x, float* y, const KS_TRANSFORM3* t)
{
    // Uses the fully composed transform. For example, world pos (100, 50) at angle 0 maps the
    // point (110, 60) to (10, 10).
    KS_TRANSFORM3 w = t->world(false, false, false);
    if (w.rotation.z != 0.0f)
        point_rotate(w.pos.x, w.pos.y, x, y, -w.rotation.z);
    *x -= w.pos.x;
    *y -= w.pos.y;
}

void world_to_local(float* x, float* y, const KS_TRANSFORM3* t)
{
    world_to_local_offset(x, y, t);
    *x += t->pivot.x;  // the world transform keeps this transform's pivot
    *y += t->pivot.y;
}

// Forwards to the overload above; only the argument order differs.
void world_to_local_offset(const KS_TRANSFORM3* t, float* x, float* y) { world_to_local_offset(x, y, t); }

void world_to_local(const KS_TRANSFORM3* t, float* x, float* y) { world_to_local(x, y, t); }

KS_VECTOR2I int_point_to_local(KS_VECTOR2I point, const KS_TRANSFORM3* t)
{
    int p[2] = {point.x, point.y};
    // Uses t's own pos, pivot and angle, not its parents'. The turned point is truncated before
    // the offset is subtracted, and the sum is truncated again.
    point_rotate_int(t->pos.x, t->pos.y, p, -t->rotation.z);
    return {static_cast<int>(static_cast<float>(p[0]) - t->pos.x + t->pivot.x),
            static_cast<int>(static_cast<float>(p[1]) - t->pos.y + t->pivot.y)};
}

}  // namespace KIX
