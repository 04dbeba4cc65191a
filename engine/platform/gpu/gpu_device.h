// KC_GPU_DEVICE: the small graphics device the renderer draws through, in the
// shape of a fixed-function device: create/reset, frame begin/end, present,
// clears, blend/depth/texture/filter/address/primitive states, world, view
// and projection matrices, dynamic vertex, point and 16-bit index buffers
// that are locked and unlocked, textures with 0xAARRGGBB pixels, render
// targets, stencil, material and lights. The OpenGL implementation lives in
// gl_device.h; tests use a recording double. Depends only on <cstdint> and
// <vector>. It decodes no image files and knows nothing of the batch.
#pragma once

#include <cstdint>
#include <vector>

namespace KIX {

// Results of the device calls that can fail: 0 success, negative failure.
enum GPU_RESULT : int
{
    GPU_OK = 0,
    GPU_FAILED = -1,
    GPU_DEVICE_LOST = -2,       // lost; cannot be reset yet
    GPU_DEVICE_NOT_RESET = -3,  // lost and ready to be reset
};

enum class GPU_DEVICE_TYPE
{
    HARDWARE,
    REFERENCE
};
enum class GPU_VERTEX_PROCESSING
{
    HARDWARE,
    MIXED,
    SOFTWARE
};

// Presentation settings of the back buffer.
struct KS_GPU_PRESENT
{
    bool windowed = true;
    int back_buffer_width = 0;  // 0: the window's size
    int back_buffer_height = 0;
    bool back_buffer_opaque = false;  // full-screen 32-bit format instead of "the desktop's"
    bool depth_stencil = true;        // 24-bit depth with 8-bit stencil
    int present_interval = 1;         // 1 waits for the vertical retrace, 0 does not
};

struct KS_GPU_CAPS
{
    bool anisotropic_magnification = false;
    bool anisotropic_minification = false;
    int max_anisotropy = 1;
};

struct KS_GPU_DISPLAY_MODE
{
    int width = 0, height = 0, refresh_rate = 0;
};

enum GPU_CLEAR_FLAGS : unsigned
{
    GPU_CLEAR_TARGET = 1,
    GPU_CLEAR_DEPTH = 2,
    GPU_CLEAR_STENCIL = 4,
};

enum class GPU_PRIMITIVE
{
    POINT_LIST,
    LINE_LIST,
    TRIANGLE_LIST
};
enum class GPU_FILTER
{
    POINT,
    LINEAR,
    ANISOTROPIC
};
enum class GPU_ADDRESS
{
    CLAMP,
    WRAP
};
enum class GPU_DEST_BLEND
{
    INV_SRC_ALPHA,
    ONE
};
enum class GPU_MATRIX
{
    WORLD,
    VIEW,
    PROJECTION
};
enum class GPU_COMPARE
{
    NEVER,
    LESS,
    EQUAL,
    LESS_EQUAL,
    GREATER,
    NOT_EQUAL,
    GREATER_EQUAL,
    ALWAYS
};
enum class GPU_STENCIL_OP
{
    KEEP,
    ZERO,
    REPLACE,
    INCREMENT,
    DECREMENT,
    INVERT
};

// Buffers: VERTEX holds 36-byte vertices (position, normal, 0xAARRGGBB
// colour, u v), POINT 20-byte points (position, size, colour), INDEX16
// 16-bit indices.
enum class GPU_BUFFER_KIND
{
    VERTEX,
    POINT,
    INDEX16
};
enum class GPU_VERTEX_FORMAT
{
    VERTEX,
    POINT
};
constexpr int GPU_VERTEX_STRIDE = 36;
constexpr int GPU_POINT_STRIDE = 20;

// Lock flags: DISCARD hands out a fresh buffer (the old contents may still be
// drawn); NO_OVERWRITE promises not to touch what earlier draws use.
enum class GPU_LOCK
{
    NONE,
    DISCARD,
    NO_OVERWRITE
};

// Light and material, in the device's own terms (colours r g b a).
enum class GPU_LIGHT_TYPE
{
    POINT = 1,
    SPOT = 2,
    DIRECTIONAL = 3
};
struct KS_GPU_LIGHT
{
    GPU_LIGHT_TYPE type = GPU_LIGHT_TYPE::DIRECTIONAL;
    float diffuse[4] = {1, 1, 1, 1};
    float specular[4] = {0, 0, 0, 0};
    float ambient[4] = {0, 0, 0, 0};
    float position[3] = {0, 0, 0};
    float direction[3] = {0, 0, 1};
    float range = 0, falloff = 0;
    float attenuation0 = 1, attenuation1 = 0, attenuation2 = 0;
    float theta = 0, phi = 0;  // inner and outer cone angles, radians
};
struct KS_GPU_MATERIAL
{
    float diffuse[4] = {1, 1, 1, 1};
    float ambient[4] = {0, 0, 0, 0};
    float specular[4] = {0, 0, 0, 0};
    float emissive[4] = {0, 0, 0, 0};
    float power = 0;
};

// Device objects. Each device makes its own derived records; the renderer
// only keeps the pointers and hands them back.
class KC_GPU_BUFFER
{
public:
    virtual ~KC_GPU_BUFFER() = default;
    GPU_BUFFER_KIND kind = GPU_BUFFER_KIND::VERTEX;
    int bytes = 0;
};

class KC_GPU_TEXTURE
{
public:
    virtual ~KC_GPU_TEXTURE() = default;
    int width = 0, height = 0;
    bool render_target = false;
};

class KC_GPU_DEVICE
{
public:
    virtual ~KC_GPU_DEVICE() = default;

