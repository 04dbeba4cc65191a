// The renderer's 3D and effect extras, beside the 2D drawing the game uses:
// a free camera that replaces the screen view, render targets that draw into
// textures, a stencil mask, fixed-function material and lights, a world
// matrix built from a transform in a 3D convention, and the extra quad
// buffer. They work on the renderer's public fields (active camera, target
// map and counter, frame state, matrices) through its device interface.
// Depends on the renderer and the camera. Vertex-shader programs are not
// offered: the one the engine could read was written for another graphics
// interface, so load_vertex_shader always reports failure.
#pragma once

#include "engine/core/matrix.h"
#include "engine/core/transform.h"
#include "engine/core/types.h"
#include "engine/platform/camera.h"
#include "engine/platform/gpu/gpu_device.h"
#include "engine/platform/renderer.h"
#include "engine/platform/texture.h"

namespace KIX {

// A light as the engine describes it. The fourth colour and the single float
// are kept for the record's shape and not passed to the device.
struct KS_LIGHT
{
    int type = static_cast<int>(GPU_LIGHT_TYPE::DIRECTIONAL);  // 1 point, 2 spot, 3 directional
    float diffuse[4] = {1, 1, 1, 1};
    float ambient[4] = {0, 0, 0, 0};
    float specular[4] = {0, 0, 0, 0};
    float extra_color[4] = {0, 0, 0, 0};
    float extra = 0;
    float position[3] = {0, 0, 0};
    float direction[3] = {0, 0, 1};
    float range = 0, falloff = 0, theta = 0, phi = 0;
    float attenuation0 = 1, attenuation1 = 0, attenuation2 = 0;
};

// The stencil reference of the mask: 255 after begin_mask, two lower after
// every use_mask.
extern u8 g_mask_reference;

// A new camera where the screen camera stands; 0 takes the back buffer's
// width or height. The caller owns it.
KC_CAMERA* create_camera(KC_RENDERER& renderer, int width, int height);
// Makes `camera` the active one and shows through its view; null goes back
// to the screen view.
void set_camera(KC_RENDERER& renderer, KC_CAMERA* camera);
void set_device_world(KC_RENDERER& renderer, const KS_MATRIX4* matrix);
// world := world x T(-pivot x, +pivot y, pivot z) x yaw-pitch-roll x
// T(position x, -position y, position z) x S(scale); sent to the device.
void multiply_world(KC_RENDERER& renderer, const KS_TRANSFORM3* transform);

// Render targets: ids from the renderer's 16-bit counter; the renderer's
// reset remakes their textures.
KS_RENDER_TARGET* create_render_target(KC_RENDERER& renderer, int width, int height);
// Outside a frame only: 1 drawing into the target, -1 wrong state or failed
// clear, 0 the scene could not begin.
int begin_target(KC_RENDERER& renderer, KS_RENDER_TARGET* target);
// 0 back on the back buffer, -1 when no target was being drawn.
int end_target(KC_RENDERER& renderer);
void delete_render_target(KC_RENDERER& renderer, KS_RENDER_TARGET* target);
// Fills `out` so that a mesh can draw the target's picture; call it again
// after a device reset, which remakes the target's texture.
void render_target_texture(const KS_RENDER_TARGET* target, KS_TEXTURE& out);

// Stencil mask: what is drawn after begin_mask marks the mask; after use_mask
// only what falls inside the mark shows; end_mask switches it off.
// begin_mask does not flush: flush (or have an empty batch) before it.
void begin_mask(KC_RENDERER& renderer);
void use_mask(KC_RENDERER& renderer);
void end_mask(KC_RENDERER& renderer);

void set_material(KC_RENDERER& renderer, const KS_GPU_MATERIAL* material);
void enable_light(KC_RENDERER& renderer, int index, bool on);
int set_light(KC_RENDERER& renderer, int index, const KS_LIGHT* light);
void enable_lighting(KC_RENDERER& renderer, bool on);

// A write-only buffer of one quad (4 vertices, 144 bytes) kept in the
// renderer; null when the device cannot make it.
KC_GPU_BUFFER* create_quad_buffer(KC_RENDERER& renderer);
// Always -1: see the note at the top.
int load_vertex_shader(KC_RENDERER& renderer);

}  // namespace KIX
