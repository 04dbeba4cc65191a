// KS_RENDER_STATE: the 32-bit word that says how the batch draws an object
// (blending, filter, depth, texturing, lighting, primitive kind, addressing,
// screen or world space, antialiasing). Two words draw in one batch when
// bits 0 to 17 agree; bit 18 rides along with any other change. Depends only
// on the engine's integer types; applying a word is the renderer's business.
#pragma once

#include <cstring>

#include "engine/core/types.h"

namespace KIX {

constexpr u32 STATE_FORCE_NO_BLEND = 1u << 0;  // turning it on switches blending off
constexpr u32 STATE_BLEND = 1u << 1;
constexpr u32 STATE_ADDITIVE = 1u << 2;
constexpr int STATE_FILTER_SHIFT = 4;
constexpr u32 STATE_FILTER = 0xFu << STATE_FILTER_SHIFT;  // 0/1 point, 2 linear, 3 anisotropic
constexpr u32 STATE_DEPTH = 1u << 9;
constexpr u32 STATE_TEXTURED = 1u << 10;
constexpr u32 STATE_LIGHTING = 1u << 11;
constexpr int STATE_PRIMITIVE_SHIFT = 12;
constexpr u32 STATE_PRIMITIVE = 0x7u << STATE_PRIMITIVE_SHIFT;
constexpr int STATE_ADDRESS_SHIFT = 15;
constexpr u32 STATE_ADDRESS = 0x3u << STATE_ADDRESS_SHIFT;  // 0 clamp, 1 wrap u, 2 wrap v, 3 both
constexpr u32 STATE_SCREEN = 1u << 17;
constexpr u32 STATE_ANTIALIAS = 1u << 18;
// The bits that decide whether two words can share a draw call.
constexpr u32 STATE_BATCH_BITS = (1u << 18) - 1;

// Primitive kinds (bits 12-14); kinds 4 to 7 draw nothing.
constexpr int PRIMITIVE_POINTS = 0;
constexpr int PRIMITIVE_LINES = 1;
constexpr int PRIMITIVE_TRIANGLES = 2;
constexpr int PRIMITIVE_POINT_SPRITES = 3;

// Filter values (bits 4-7); 4 to 15 leave the sampler as it is.
constexpr int FILTER_POINT = 0;
constexpr int FILTER_LINEAR = 2;
constexpr int FILTER_ANISOTROPIC = 3;

// Addressing values (bits 15-16).
constexpr int ADDRESS_CLAMP = 0;
constexpr int ADDRESS_WRAP_U = 1;
constexpr int ADDRESS_WRAP_V = 2;
constexpr int ADDRESS_WRAP = 3;

struct KS_RENDER_STATE
{
    u32 value = 0;

    KS_RENDER_STATE() = default;
    explicit KS_RENDER_STATE(u32 word) : value(word) {}

    bool equals(const KS_RENDER_STATE& o) const { return ((value ^ o.value) & STATE_BATCH_BITS) == 0; }
    bool differs(const KS_RENDER_STATE& o) const { return !equals(o); }

    bool has(u32 flag) const { return (value & flag) != 0; }
    void set(u32 flag, bool on) { value = on ? (value | flag) : (value & ~flag); }
    int filter() const { return static_cast<int>((value & STATE_FILTER) >> STATE_FILTER_SHIFT); }
    void set_filter(int f)
    {
        value = (value & ~STATE_FILTER) | ((static_cast<u32>(f) << STATE_FILTER_SHIFT) & STATE_FILTER);
    }
    int primitive() const { return static_cast<int>((value & STATE_PRIMITIVE) >> STATE_PRIMITIVE_SHIFT); }
    void set_primitive(int p)
    {
        value = (value & ~STATE_PRIMITIVE) | ((static_cast<u32>(p) << STATE_PRIMITIVE_SHIFT) & STATE_PRIMITIVE);
    }
    int address() const { return static_cast<int>((value & STATE_ADDRESS) >> STATE_ADDRESS_SHIFT); }
    void set_address(int a)
    {
        value = (value & ~STATE_ADDRESS) | ((static_cast<u32>(a) << STATE_ADDRESS_SHIFT) & STATE_ADDRESS);
    }
};

// A mesh's word before anything changes it: blended, anisotropic, textured triangles.
constexpr u32 STATE_MESH_DEFAULT =
    STATE_BLEND | (3u << STATE_FILTER_SHIFT) | STATE_TEXTURED | (2u << STATE_PRIMITIVE_SHIFT);
// The renderer's word right after a device reset.
constexpr u32 STATE_AFTER_RESET = STATE_BLEND | STATE_SCREEN;
static_assert(STATE_MESH_DEFAULT == 0x2432 && STATE_AFTER_RESET == 0x20002);

// The bit pattern of a float, for device states that take floats as words.
inline u32 render_float_to_dword(float value)
{
    u32 word;
    std::memcpy(&word, &value, sizeof word);
    return word;
}

}  // namespace KIX