    // Device life. `window` is the platform window the device presents to.
    virtual int create(void* window, const KS_GPU_PRESENT& present, GPU_DEVICE_TYPE type,
                       GPU_VERTEX_PROCESSING processing) = 0;
    virtual int reset(const KS_GPU_PRESENT& present) = 0;
    // GPU_OK, GPU_DEVICE_LOST or GPU_DEVICE_NOT_RESET.
    virtual int test_cooperative_level() = 0;
    virtual KS_GPU_CAPS caps() const = 0;
    // The desktop's size, measured once when the device is made.
    virtual void desktop_size(int& width, int& height) const = 0;
    virtual void display_modes(std::vector<KS_GPU_DISPLAY_MODE>& modes) const = 0;

    // Frame.
    virtual int begin_scene() = 0;
    virtual int end_scene() = 0;
    virtual int present() = 0;
    // Returns once everything handed to the device was drawn.
    virtual void finish() {}
    virtual int clear(unsigned flags, std::uint32_t argb, float depth, unsigned stencil) = 0;

    // Fixed-function states.
    virtual void set_blend_enable(bool on) = 0;
    virtual void set_dest_blend(GPU_DEST_BLEND blend) = 0;  // the source is always source alpha
    virtual void set_depth_enable(bool on) = 0;
    virtual void set_lighting(bool on) = 0;
    virtual void set_normalize_normals(bool on) = 0;
    virtual void set_specular_enable(bool on) = 0;
    virtual void set_cull_none() = 0;
    // Stage 0: colour and alpha are the texture's times the vertex colour's.
    virtual void set_texture_modulate() = 0;
    virtual void set_filter(GPU_FILTER magnification, GPU_FILTER minification) = 0;
    virtual void set_max_anisotropy(int value) = 0;
    virtual void set_mip_filter_none() = 0;
    virtual void set_address(GPU_ADDRESS u, GPU_ADDRESS v, GPU_ADDRESS w) = 0;
    virtual void set_point_sprite(bool on) = 0;
    virtual void set_point_scale(float min_size, float a, float b, float c, bool scale_enable) = 0;
    virtual void set_antialias(bool multisample, bool lines) = 0;
    // Null draws untextured (the vertex colour alone).
    virtual void set_texture(KC_GPU_TEXTURE* texture) = 0;
    // Sixteen floats of a row-vector matrix (translation in elements 12-14).
    virtual void set_transform(GPU_MATRIX which, const float* matrix) = 0;

    // Buffers and drawing.
    virtual KC_GPU_BUFFER* create_buffer(GPU_BUFFER_KIND kind, int bytes) = 0;
    virtual void release_buffer(KC_GPU_BUFFER* buffer) = 0;
    // Null when the lock fails or the range lies outside the buffer.
    virtual void* lock_buffer(KC_GPU_BUFFER* buffer, int offset, int bytes, GPU_LOCK flags) = 0;
    virtual int unlock_buffer(KC_GPU_BUFFER* buffer) = 0;
    virtual void set_vertex_format(GPU_VERTEX_FORMAT format) = 0;
    virtual void set_stream(KC_GPU_BUFFER* buffer, int stride) = 0;
    virtual void set_index_buffer(KC_GPU_BUFFER* buffer) = 0;
    virtual int draw(GPU_PRIMITIVE primitive, int start_vertex, int primitive_count) = 0;
    virtual int draw_indexed(GPU_PRIMITIVE primitive, int base_vertex, int min_index, int vertex_count, int start_index,
                             int primitive_count) = 0;

    // Textures hold 0xAARRGGBB words, rows top to bottom.
    virtual KC_GPU_TEXTURE* create_texture(int width, int height, bool render_target) = 0;
    virtual void release_texture(KC_GPU_TEXTURE* texture) = 0;
    // The pixels of the whole texture and the byte distance between rows;
    // null when the lock fails.
    virtual void* lock_texture(KC_GPU_TEXTURE* texture, int& pitch) = 0;
    virtual int unlock_texture(KC_GPU_TEXTURE* texture) = 0;
    // A texture made from width x height words in one step, and the whole of
    // a texture replaced by such words. The forms here go through a lock;
    // a device that can take the words at once (no read-back, no staging
    // copy) does so.
    virtual KC_GPU_TEXTURE* create_texture_with_pixels(int width, int height, const std::uint32_t* pixels);
    virtual int write_texture(KC_GPU_TEXTURE* texture, int width, int height, const std::uint32_t* pixels);

    // Render targets: a render-target texture, or null for the back buffer.
    virtual int set_render_target(KC_GPU_TEXTURE* target) = 0;

    // Stencil.
    virtual void set_stencil_enable(bool on) = 0;
    virtual void set_stencil_func(GPU_COMPARE func, unsigned reference) = 0;
    virtual void set_stencil_ops(GPU_STENCIL_OP pass, GPU_STENCIL_OP fail) = 0;

    // Material and lights (world-space positions and directions).
    virtual void set_material(const KS_GPU_MATERIAL& material) = 0;
    virtual void set_light(int index, const KS_GPU_LIGHT& light) = 0;
    virtual void enable_light(int index, bool on) = 0;

    // The current target's pixels as 0xAARRGGBB words, rows from the top;
    // false when the rectangle does not fit or the device cannot read.
    virtual bool read_pixels(int x, int y, int width, int height, std::uint32_t* out) = 0;
    virtual void target_size(int& width, int& height) const = 0;
};

}  // namespace KIX
