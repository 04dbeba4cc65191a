// KC_RENDERER: the engine's one renderer. Owns the graphics device (OpenGL
// by default, any KC_GPU_DEVICE through use_device), the frame (begin, clear,
// end, present), the screen camera that makes one unit one logical pixel and
// the letterbox that keeps the logical screen's shape on a desktop-sized back
// buffer; the batch that collects objects sharing a texture and state word
// into one draw call (renderer_batch.cpp); and the texture registry
// (renderer_textures.cpp). Main thread only. It decodes PNG bytes but opens
// no files except in create_texture_from_file, and it draws nothing by itself.
#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/matrix.h"
#include "engine/core/transform.h"
#include "engine/core/vector2i.h"
#include "engine/core/vertex.h"
#include "engine/platform/gpu/gpu_device.h"
#include "engine/platform/render_state.h"
#include "engine/platform/texture.h"

namespace KIX {

class KC_CAMERA;

// A texture that can be drawn into, with its own camera matrices.
struct KS_RENDER_TARGET
{
    u32 id = 0;
    int width = 0, height = 0;
    KC_GPU_TEXTURE* texture = nullptr;
    KS_MATRIX4* view = nullptr;        // owned
    KS_MATRIX4* projection = nullptr;  // owned
};

// What a device reset and begin_frame answer when the device was rebuilt.
constexpr int RENDER_DEVICE_RESET = -110;

class KC_RENDERER
{
public:
    KC_RENDERER();
    ~KC_RENDERER();
    KC_RENDERER(const KC_RENDERER&) = delete;
    KC_RENDERER& operator=(const KC_RENDERER&) = delete;

    // The device to draw through, before init; without one init makes the
    // OpenGL device. The renderer owns it; a device it replaces is released
    // first, as release_all does.
    void use_device(std::unique_ptr<KC_GPU_DEVICE> device);

    // Device and frame.
    int init(void* window, float near_plane, float far_plane);
    int set_mode(int width, int height, bool full_screen, bool keep_desktop);
    int reset();
    int begin_frame();
    int end_frame();
    int clear();
    int clear_buffers(int target_flags, bool stencil, bool depth);
    int clear_stencil();
    int clear_depth();
    void get_display_modes(std::vector<KS_VECTOR2I>& modes);
    KC_GPU_DEVICE* get_device() { return device; }
    int release_all();
    // The back buffer's (or active target's) pixels as 0xAARRGGBB words, rows
    // from the top; flushes the batch first. For tests and screenshots.
    bool read_pixels(int x, int y, int width, int height, u32* out);

    // States and the batch.
    void batch(const KS_VERTEX* vertices, KS_TEXTURE* texture, const KS_RENDER_STATE* state, int vertex_count,
               const u16* indices, int index_count);
    int flush();
    bool apply_state(const KS_RENDER_STATE* state);
    void set_world_transform(const KS_TRANSFORM3* transform);
    void use_screen_matrices();
    void use_world_matrices();
    void draw_immediate(const KS_VERTEX* vertices, KS_TEXTURE* texture, const KS_RENDER_STATE* state, int vertex_count,
                        const u16* indices, int index_count);
    // Draws a linked list of points whose records begin with x, y, z, size
    // (floats) and a 0xAARRGGBB colour, linked through their `next` member.
    template <class NODE>
    void batch_points(const NODE* first, KS_TEXTURE* texture, const KS_RENDER_STATE* state)
    {
        batch_points_list(first, offsetof(NODE, next), texture, state);
    }
    void batch_points_list(const void* first, std::size_t next_offset, KS_TEXTURE* texture,
                           const KS_RENDER_STATE* state);
    void draw_line(int x1, int y1, int x2, int y2, KS_COLOR color);
    void draw_square(int x, int y, KS_COLOR color, float side);
    void draw_line_3d(float x1, float y1, float z1, float x2, float y2, float z2, KS_COLOR color);

    // Textures.
    KS_TEXTURE* create_texture_from_memory(const void* bytes, int size);
    KS_TEXTURE* create_texture_from_file(const char* file_name);
    KS_TEXTURE* create_texture(int width, int height);
    void* lock_texture(KS_TEXTURE* texture);
    bool unlock_texture(KS_TEXTURE* texture);
    bool upload_pixels(KS_TEXTURE* texture, const void* pixels);
    void release_texture(KS_TEXTURE* texture);

