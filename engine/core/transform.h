// KS_TRANSFORM3: pivot, rotation, scale and position of a drawn or hit-tested
// object, with an optional parent whose world transform it composes with.
// Also the plane-point rotation the composition uses and the mapping of
// screen points back into a transform's frame. Depends on the vector types.
// Does not build matrices (see matrix.h and the renderer).
#pragma once

#include "engine/core/types.h"
#include "engine/core/vector.h"

namespace KIX {

struct KS_TRANSFORM3
{
    u8 flag = 0;          // carried by assignment, read by nothing
    KS_VECTOR3 pivot;     // point of the own frame that sits at pos
    KS_VECTOR3 rotation;  // radians; z turns in the screen plane
    KS_VECTOR3 scale{1.0f, 1.0f, 1.0f};
    KS_VECTOR3 pos;                         // where the pivot lies in the parent's frame
    const KS_TRANSFORM3* parent = nullptr;  // not owned; the chain ends in a root

    KS_TRANSFORM3() = default;
    // Copies everything but the flag, which starts at 0.
    KS_TRANSFORM3(const KS_TRANSFORM3& other);
    KS_TRANSFORM3& operator=(const KS_TRANSFORM3& other) = default;
    explicit KS_TRANSFORM3(const char* text) { by_str(text); }

    KS_TRANSFORM3& set_position(float x, float y, float z)
    {
        pos.set(x, y, z);
        return *this;
    }
    void set_position_vec3(const KS_VECTOR3& p) { pos = p; }
    KS_TRANSFORM3& set_position_xy(const KS_VECTOR2& p)
    {
        pos.x = p.x;
        pos.y = p.y;
        return *this;
    }
    void set_pivot(float x, float y, float z) { pivot.set(x, y, z); }
    void set_scale(float x, float y, float z) { scale.set(x, y, z); }
    void set_rotation(float x, float y, float z) { rotation.set(x, y, z); }
    KS_TRANSFORM3& translate(float dx, float dy)
    {
        pos.x += dx;
        pos.y += dy;
        return *this;
    }

    KS_VECTOR3 position() const { return pos; }
    KS_VECTOR2 position_xy() const { return {pos.x, pos.y}; }
    void get_position_xy(KS_VECTOR2& out) const { out.set(pos.x, pos.y); }

    // This transform composed with its parent chain, from the root down. The
    // result keeps this pivot and parent pointer; it is for reading only.
    KS_TRANSFORM3 world(bool no_translate = false, bool no_rotate = false, bool no_scale = false) const;
    // One composition step with an already composed parent, in place.
    void apply_parent(const KS_TRANSFORM3& parent_world, bool no_translate, bool no_rotate, bool no_scale);
    // The other composition order: translate, turn, scale (position unscaled).
    void add_transform(const KS_TRANSFORM3& other);

    // The twelve floats in the order pivot, rotation, scale, position, as the
    // interpolation functions walk them.
    void get_floats(float out[12]) const;
    void set_floats(const float in[12]);

    // Position, pivot, rotation, scale with three decimals, into a static
    // buffer that the next call overwrites.
    const char* to_str() const;
    // Resets to the identity, then reads twelve numbers (position, pivot,
    // rotation, scale); fewer leave the identity.
    void by_str(const char* text);
};

// Turns (x, y) about (cx, cy) by `angle` radians (clockwise on screen, y down).
// An angle of exactly 0 changes nothing.
void point_rotate(float cx, float cy, float* x, float* y, float angle);
// The same for point[0], point[1]; results truncated.
void point_rotate_int(float cx, float cy, int* point, float angle);
// The turned point as a new value, in double precision.
KS_VECTOR2 point_rotated(float cx, float cy, float x, float y, float angle);

// A screen point into the frame of a composed world transform (hit zones).
void transform_point_to_local(float& x, float& y, const KS_TRANSFORM3& world);
// A screen point relative to t's world position, turned back by its angle;
// world_to_local also adds the pivot. Scale plays no part.
void world_to_local_offset(float* x, float* y, const KS_TRANSFORM3* t);
void world_to_local(float* x, float* y, const KS_TRANSFORM3* t);
void world_to_local_offset(const KS_TRANSFORM3* t, float* x, float* y);
void world_to_local(const KS_TRANSFORM3* t, float* x, float* y);
// An integer point into the frame of t itself (not its world transform).
KS_VECTOR2I int_point_to_local(KS_VECTOR2I point, const KS_TRANSFORM3* t);

}  // namespace KIX
