// KC_GL_DEVICE: the graphics device over OpenGL (a 4.5 compatibility-profile
// context made with SDL2 on the window it is given; Mesa's llvmpipe works
// headless). Fixed-function drawing from client-side copies of the dynamic
// buffers, so a lock is a plain pointer into memory and an append never waits
// for the graphics side; one small shader draws sized points. Clip depth is
// [0, 1]; on the back buffer the projection is shifted by half a pixel (render
// targets need no shift) so that a texel-aligned sprite covers whole pixels,
// as on the device the renderer was written for.
// The context is never lost. Depends on SDL2 and OpenGL (this folder only).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <set>

#include "engine/platform/gpu/gpu_device.h"

namespace KIX {

class KC_GL_DEVICE final : public KC_GPU_DEVICE
{
public:
    KC_GL_DEVICE();
    ~KC_GL_DEVICE() override;
    KC_GL_DEVICE(const KC_GL_DEVICE&) = delete;
    KC_GL_DEVICE& operator=(const KC_GL_DEVICE&) = delete;

    // Replaces the measured desktop size (tests letterbox a small desktop-free
    // surface this way); 0 keeps the measurement.
    void override_desktop_size(int width, int height);

    int create(void* window, const KS_GPU_PRESENT& present, GPU_DEVICE_TYPE type,
               GPU_VERTEX_PROCESSING processing) override;
    int reset(const KS_GPU_PRESENT& present) override;
    int test_cooperative_level() override { return GPU_OK; }
    KS_GPU_CAPS caps() const override { return caps_; }
    void desktop_size(int& width, int& height) const override;
    void display_modes(std::vector<KS_GPU_DISPLAY_MODE>& modes) const override;

    int begin_scene() override;
    int end_scene() override { return GPU_OK; }
    int present() override;
    void finish() override;
    // True while the frame presented last may still be drawing; the next
    // begin_scene (or present) waits for it first.
    bool frame_pending() const;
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
    void set_mip_filter_none() override {}  // textures are made without mip levels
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
    void set_vertex_format(GPU_VERTEX_FORMAT format) override { format_ = format; }
    void set_stream(KC_GPU_BUFFER* buffer, int stride) override;
    void set_index_buffer(KC_GPU_BUFFER* buffer) override { index_buffer_ = buffer; }
    int draw(GPU_PRIMITIVE primitive, int start_vertex, int primitive_count) override;
    int draw_indexed(GPU_PRIMITIVE primitive, int base_vertex, int min_index, int vertex_count, int start_index,
                     int primitive_count) override;

    KC_GPU_TEXTURE* create_texture(int width, int height, bool render_target) override;
    void release_texture(KC_GPU_TEXTURE* texture) override;
    void* lock_texture(KC_GPU_TEXTURE* texture, int& pitch) override;
    int unlock_texture(KC_GPU_TEXTURE* texture) override;
    KC_GPU_TEXTURE* create_texture_with_pixels(int width, int height, const std::uint32_t* pixels) override;
    int write_texture(KC_GPU_TEXTURE* texture, int width, int height, const std::uint32_t* pixels) override;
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
    struct STATE;  // GL names and the states applied lazily at draw time

    bool make_current();
    void update_viewport();
    // Waits until the frame presented last is rasterised.
    bool wait_for_frame();
    void rewind_ring();
    KC_GPU_TEXTURE* make_texture(int width, int height, bool render_target, const std::uint32_t* pixels);
    void apply_matrices();
    void apply_lights();
    void apply_material();
    bool bind_arrays(int base_vertex, int vertex_count);
    void create_ring(size_t bytes);
    bool ensure_point_program();
    void destroy_ring();
    // Where a draw reads `bytes` of `data` from: an offset into the stream
    // ring bound to `target`, or the memory itself.
    const std::uint8_t* stage(unsigned target, const std::uint8_t* data, size_t bytes);
    void destroy();

    void* window_ = nullptr;
    void* context_ = nullptr;
    KS_GPU_CAPS caps_;
    int desktop_width_ = 0, desktop_height_ = 0;
    int override_width_ = 0, override_height_ = 0;
    GPU_VERTEX_FORMAT format_ = GPU_VERTEX_FORMAT::VERTEX;
    KC_GPU_BUFFER* stream_ = nullptr;
    KC_GPU_BUFFER* index_buffer_ = nullptr;
    std::unique_ptr<STATE> state_;
    // Every buffer and texture record still alive, so that none outlives the
    // device even when its owner never gave it back.
    std::set<KC_GPU_BUFFER*> buffers_;
    std::set<KC_GPU_TEXTURE*> textures_;
};

}  // namespace KIX
