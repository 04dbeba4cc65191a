// Private to the OpenGL device: the GL objects it owns, its buffer and
// texture records, and the states it applies lazily before a draw. Depends
// on OpenGL and the device interface; used by gl_device*.cpp only.
#pragma once

#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/platform/gpu/gpu_device.h"

namespace KIX {

// Dynamic buffers live in ordinary memory and are copied into the stream
// ring by the draw that reads them: a lock is a pointer.
class KC_GL_BUFFER final : public KC_GPU_BUFFER
{
public:
    std::vector<std::uint8_t> memory;
    bool locked = false;
};

class KC_GL_TEXTURE final : public KC_GPU_TEXTURE
{
public:
    GLuint name = 0;
    GLuint framebuffer = 0;                    // render targets only
    GLuint depth_stencil = 0;                  // render targets only
    std::vector<std::uint32_t> locked_pixels;  // while locked
};

struct KS_GL_LIGHT_SLOT
{
    KS_GPU_LIGHT light;
    bool set = false;
    bool enabled = false;
};

struct KC_GL_DEVICE::STATE
{
    // The ring starts at what the game's frames need: a frame of the busiest
    // levels stages over 256 KB, and one section holds a whole frame, since
    // each frame starts writing at the ring's start (only the part frames
    // use is ever touched). It doubles when a draw does not fit a section.
    static constexpr size_t kRingFirstSize = 2u << 20;
    static constexpr size_t kRingLargest = 16u << 20;
    static constexpr size_t kRingSegments = 4;
    size_t ring_size = 0;
    GLuint ring = 0;
    std::uint8_t* ring_memory = nullptr;
    size_t ring_position = 0;
    GLsync ring_fences[kRingSegments] = {};
    // Passed when the frame presented last is drawn; the next frame's drawing
    // waits for it, so the driver never holds more than one frame of work.
    GLsync frame_fence = nullptr;
    // Whether anything was staged in the ring since frame_fence was passed.
    bool staged_after_frame = false;

    GLuint sampler = 0;
    GLuint point_program = 0;  // built by the first point draw
    bool point_program_failed = false;
    GLint point_scale_location = -1, point_min_location = -1, point_height_location = -1;
    GLint point_textured_location = -1, point_sprite_location = -1;

    float world[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    float view[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    float projection[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    bool matrices_dirty = true;
    bool lights_dirty = false;

    KC_GL_TEXTURE* texture = nullptr;
    KC_GL_TEXTURE* target = nullptr;  // null: the back buffer
    int target_width = 0, target_height = 0;

    bool point_sprite = false;
    float point_min = 1.0f, point_a = 0.0f, point_b = 0.0f, point_c = 1.0f;
    bool point_scale_enable = false;

    bool lighting = false;
    bool specular = false;
    KS_GPU_MATERIAL material;
    KS_GL_LIGHT_SLOT lights[8];
};

// 0xAARRGGBB colour as four floats r g b a.
inline void argb_to_floats(std::uint32_t argb, float out[4])
{
    out[0] = static_cast<float>((argb >> 16) & 0xff) / 255.0f;
    out[1] = static_cast<float>((argb >> 8) & 0xff) / 255.0f;
    out[2] = static_cast<float>(argb & 0xff) / 255.0f;
    out[3] = static_cast<float>(argb >> 24) / 255.0f;
}

GLenum gl_compare(GPU_COMPARE func);
GLenum gl_stencil_op(GPU_STENCIL_OP op);
GLuint gl_build_point_program();

}  // namespace KIX