    // Memory after a change of screen (a level left, the start's loading
    // done): once `frames` more frames were presented, the decode buffer is
    // freed and the heap's free pages go back to the system. The wait lets
    // the device drop what its last frames still held of released textures.
    // A second call before then restarts the count. By default the frames
    // the device may still hold of what was released, and one more.
    static constexpr int GIVE_BACK_FRAMES = 3;
    // Between frames, after textures were released and before others are
    // made (a change of screen): makes the device let go of the released
    // ones now, so that the two sets are not held at once.
    void let_go_of_released_textures();
    void give_back_memory_after(int frames = GIVE_BACK_FRAMES);
    // Frees the decode buffer now, for a caller that knows no picture
    // follows soon (a level fully built while the menus still fade over it).
    void free_decode_buffer() { std::vector<u32>().swap(decode_buffer); }
    bool give_back_pending() const { return give_back_countdown > 0; }
    size_t decode_buffer_bytes() const { return decode_buffer.capacity() * sizeof(u32); }

    // Frame counters, zeroed by every successful begin_frame (statistics only).
    int batch_calls = 0;
    int draw_calls = 0;
    int state_changes = 0;

    KS_COLOR clear_color{0xff444444u};

    // The open batch.
    KS_RENDER_STATE current_state;
    KS_TEXTURE* current_texture = nullptr;

    int vertex_capacity = 8192;
    int point_capacity = 4096;
    // 16-bit indices that fit the index buffer (6 per quad of the vertex buffer, less 12 bytes).
    int index_capacity = 8192 * 3 - 6;

    KS_TEXTURE* default_texture = nullptr;
    // 1 idle, 0 inside a frame, 2 drawing into a render target.
    int frame_state = 1;
    int frames_presented = 0;  // frames shown since the device was made
    void* window = nullptr;

    std::map<KC_GPU_TEXTURE*, KS_TEXTURE*> texture_registry;
    u16 target_counter = 0;
    std::map<int, KS_RENDER_TARGET*> render_targets;

    float near_plane = 0.0f;
    float far_plane = 0.0f;

    KS_MATRIX4 world_matrix;
    KS_MATRIX4 batch_transform;
    KS_MATRIX4 screen_world;
    KS_MATRIX4 screen_view;
    KS_MATRIX4 screen_projection;

    u32 point_position = 0;
    int vertex_count = 0;
    int index_count = 0;

    // The active camera and its view matrix; null when the screen view rules.
    KC_CAMERA* camera = nullptr;
    const KS_MATRIX4* camera_view = nullptr;

    KC_GPU_DEVICE* device = nullptr;  // owned (device_owner)
    KC_GPU_BUFFER* vertex_buffer = nullptr;
    KC_GPU_BUFFER* point_buffer = nullptr;
    KC_GPU_BUFFER* index_buffer = nullptr;
    KS_GPU_CAPS caps;
    KC_GPU_BUFFER* quad_buffer = nullptr;

    KS_GPU_PRESENT present;
    GPU_DEVICE_TYPE device_type = GPU_DEVICE_TYPE::HARDWARE;
    GPU_VERTEX_PROCESSING vertex_processing = GPU_VERTEX_PROCESSING::HARDWARE;

    bool keep_desktop = false;
    bool full_screen = false;
    int logical_width = 0, logical_height = 0;
    int real_width = 0, real_height = 0;
    KS_MATRIX4 letterbox;

private:
    bool create_device();
    void release_device_buffers();
    void update_letterbox();
    int setup_screen_camera();
    void bind_batch_texture(KS_TEXTURE* texture);
    // Copies one object into the buffers at the batch's end; false (nothing
    // counted) when a lock fails or an index points outside the object.
    bool append(const KS_VERTEX* vertices, int n, const u16* indices, int m, bool transform);
    KS_TEXTURE* register_texture(KC_GPU_TEXTURE* texture, int width, int height);
    KS_TEXTURE* texture_from_picture(bool decoded, int width, int height, const u32* pixels);

    std::unique_ptr<KC_GPU_DEVICE> device_owner;
    bool device_made = false;
    bool reset_pending = false;  // a reset failed; retried at the next frame
    bool remake_quad = false;    // the quad buffer was released by a reset still to succeed
    bool texture_stale = false;  // the points path bound a texture behind the batch's back
    int texture_pitch = 0;       // of the last texture lock
    // Where pictures are decoded, reused from one to the next so that a
    // start that makes dozens of textures does not fault in fresh pages for
    // each; kept only up to KEPT_DECODE_BYTES between pictures, and freed
    // by give_back_memory_after. The few larger pictures (the backdrop, a
    // level's atlas, the page panels) come one at a time: the buffer one of
    // them grew stood beside its texture and the next screen's while the
    // pictures after it used a fraction of it.
    std::vector<u32> decode_buffer;
    static constexpr size_t KEPT_DECODE_BYTES = 1u << 20;
    int give_back_countdown = 0;  // frames to present before giving memory back
    // Records emptied by release_all; their holders may still point at them.
    std::vector<KS_TEXTURE*> orphans;
};

// The renderer the engine draws through; set by its constructor.
extern KC_RENDERER* g_renderer;

}  // namespace KIX
