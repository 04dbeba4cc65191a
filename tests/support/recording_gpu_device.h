// KC_RECORDING_GPU_DEVICE: a graphics device that draws nothing and records
// every call as a short text line ("blend 1", "lock vertex 0 144 discard",
// "draw_indexed triangles vertices=8 primitives=4"), keeps its buffers and
// textures in memory, keeps a copy of what each draw would have drawn, and
// can be told to fail: lost device, failed creation, reset, scene, clear,
// buffer and texture locks. Lets the renderer's paths be tested without a
// graphics card, including those OpenGL never takes.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "engine/platform/gpu/gpu_device.h"

namespace KIX {

struct KS_RECORDED_DRAW
{
    GPU_PRIMITIVE primitive = GPU_PRIMITIVE::TRIANGLE_LIST;
    GPU_VERTEX_FORMAT format = GPU_VERTEX_FORMAT::VERTEX;
    bool indexed = false;
    int primitive_count = 0;
    int vertex_count = 0;                // vertices the draw may read
    std::vector<std::uint8_t> vertices;  // their bytes
    std::vector<std::uint16_t> indices;  // indexed draws only
    KC_GPU_TEXTURE* texture = nullptr;
};

class KC_RECORDING_GPU_DEVICE : public KC_GPU_DEVICE
{
public:
    ~KC_RECORDING_GPU_DEVICE() override;

    // What the device answers; change these between calls.
    int cooperative_level = GPU_OK;
    int create_failures = 0;  // the next this many create calls fail
    int reset_result = GPU_OK;
    int begin_scene_result = GPU_OK;
    int clear_result = GPU_OK;
    bool fail_buffer_locks[3] = {false, false, false};  // indexed by GPU_BUFFER_KIND
    bool fail_texture_create = false;
    bool fail_texture_lock = false;
    KS_GPU_CAPS device_caps;
    int desktop_width = 1920, desktop_height = 1080;

    // What happened.
    std::vector<std::string> events;
    std::vector<KS_RECORDED_DRAW> draws;
    int create_calls = 0;
    float matrices[3][16] = {};                               // world, view, projection as last set
    KC_GPU_BUFFER* buffers[3] = {nullptr, nullptr, nullptr};  // last made of each kind
    int live_buffers = 0, live_textures = 0;
    // When set, receives live_buffers + live_textures as the device is
    // destroyed: what its owner never gave back (the device frees it anyway).
    int* leftovers = nullptr;

    void clear_record()
    {
        events.clear();
        draws.clear();
    }
    // Events that start with `prefix`.
    int count(const std::string& prefix) const;
    bool has(const std::string& event) const;
    // The bytes of the last buffer made of that kind.
    const std::uint8_t* buffer_memory(GPU_BUFFER_KIND kind) const;
    // The pixels of a texture (rows top to bottom).
    const std::vector<std::uint32_t>& pixels(KC_GPU_TEXTURE* texture) const;

    int create(void* window, const KS_GPU_PRESENT& present, GPU_DEVICE_TYPE type,
               GPU_VERTEX_PROCESSING processing) override;
    int reset(const KS_GPU_PRESENT& present) override;
    int test_cooperative_level() override { return cooperative_level; }
    KS_GPU_CAPS caps() const override { return device_caps; }
    void desktop_size(int& width, int& height) const override;
    void display_modes(std::vector<KS_GPU_DISPLAY_MODE>& modes) const override;

    int begin_scene() override;
    int end_scene() override;
    int present() override;
    int clear(unsigned flags, std::uint32_t argb, float depth, unsigned stencil) override;

    void set_blend_enable(bool on) override;
    void set_dest_blend(GPU_DEST_BLEND blend) override;
    void set_depth_enable(bool on) override;
    void set_lighting(bool on) override;
    void set_normalize_normals(bool on) override;
    void set_specular_enable(bool on) override;
    void set_cull_none() override;
    void set_texture_modulate() override;
    void set_filter(GPU_FILTER magnification, GPU_FILTER minification) override;
    void set_max_anisotropy(int value) override;
    void set_mip_filter_none() override;
    void set_address(GPU_ADDRESS u, GPU_ADDRESS v, GPU_ADDRESS w) override;
    void set_point_sprite(bool on) override;
    void set_point_scale(float min_size, float a, float b, float c, bool scale_enable) override;
    void set_antialias(bool multisample, bool lines) override;
    void set_texture(KC_GPU_TEXTURE* texture) override;
    void set_transform(GPU_MATRIX which, const float* matrix) override;

    KC_GPU_BUFFER* create_buffer(GPU_BUFFER_KIND kind, int bytes) override;
    void release_buffer(KC_GPU_BUFFER* buffer) override;
    void* lock_buffer(KC_GPU_BUFFER* buffer, int offset, int bytes, GPU_LOCK flags) override;
    int unlock_buffer(KC_GPU_BUFFER* buffer) override;
    void set_vertex_format(GPU_VERTEX_FORMAT format) override;
    void set_stream(KC_GPU_BUFFER* buffer, int stride) override;
    void set_index_buffer(KC_GPU_BUFFER* buffer) override;
    int draw(GPU_PRIMITIVE primitive, int start_vertex, int primitive_count) override;
    int draw_indexed(GPU_PRIMITIVE primitive, int base_vertex, int min_index, int vertex_count, int start_index,
                     int primitive_count) override;

    KC_GPU_TEXTURE* create_texture(int width, int height, bool render_target) override;
    void release_texture(KC_GPU_TEXTURE* texture) override;
    void* lock_texture(KC_GPU_TEXTURE* texture, int& pitch) override;
    int unlock_texture(KC_GPU_TEXTURE* texture) override;
    int set_render_target(KC_GPU_TEXTURE* target) override;

    void set_stencil_enable(bool on) override;
    void set_stencil_func(GPU_COMPARE func, unsigned reference) override;
    void set_stencil_ops(GPU_STENCIL_OP pass, GPU_STENCIL_OP fail) override;
    void set_material(const KS_GPU_MATERIAL& material) override;
    void set_light(int index, const KS_GPU_LIGHT& light) override;
    void enable_light(int index, bool on) override;

    bool read_pixels(int x, int y, int width, int height, std::uint32_t* out) override;
    void target_size(int& width, int& height) const override;

private:
    void note(const std::string& event) { events.push_back(event); }

    KS_GPU_PRESENT present_;
    GPU_VERTEX_FORMAT format_ = GPU_VERTEX_FORMAT::VERTEX;
    KC_GPU_BUFFER* stream_ = nullptr;
    KC_GPU_BUFFER* index_buffer_ = nullptr;
    KC_GPU_TEXTURE* texture_ = nullptr;
    KC_GPU_TEXTURE* target_ = nullptr;
    int texture_serial_ = 0;
    std::set<KC_GPU_BUFFER*> buffer_set_;
    std::set<KC_GPU_TEXTURE*> texture_set_;
};

}  // namespace KIX
