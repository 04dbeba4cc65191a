/*
 * Stands in for the GPU device in tests and draws nothing: each call appends a line of text to
 * events through note, and draw calls also copy the vertices and indices they would read into
 * draws, tagged with the texture set at the time. Buffers and textures are heap objects of local
 * subclasses that the device keeps in two sets, so a release can reject a pointer it never made
 * and the destructor frees whatever is left. Fields such as create_failures, reset_result,
 * begin_scene_result, clear_result and the fail_ flags let a test make chosen calls fail.
 */
#include "support/recording_gpu_device.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

namespace KIX {

namespace {

// Bytes live in memory, sized at creation; locked is set by lock_buffer and cleared by
// unlock_buffer, so a second lock without an unlock is refused.
class KC_RECORDED_BUFFER final : public KC_GPU_BUFFER
{
public:
    std::vector<std::uint8_t> memory;
    bool locked = false;
};

// One 32-bit word per pixel, row by row; serial numbers textures from 1 in creation order and
// names them in events as #n.
class KC_RECORDED_TEXTURE final : public KC_GPU_TEXTURE
{
public:
    int serial = 0;
    std::vector<std::uint32_t> pixels;
    bool locked = false;
};

const char* kind_name(GPU_BUFFER_KIND kind)
{
    switch (kind) {
    case GPU_BUFFER_KIND::VERTEX:
        return "vertex";
    case GPU_BUFFER_KIND::POINT:
        return "point";
    case GPU_BUFFER_KIND::INDEX16:
        return "index";
    }
    return "?";
}

const char* primitive_name(GPU_PRIMITIVE primitive)
{
    switch (primitive) {
    case GPU_PRIMITIVE::POINT_LIST:
        return "points";
    case GPU_PRIMITIVE::LINE_LIST:
        return "lines";
    case GPU_PRIMITIVE::TRIANGLE_LIST:
        return "triangles";
    }
    return "?";
}

const char* filter_name(GPU_FILTER filter)
{
    switch (filter) {
    case GPU_FILTER::POINT:
        return "point";
    case GPU_FILTER::LINEAR:
        return "linear";
    case GPU_FILTER::ANISOTROPIC:
        return "anisotropic";
    }
    return "?";
}

const char* address_name(GPU_ADDRESS address) { return address == GPU_ADDRESS::WRAP ? "wrap" : "clamp"; }

// Vertices per primitive: the draws multiply the primitive count by this, e.g. 4 triangles read 12
// vertices.
int per_primitive(GPU_PRIMITIVE primitive)
{
    return primitive == GPU_PRIMITIVE::POINT_LIST ? 1 : primitive == GPU_PRIMITIVE::LINE_LIST ? 2 : 3;
}

// The cast assumes the texture came from create_texture; e.g. the second texture created shows as
// "#2".
std::string texture_name(KC_GPU_TEXTURE* texture)
{
    if (!texture)
        return "null";
    return "#" + std::to_string(static_cast<KC_RECORDED_TEXTURE*>(texture)->serial);
}

}  // namespace

// When a test set leftovers, it receives the count of buffers and textures never released, so
// leaks can be checked after the device is gone.
KC_RECORDING_GPU_DEVICE::~KC_RECORDING_GPU_DEVICE()
{
    if (leftovers)
        *leftovers = live_buffers + live_textures;
    for (KC_GPU_BUFFER* buffer : buffer_set_)
        delete static_cast<KC_RECORDED_BUFFER*>(buffer);
    for (KC_GPU_TEXTURE* texture : texture_set_)
        delete static_cast<KC_RECORDED_TEXTURE*>(texture);
}

// Prefix match, e.g. count("draw ") counts plain draws but not draw_indexed ones, because the
// space must match too.
int KC_RECORDING_GPU_DEVICE::count(const std::string& prefix) const
{
    return static_cast<int>(std::count_if(
        events.begin(), events.end(), [&](const std::string& e) { return e.compare(0, prefix.size(), prefix) == 0; }));
}

bool KC_RECORDING_GPU_DEVICE::has(const std::string& event) const
{
    return std::find(events.begin(), events.end(), event) != events.end();
}

// The buffer created last of this kind; null once it is released, since release_buffer clears its
// slot.
const std::uint8_t* KC_RECORDING_GPU_DEVICE::buffer_memory(GPU_BUFFER_KIND kind) const
{
    auto* b = static_cast<KC_RECORDED_BUFFER*>(buffers[static_cast<int>(kind)]);
    return b ? b->memory.data() : nullptr;
}

// The texture must be one this device created and has not released; the reference lasts only until
// release_texture.
const std::vector<std::uint32_t>& KC_RECORDING_GPU_DEVICE::pixels(KC_GPU_TEXTURE* texture) const
{
    return static_cast<KC_RECORDED_TEXTURE*>(texture)->pixels;
}

// Every attempt counts in create_calls and is noted; while create_failures is above zero each
// attempt uses one up and fails, so a test can make the first n attempts fail. Only a success
// stores the presentation settings that target_size reports.
int KC_RECORDING_GPU_DEVICE::create(void*, const KS_GPU_PRESENT& present, GPU_DEVICE_TYPE type,
                                    GPU_VERTEX_PROCESSING processing)
{
    ++create_calls;
    note(std::string("create ") + (type == GPU_DEVICE_TYPE::HARDWARE ? "hardware " : "reference ") +
         (processing == GPU_VERTEX_PROCESSING::HARDWARE ? "hardware"
          : processing == GPU_VERTEX_PROCESSING::MIXED  ? "mixed"
                                                        : "software"));
    if (create_failures > 0) {
        --create_failures;
        return GPU_FAILED;
    }
    present_ = present;
    return GPU_OK;
}

// A failing reset_result keeps the previous presentation settings, so target_size still reports
// the old back-buffer size.
int KC_RECORDING_GPU_DEVICE::reset(const KS_GPU_PRESENT& present)
{
    note("reset " + std::to_string(present.back_buffer_width) + "x" + std::to_string(present.back_buffer_height) +
         (present.windowed ? " windowed" : " full"));
    if (reset_result == GPU_OK)
        present_ = present;
    return reset_result;
}

void KC_RECORDING_GPU_DEVICE::desktop_size(int& width, int& height) const
{
    width = desktop_width;
    height = desktop_height;
}

void KC_RECORDING_GPU_DEVICE::display_modes(std::vector<KS_GPU_DISPLAY_MODE>& modes) const
{
    modes = {{640, 480, 60}, {1024, 768, 60}, {1024, 768, 75}, {768, 1024, 60}, {1920, 1080, 60}};
}

int KC_RECORDING_GPU_DEVICE::begin_scene()
{
    note("begin_scene");
    return begin_scene_result;
}

int KC_RECORDING_GPU_DEVICE::end_scene()
{
    note("end_scene");
    return GPU_OK;
}

int KC_RECORDING_GPU_DEVICE::present()
{
    note("present");
    return GPU_OK;
}

// The colour prints as eight hex digits, e.g. 0xFFFF0000 as ffff0000, and a depth of 1 as "1".
int KC_RECORDING_GPU_DEVICE::clear(unsigned flags, std::uint32_t argb, float depth, unsigned stencil)
{
    char text[96];
    std::snprintf(text, sizeof text, "clear %u %08x %g %u", flags, argb, static_cast<double>(depth), stencil);
    note(text);
    return clear_result;
}

void KC_RECORDING_GPU_DEVICE::set_blend_enable(bool on) { note(std::string("blend ") + (on ? "1" : "0")); }
void KC_RECORDING_GPU_DEVICE::set_dest_blend(GPU_DEST_BLEND blend)
{
    note(std::string("dest_blend ") + (blend == GPU_DEST_BLEND::ONE ? "one" : "inv_src_alpha"));
}
void KC_RECORDING_GPU_DEVICE::set_depth_enable(bool on) { note(std::string("depth ") + (on ? "1" : "0")); }
void KC_RECORDING_GPU_DEVICE::set_lighting(bool on) { note(std::string("lighting ") + (on ? "1" : "0")); }
void KC_RECORDING_GPU_DEVICE::set_normalize_normals(bool on) { note(std::string("normalize ") + (on ? "1" : "0")); }
void KC_RECORDING_GPU_DEVICE::set_specular_enable(bool on) { note(std::string("specular ") + (on ? "1" : "0")); }
void KC_RECORDING_GPU_DEVICE::set_cull_none() { note("cull none"); }
void KC_RECORDING_GPU_DEVICE::set_texture_modulate() { note("modulate"); }
void KC_RECORDING_GPU_DEVICE::set_filter(GPU_FILTER magnification, GPU_FILTER minification)
{
    note(std::string("filter ") + filter_name(magnification) + " " + filter_name(minification));
}
void KC_RECORDING_GPU_DEVICE::set_max_anisotropy(int value) { note("max_anisotropy " + std::to_string(value)); }
void KC_RECORDING_GPU_DEVICE::set_mip_filter_none() { note("mip_filter none"); }
void KC_RECORDING_GPU_DEVICE::set_address(GPU_ADDRESS u, GPU_ADDRESS v, GPU_ADDRESS w)
{
    note(std::string("address ") + address_name(u) + " " + address_name(v) + " " + address_name(w));
}
void KC_RECORDING_GPU_DEVICE::set_point_sprite(bool on) { note(std::string("point_sprite ") + (on ? "1" : "0")); }
void KC_RECORDING_GPU_DEVICE::set_point_scale(float min_size, float a, float b, float c, bool scale_enable)
{
    char text[96];
    std::snprintf(text, sizeof text, "point_scale %g %g %g %g %d", static_cast<double>(min_size),
                  static_cast<double>(a), static_cast<double>(b), static_cast<double>(c), scale_enable ? 1 : 0);
    note(text);
}
void KC_RECORDING_GPU_DEVICE::set_antialias(bool multisample, bool lines)
{
    note(std::string("antialias ") + (multisample ? "1 " : "0 ") + (lines ? "1" : "0"));
}
// Kept so each later draw records the texture it would sample.
void KC_RECORDING_GPU_DEVICE::set_texture(KC_GPU_TEXTURE* texture)
{
    texture_ = texture;
    note("texture " + texture_name(texture));
}
// A copy of the 16 floats is kept per matrix kind in matrices for tests to inspect; names is
// indexed by the same enum value.
void KC_RECORDING_GPU_DEVICE::set_transform(GPU_MATRIX which, const float* matrix)
{
    static const char* const names[] = {"world", "view", "projection"};
    std::memcpy(matrices[static_cast<int>(which)], matrix, sizeof(float) * 16);
    note(std::string("transform ") + names[static_cast<int>(which)]);
}

// A new buffer of a kind takes that kind's slot in buffers, while the earlier one stays alive in
// buffer_set_ until released. A negative size gets empty memory but keeps bytes negative, so every
// lock on it fails the range check.
KC_GPU_BUFFER* KC_RECORDING_GPU_DEVICE::create_buffer(GPU_BUFFER_KIND kind, int bytes)
{
    note(std::string("create_buffer ") + kind_name(kind) + " " + std::to_string(bytes));
    auto* b = new KC_RECORDED_BUFFER;
    b->kind = kind;
    b->bytes = bytes;
    b->memory.assign(static_cast<size_t>(std::max(bytes, 0)), 0);
    buffers[static_cast<int>(kind)] = b;
    buffer_set_.insert(b);
    ++live_buffers;
    return b;
}

// Null is ignored; a pointer not in buffer_set_ (never made here or already released) fails the
// test and changes nothing. Otherwise every place the device still points to the buffer is
// cleared, so later draws see no stream rather than freed memory.
void KC_RECORDING_GPU_DEVICE::release_buffer(KC_GPU_BUFFER* buffer)
{
    if (!buffer)
        return;
    if (buffer_set_.erase(buffer) == 0) {
        ADD_FAILURE() << "release of a buffer this device does not hold";
        return;
    }
    note(std::string("release_buffer ") + kind_name(buffer->kind));
    for (auto*& slot : buffers)
        if (slot == buffer)
            slot = nullptr;
    if (stream_ == buffer)
        stream_ = nullptr;
    if (index_buffer_ == buffer)
        index_buffer_ = nullptr;
    --live_buffers;
    delete static_cast<KC_RECORDED_BUFFER*>(buffer);
}

// The lock is noted before the checks, so refused locks still show in events. The range test
// compares offset with size minus bytes, which cannot overflow as offset plus bytes could; e.g. a
// 64-byte buffer accepts offset 32 with 32 bytes but refuses offset 33.
void* KC_RECORDING_GPU_DEVICE::lock_buffer(KC_GPU_BUFFER* buffer, int offset, int bytes, GPU_LOCK flags)
{
    auto* b = static_cast<KC_RECORDED_BUFFER*>(buffer);
    if (!b)
        return nullptr;
    note(std::string("lock ") + kind_name(b->kind) + " " + std::to_string(offset) + " " + std::to_string(bytes) +
         (flags == GPU_LOCK::DISCARD        ? " discard"
          : flags == GPU_LOCK::NO_OVERWRITE ? " no_overwrite"
                                            : ""));
    if (fail_buffer_locks[static_cast<int>(b->kind)] || b->locked || offset < 0 || bytes < 0 ||
        offset > b->bytes - bytes)
        return nullptr;
    b->locked = true;
    return b->memory.data() + offset;
}

// Unlocking a buffer that is not locked fails, which lets tests catch unbalanced unlocks.
int KC_RECORDING_GPU_DEVICE::unlock_buffer(KC_GPU_BUFFER* buffer)
{
    auto* b = static_cast<KC_RECORDED_BUFFER*>(buffer);
    if (!b)
        return GPU_FAILED;
    note(std::string("unlock ") + kind_name(b->kind));
    if (!b->locked)
        return GPU_FAILED;
    b->locked = false;
    return GPU_OK;
}

// The format picks the stride the draws use to cut vertices out of the stream.
void KC_RECORDING_GPU_DEVICE::set_vertex_format(GPU_VERTEX_FORMAT format)
{
    format_ = format;
    note(std::string("format ") + (format == GPU_VERTEX_FORMAT::POINT ? "point" : "vertex"));
}

void KC_RECORDING_GPU_DEVICE::set_stream(KC_GPU_BUFFER* buffer, int stride)
{
    stream_ = buffer;
    note(std::string("stream ") + (buffer ? kind_name(buffer->kind) : "null") + " " + std::to_string(stride));
}

void KC_RECORDING_GPU_DEVICE::set_index_buffer(KC_GPU_BUFFER* buffer)
{
    index_buffer_ = buffer;
    note(std::string("indices ") + (buffer ? kind_name(buffer->kind) : "null"));
}

// Copies the vertices the call would read from the current stream; a missing stream or a range
// past the buffer's end fails without recording. E.g. 2 triangles from vertex 3 read vertices 3 to
// 8, bytes 3*stride up to 9*stride.
int KC_RECORDING_GPU_DEVICE::draw(GPU_PRIMITIVE primitive, int start_vertex, int primitive_count)
{
    note(std::string("draw ") + primitive_name(primitive) + " start=" + std::to_string(start_vertex) +
         " primitives=" + std::to_string(primitive_count));
    auto* b = static_cast<KC_RECORDED_BUFFER*>(stream_);
    int stride = format_ == GPU_VERTEX_FORMAT::POINT ? GPU_POINT_STRIDE : GPU_VERTEX_STRIDE;
    int n = primitive_count * per_primitive(primitive);
    if (!b || start_vertex < 0 || n < 0 || (start_vertex + n) * stride > b->bytes)
        return GPU_FAILED;
    KS_RECORDED_DRAW d;
    d.primitive = primitive;
    d.format = format_;
    d.primitive_count = primitive_count;
    d.vertex_count = n;
    d.vertices.assign(b->memory.begin() + start_vertex * stride, b->memory.begin() + (start_vertex + n) * stride);
    d.texture = texture_;
    draws.push_back(std::move(d));
    return GPU_OK;
}

// The vertex copy runs from base_vertex to base_vertex + min_index + vertex_count, and n 16-bit
// indices are read from start_index at 2 bytes each; both ranges must lie inside their buffers or
// nothing is recorded.
int KC_RECORDING_GPU_DEVICE::draw_indexed(GPU_PRIMITIVE primitive, int base_vertex, int min_index, int vertex_count,
                                          int start_index, int primitive_count)
{
    note(std::string("draw_indexed ") + primitive_name(primitive) + " vertices=" + std::to_string(vertex_count) +
         " primitives=" + std::to_string(primitive_count));
    auto* b = static_cast<KC_RECORDED_BUFFER*>(stream_);
    auto* ib = static_cast<KC_RECORDED_BUFFER*>(index_buffer_);
    int stride = format_ == GPU_VERTEX_FORMAT::POINT ? GPU_POINT_STRIDE : GPU_VERTEX_STRIDE;
    int n = primitive_count * per_primitive(primitive);
    if (!b || !ib || base_vertex < 0 || min_index < 0 || vertex_count < 0 ||
        (base_vertex + min_index + vertex_count) * stride > b->bytes || start_index < 0 ||
        (start_index + n) * 2 > ib->bytes)
        return GPU_FAILED;
    KS_RECORDED_DRAW d;
    d.primitive = primitive;
    d.format = format_;
    d.indexed = true;
    d.primitive_count = primitive_count;
    d.vertex_count = vertex_count;
    d.vertices.assign(b->memory.begin() + base_vertex * stride,
                      b->memory.begin() + (base_vertex + min_index + vertex_count) * stride);
    // The indices are kept as raw 16-bit values, not resolved to vertices.
    d.indices.resize(static_cast<size_t>(n));
    std::memcpy(d.indices.data(), ib->memory.data() + start_index * 2, static_cast<size_t>(n) * 2);
    d.texture = texture_;
    draws.push_back(std::move(d));
    return GPU_OK;
}

// Noted even when refused; a refused texture (zero or negative size, or fail_texture_create set)
// is null and takes no serial. Pixels start at zero.
KC_GPU_TEXTURE* KC_RECORDING_GPU_DEVICE::create_texture(int width, int height, bool render_target)
{
    note("create_texture " + std::to_string(width) + "x" + std::to_string(height) + (render_target ? " target" : ""));
    if (fail_texture_create || width <= 0 || height <= 0)
        return nullptr;
    auto* t = new KC_RECORDED_TEXTURE;
    t->width = width;
    t->height = height;
    t->render_target = render_target;
    t->serial = ++texture_serial_;
    t->pixels.assign(static_cast<size_t>(width) * height, 0);
    texture_set_.insert(t);
    ++live_textures;
    return t;
}

// Same rules as release_buffer: unknown pointers fail the test, and the current texture and render
// target are cleared when they are this one.
void KC_RECORDING_GPU_DEVICE::release_texture(KC_GPU_TEXTURE* texture)
{
    if (!texture)
        return;
    if (texture_set_.erase(texture) == 0) {
        ADD_FAILURE() << "release of a texture this device does not hold";
        return;
    }
    note("release_texture " + texture_name(texture));
    if (texture_ == texture)
        texture_ = nullptr;
    if (target_ == texture)
        target_ = nullptr;
    --live_textures;
    delete static_cast<KC_RECORDED_TEXTURE*>(texture);
}

// Pitch is the row length in bytes, four per pixel, e.g. 400 for a 100-pixel-wide texture; the
// returned memory is the pixel words themselves, so writes show in pixels().
void* KC_RECORDING_GPU_DEVICE::lock_texture(KC_GPU_TEXTURE* texture, int& pitch)
{
    auto* t = static_cast<KC_RECORDED_TEXTURE*>(texture);
    note("lock_texture " + texture_name(texture));
    if (!t || fail_texture_lock || t->locked)
        return nullptr;
    t->locked = true;
    pitch = t->width * 4;
    return t->pixels.data();
}

int KC_RECORDING_GPU_DEVICE::unlock_texture(KC_GPU_TEXTURE* texture)
{
    auto* t = static_cast<KC_RECORDED_TEXTURE*>(texture);
    note("unlock_texture " + texture_name(texture));
    if (!t || !t->locked)
        return GPU_FAILED;
    t->locked = false;
    return GPU_OK;
}

// Null returns drawing to the back buffer; a texture not created as a render target is refused and
// the current target stays.
int KC_RECORDING_GPU_DEVICE::set_render_target(KC_GPU_TEXTURE* target)
{
    note("render_target " + texture_name(target));
    if (target && !target->render_target)
        return GPU_FAILED;
    target_ = target;
    return GPU_OK;
}

void KC_RECORDING_GPU_DEVICE::set_stencil_enable(bool on) { note(std::string("stencil ") + (on ? "1" : "0")); }
void KC_RECORDING_GPU_DEVICE::set_stencil_func(GPU_COMPARE func, unsigned reference)
{
    note("stencil_func " + std::to_string(static_cast<int>(func)) + " " + std::to_string(reference));
}
void KC_RECORDING_GPU_DEVICE::set_stencil_ops(GPU_STENCIL_OP pass, GPU_STENCIL_OP fail)
{
    note("stencil_ops " + std::to_string(static_cast<int>(pass)) + " " + std::to_string(static_cast<int>(fail)));
}
void KC_RECORDING_GPU_DEVICE::set_material(const KS_GPU_MATERIAL&) { note("material"); }
void KC_RECORDING_GPU_DEVICE::set_light(int index, const KS_GPU_LIGHT&) { note("light " + std::to_string(index)); }
void KC_RECORDING_GPU_DEVICE::enable_light(int index, bool on)
{
    note("enable_light " + std::to_string(index) + (on ? " 1" : " 0"));
}

// Reading back never succeeds, so callers take their failure path.
bool KC_RECORDING_GPU_DEVICE::read_pixels(int, int, int, int, std::uint32_t*) { return false; }

// The current render target's size, or, with none set, the back-buffer size from the last
// successful create or reset.
void KC_RECORDING_GPU_DEVICE::target_size(int& width, int& height) const
{
    if (target_) {
        width = target_->width;
        height = target_->height;
    } else {
        width = present_.back_buffer_width;
        height = present_.back_buffer_height;
    }
}

}  // namespace KIX
