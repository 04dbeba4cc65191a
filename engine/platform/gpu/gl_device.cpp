// The OpenGL device: context, frame, fixed-function states, matrices and the
// drawing of the dynamic buffers. Textures, targets, stencil and lights are in
// gl_device_objects.cpp.
#include "engine/platform/gpu/gl_device.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstring>

#include "engine/platform/gpu/gl_state.h"
#include "engine/platform/gpu/stream_ring.h"

namespace KIX {

namespace {

GLenum gl_primitive(GPU_PRIMITIVE primitive)
{
    switch (primitive) {
    case GPU_PRIMITIVE::POINT_LIST:
        return GL_POINTS;
    case GPU_PRIMITIVE::LINE_LIST:
        return GL_LINES;
    case GPU_PRIMITIVE::TRIANGLE_LIST:
        return GL_TRIANGLES;
    }
    return GL_TRIANGLES;
}

int vertices_per_primitive(GPU_PRIMITIVE primitive)
{
    switch (primitive) {
    case GPU_PRIMITIVE::POINT_LIST:
        return 1;
    case GPU_PRIMITIVE::LINE_LIST:
        return 2;
    case GPU_PRIMITIVE::TRIANGLE_LIST:
        return 3;
    }
    return 3;
}

GLint gl_filter(GPU_FILTER filter) { return filter == GPU_FILTER::POINT ? GL_NEAREST : GL_LINEAR; }

GLint gl_address(GPU_ADDRESS address) { return address == GPU_ADDRESS::WRAP ? GL_REPEAT : GL_CLAMP_TO_EDGE; }

bool has_extension(const char* name)
{
    GLint count = 0;
    glGetIntegerv(GL_NUM_EXTENSIONS, &count);
    for (GLint i = 0; i < count; ++i) {
        const char* ext = reinterpret_cast<const char*>(glGetStringi(GL_EXTENSIONS, static_cast<GLuint>(i)));
        if (ext && std::strcmp(ext, name) == 0)
            return true;
    }
    return false;
}

// Mesa's rasterisers on the processor (llvmpipe, softpipe and the older
// swrast) rather than a graphics card.
bool software_rasteriser()
{
    const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    if (!renderer)
        return false;
    for (const char* name : {"llvmpipe", "softpipe", "Software Rasterizer"})
        if (std::strstr(renderer, name))
            return true;
    return false;
}

}  // namespace

KC_GL_DEVICE::KC_GL_DEVICE() : state_(std::make_unique<STATE>()) {}

KC_GL_DEVICE::~KC_GL_DEVICE()
{
    while (!textures_.empty())
        release_texture(*textures_.begin());
    while (!buffers_.empty())
        release_buffer(*buffers_.begin());
    destroy();
}

void KC_GL_DEVICE::destroy()
{
    if (!context_)
        return;
    make_current();
    if (state_->sampler)
        glDeleteSamplers(1, &state_->sampler);
    if (state_->point_program)
        glDeleteProgram(state_->point_program);
    destroy_ring();
    if (state_->frame_fence)
        glDeleteSync(state_->frame_fence);
    SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    context_ = nullptr;
    state_ = std::make_unique<STATE>();
}

void KC_GL_DEVICE::override_desktop_size(int width, int height)
{
    override_width_ = width;
    override_height_ = height;
}

int KC_GL_DEVICE::create(void* window, const KS_GPU_PRESENT& present, GPU_DEVICE_TYPE, GPU_VERTEX_PROCESSING)
{
    if (!window)
        return GPU_FAILED;
    if (context_)
        destroy();
    window_ = window;
    auto* sdl_window = static_cast<SDL_Window*>(window);

    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 4);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 5);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
    SDL_GLContext context = SDL_GL_CreateContext(sdl_window);
    if (!context) {
        // Some drivers refuse the exact version; any compatibility context will do.
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
        context = SDL_GL_CreateContext(sdl_window);
    }
    if (!context)
        return GPU_FAILED;
    context_ = context;
    make_current();

    SDL_DisplayMode mode;
    if (SDL_GetDesktopDisplayMode(0, &mode) == 0) {
        desktop_width_ = mode.w;
        desktop_height_ = mode.h;
    }

    caps_ = KS_GPU_CAPS{};
    // A rasteriser on the processor takes its anisotropic sampling path for
    // any degree above one, and there it quadruples the cost of a frame (a
    // level frame on llvmpipe: 57 ms of processor time with linear
    // filtering, 227 ms anisotropic). The sprites are drawn near their own
    // size, where the two look alike, so such a device offers linear
    // filtering only, as one without the extension does.
    const bool anisotropic =
        has_extension("GL_EXT_texture_filter_anisotropic") || has_extension("GL_ARB_texture_filter_anisotropic");
    if (anisotropic && !software_rasteriser()) {
        GLfloat max_anisotropy = 1.0f;
        glGetFloatv(GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT, &max_anisotropy);
        caps_.anisotropic_magnification = caps_.anisotropic_minification = true;
        caps_.max_anisotropy = static_cast<int>(max_anisotropy);
    }

    // Depth in clip space runs 0..1 like the projections the renderer builds.
    glClipControl(GL_LOWER_LEFT, GL_ZERO_TO_ONE);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_CULL_FACE);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    float black[4] = {0, 0, 0, 1};
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, black);
    glLightModeli(GL_LIGHT_MODEL_COLOR_CONTROL, GL_SEPARATE_SPECULAR_COLOR);
    glColorMaterial(GL_FRONT_AND_BACK, GL_DIFFUSE);
    glEnable(GL_COLOR_MATERIAL);
    glGenSamplers(1, &state_->sampler);
    glBindSampler(0, state_->sampler);
    glSamplerParameteri(state_->sampler, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glSamplerParameteri(state_->sampler, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    set_texture_modulate();
    create_ring(STATE::kRingFirstSize);
    return reset(present);
}

// The point shader is built by the first draw of points: most runs draw
// none, and the driver keeps megabytes for a compiled program.
bool KC_GL_DEVICE::ensure_point_program()
{
    STATE& st = *state_;
    if (st.point_program || st.point_program_failed)
        return st.point_program != 0;
    st.point_program = gl_build_point_program();
    st.point_program_failed = st.point_program == 0;
    if (!st.point_program)
        return false;
    GLuint p = st.point_program;
    st.point_scale_location = glGetUniformLocation(p, "scale");
    st.point_min_location = glGetUniformLocation(p, "min_size");
    st.point_height_location = glGetUniformLocation(p, "viewport_height");
    st.point_textured_location = glGetUniformLocation(p, "textured");
    st.point_sprite_location = glGetUniformLocation(p, "sprite");
    glUseProgram(p);
    glUniform1i(glGetUniformLocation(p, "picture"), 0);
    glUseProgram(0);
    return true;
}

int KC_GL_DEVICE::reset(const KS_GPU_PRESENT& present)
{
    if (!context_ || !make_current())
        return GPU_FAILED;
    SDL_GL_SetSwapInterval(present.present_interval > 0 ? 1 : 0);
    // A reset puts the states back to the device's defaults, which the
    // renderer's idea of the states after a reset relies on.
    set_render_target(nullptr);
    set_texture(nullptr);
    set_filter(GPU_FILTER::POINT, GPU_FILTER::POINT);
    set_address(GPU_ADDRESS::WRAP, GPU_ADDRESS::WRAP, GPU_ADDRESS::WRAP);
    set_blend_enable(false);
    set_dest_blend(GPU_DEST_BLEND::INV_SRC_ALPHA);
    set_depth_enable(false);
    set_lighting(false);
    set_point_sprite(false);
    set_antialias(false, false);
    set_stencil_enable(false);
    update_viewport();
    return GPU_OK;
}

bool KC_GL_DEVICE::make_current()
{
    if (!context_)
        return false;
    if (SDL_GL_GetCurrentContext() == context_)
        return true;
    return SDL_GL_MakeCurrent(static_cast<SDL_Window*>(window_), static_cast<SDL_GLContext>(context_)) == 0;
}

void KC_GL_DEVICE::update_viewport()
{
    int width = 0, height = 0;
    if (state_->target) {
        width = state_->target->width;
        height = state_->target->height;
    } else {
        // The back buffer is the window's drawable, whatever the logical size:
        // a smaller picture is stretched over it as a presentation would.
        SDL_GL_GetDrawableSize(static_cast<SDL_Window*>(window_), &width, &height);
    }
    if (width != state_->target_width || height != state_->target_height) {
        state_->target_width = width;
        state_->target_height = height;
        state_->matrices_dirty = true;
    }
    glViewport(0, 0, width, height);
}

void KC_GL_DEVICE::desktop_size(int& width, int& height) const
{
    width = override_width_ > 0 ? override_width_ : desktop_width_;
    height = override_height_ > 0 ? override_height_ : desktop_height_;
}

void KC_GL_DEVICE::display_modes(std::vector<KS_GPU_DISPLAY_MODE>& modes) const
{
    modes.clear();
    int count = SDL_GetNumDisplayModes(0);
    for (int i = 0; i < count; ++i) {
        SDL_DisplayMode mode;
        if (SDL_GetDisplayMode(0, i, &mode) == 0 && SDL_BITSPERPIXEL(mode.format) >= 24)
            modes.push_back({mode.w, mode.h, mode.refresh_rate});
    }
}

int KC_GL_DEVICE::begin_scene()
{
    if (!make_current())
        return GPU_FAILED;
    // Once the frame presented last is drawn, nothing reads the ring any
    // more: the new frame writes it from the start. Frames then seldom cross
    // a section, and the driver sees one batch of work a frame (see
    // wait_for_frame) instead of one more at every crossing.
    if (wait_for_frame() && !state_->staged_after_frame)
        rewind_ring();
    update_viewport();
    return GPU_OK;
}

int KC_GL_DEVICE::present()
{
    if (!make_current())
        return GPU_FAILED;
    // Hand the frame to the driver: a swap on a window without a visible
    // surface (the offscreen video driver's) does nothing, and Mesa would
    // then pile every frame's draws into one batch that grows until it fills.
    glFlush();
    SDL_GL_SwapWindow(static_cast<SDL_Window*>(window_));
    // The next frame's drawing waits for this one (begin_scene); one left
    // over by a present without a scene is waited for here.
    wait_for_frame();
    state_->frame_fence = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    state_->staged_after_frame = false;
    return GPU_OK;
}

// Mesa's llvmpipe keeps a pool of scenes (binned draws waiting for its
// rasteriser threads) that grows whenever the loop gets ahead of them, and
// a finished scene keeps its command blocks and its references to textures
// until it is picked again. The pool picks the first idle scene, so scenes
// added in a busy moment kept released textures and old draws for good:
// with one frame of overlap the heap held 10 MB more after a level was
// left, among it the level's element atlas. Drawing a frame only once the
// last one is rasterised keeps the pool at the scenes of one frame, picked
// again frame after frame. The game's update still overlaps the
// rasteriser: the wait comes when drawing begins.
bool KC_GL_DEVICE::wait_for_frame()
{
    GLsync previous = state_->frame_fence;
    if (!previous)
        return false;
    const GLenum waited = glClientWaitSync(previous, GL_SYNC_FLUSH_COMMANDS_BIT, 1000000000ull);
    glDeleteSync(previous);
    state_->frame_fence = nullptr;
    return waited == GL_ALREADY_SIGNALED || waited == GL_CONDITION_SATISFIED;
}

void KC_GL_DEVICE::rewind_ring()
{
    STATE& st = *state_;
    for (GLsync& fence : st.ring_fences)
        if (fence) {
            glDeleteSync(fence);
            fence = nullptr;
        }
    st.ring_position = 0;
}

void KC_GL_DEVICE::finish()
{
    if (make_current())
        glFinish();
}

bool KC_GL_DEVICE::frame_pending() const { return state_->frame_fence != nullptr; }

int KC_GL_DEVICE::clear(unsigned flags, std::uint32_t argb, float depth, unsigned stencil)
{
    if (!make_current())
        return GPU_FAILED;
    float c[4];
    argb_to_floats(argb, c);
    GLbitfield mask = 0;
    if (flags & GPU_CLEAR_TARGET)
        mask |= GL_COLOR_BUFFER_BIT;
    if (flags & GPU_CLEAR_DEPTH)
        mask |= GL_DEPTH_BUFFER_BIT;
    if (flags & GPU_CLEAR_STENCIL)
        mask |= GL_STENCIL_BUFFER_BIT;
    glClearColor(c[0], c[1], c[2], c[3]);
    glClearDepth(std::clamp(depth, 0.0f, 1.0f));
    glClearStencil(static_cast<GLint>(stencil & 0xff));
    glClear(mask);
    return glGetError() == GL_NO_ERROR ? GPU_OK : GPU_FAILED;
}

void KC_GL_DEVICE::set_blend_enable(bool on) { on ? glEnable(GL_BLEND) : glDisable(GL_BLEND); }

void KC_GL_DEVICE::set_dest_blend(GPU_DEST_BLEND blend)
{
    glBlendFunc(GL_SRC_ALPHA, blend == GPU_DEST_BLEND::ONE ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
}

void KC_GL_DEVICE::set_depth_enable(bool on) { on ? glEnable(GL_DEPTH_TEST) : glDisable(GL_DEPTH_TEST); }

void KC_GL_DEVICE::set_lighting(bool on)
{
    on ? glEnable(GL_LIGHTING) : glDisable(GL_LIGHTING);
    state_->lighting = on;
    if (on)
        state_->lights_dirty = true;
}

void KC_GL_DEVICE::set_normalize_normals(bool on) { on ? glEnable(GL_NORMALIZE) : glDisable(GL_NORMALIZE); }

void KC_GL_DEVICE::set_specular_enable(bool on)
{
    state_->specular = on;
    apply_material();
}

void KC_GL_DEVICE::set_cull_none() { glDisable(GL_CULL_FACE); }

void KC_GL_DEVICE::set_texture_modulate()
{
    glActiveTexture(GL_TEXTURE0);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
}

void KC_GL_DEVICE::set_filter(GPU_FILTER magnification, GPU_FILTER minification)
{
    glSamplerParameteri(state_->sampler, GL_TEXTURE_MAG_FILTER, gl_filter(magnification));
    glSamplerParameteri(state_->sampler, GL_TEXTURE_MIN_FILTER, gl_filter(minification));
    bool anisotropic = magnification == GPU_FILTER::ANISOTROPIC || minification == GPU_FILTER::ANISOTROPIC;
    if (caps_.anisotropic_minification)
        glSamplerParameterf(state_->sampler, GL_TEXTURE_MAX_ANISOTROPY_EXT,
                            anisotropic ? static_cast<float>(caps_.max_anisotropy) : 1.0f);
}

void KC_GL_DEVICE::set_max_anisotropy(int) {}  // applied with the anisotropic filter

void KC_GL_DEVICE::set_address(GPU_ADDRESS u, GPU_ADDRESS v, GPU_ADDRESS w)
{
    glSamplerParameteri(state_->sampler, GL_TEXTURE_WRAP_S, gl_address(u));
    glSamplerParameteri(state_->sampler, GL_TEXTURE_WRAP_T, gl_address(v));
    glSamplerParameteri(state_->sampler, GL_TEXTURE_WRAP_R, gl_address(w));
}

void KC_GL_DEVICE::set_point_sprite(bool on)
{
    state_->point_sprite = on;
    on ? glEnable(GL_POINT_SPRITE) : glDisable(GL_POINT_SPRITE);
    glTexEnvi(GL_POINT_SPRITE, GL_COORD_REPLACE, on ? GL_TRUE : GL_FALSE);
}

void KC_GL_DEVICE::set_point_scale(float min_size, float a, float b, float c, bool scale_enable)
{
    state_->point_min = min_size;
    state_->point_a = a;
    state_->point_b = b;
    state_->point_c = c;
    state_->point_scale_enable = scale_enable;
}

void KC_GL_DEVICE::set_antialias(bool multisample, bool lines)
{
    multisample ? glEnable(GL_MULTISAMPLE) : glDisable(GL_MULTISAMPLE);
    lines ? glEnable(GL_LINE_SMOOTH) : glDisable(GL_LINE_SMOOTH);
}

void KC_GL_DEVICE::set_texture(KC_GPU_TEXTURE* texture)
{
    auto* gl_texture = static_cast<KC_GL_TEXTURE*>(texture);
    state_->texture = gl_texture;
    if (gl_texture) {
        glEnable(GL_TEXTURE_2D);
        glBindTexture(GL_TEXTURE_2D, gl_texture->name);
    } else {
        glDisable(GL_TEXTURE_2D);
        glBindTexture(GL_TEXTURE_2D, 0);
    }
}

void KC_GL_DEVICE::set_transform(GPU_MATRIX which, const float* matrix)
{
    float* slot = which == GPU_MATRIX::WORLD  ? state_->world
                  : which == GPU_MATRIX::VIEW ? state_->view
                                              : state_->projection;
    std::memcpy(slot, matrix, sizeof(float) * 16);
    state_->matrices_dirty = true;
    if (which == GPU_MATRIX::VIEW)
        state_->lights_dirty = true;
}

void KC_GL_DEVICE::apply_matrices()
{
    if (!state_->matrices_dirty)
        return;
    state_->matrices_dirty = false;
    // A row-vector matrix read in storage order is the column-major matrix of
    // the same mapping, so world then view becomes view x world here.
    glMatrixMode(GL_MODELVIEW);
    glLoadMatrixf(state_->view);
    glMultMatrixf(state_->world);
    // Pixel centres. The renderer's projections put pixel centres on integer
    // window coordinates and rely on the original device's fill rule to take
    // a quad's top and left edges, which then lie exactly on centres; GL puts
    // centres at half pixels and breaks such ties its own way.
    // - Targets: a target camera spreads W units over W pixels, so a logical
    //   pixel's edges already fall on GL's pixel edges; no shift at all keeps
    //   every edge off a centre and logical pixel (x, y) covers target pixel
    //   (x, y).
    // - The back buffer: the screen camera spreads W + 1 logical units over W
    //   pixels. Shifting half a pixel right and down and stretching by one
    //   pixel gives the same exact cover, and a 1:1 sprite samples texel
    //   centres.
    float offset[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    if (!state_->target && state_->target_width > 0 && state_->target_height > 0) {
        float w = static_cast<float>(state_->target_width);
        float h = static_cast<float>(state_->target_height);
        offset[0] = (w + 1.0f) / w;
        offset[5] = (h + 1.0f) / h;
        offset[12] = 1.0f / w;
        offset[13] = -1.0f / h;
    }
    glMatrixMode(GL_PROJECTION);
    glLoadMatrixf(offset);
    glMultMatrixf(state_->projection);
    glMatrixMode(GL_MODELVIEW);
}

KC_GPU_BUFFER* KC_GL_DEVICE::create_buffer(GPU_BUFFER_KIND kind, int bytes)
{
    if (bytes <= 0)
        return nullptr;
    auto* buffer = new KC_GL_BUFFER;
    buffer->kind = kind;
    buffer->bytes = bytes;
    buffer->memory.assign(static_cast<size_t>(bytes), 0);
    buffers_.insert(buffer);
    return buffer;
}

void KC_GL_DEVICE::release_buffer(KC_GPU_BUFFER* buffer)
{
    // Only what this device made and has not released yet is freed.
    if (buffers_.erase(buffer) == 0)
        return;
    if (stream_ == buffer)
        stream_ = nullptr;
    if (index_buffer_ == buffer)
        index_buffer_ = nullptr;
    delete static_cast<KC_GL_BUFFER*>(buffer);
}

void* KC_GL_DEVICE::lock_buffer(KC_GPU_BUFFER* buffer, int offset, int bytes, GPU_LOCK)
{
    auto* b = static_cast<KC_GL_BUFFER*>(buffer);
    if (!b || b->locked || offset < 0 || bytes < 0 || offset > b->bytes - bytes)
        return nullptr;
    b->locked = true;
    return b->memory.data() + offset;
}

int KC_GL_DEVICE::unlock_buffer(KC_GPU_BUFFER* buffer)
{
    auto* b = static_cast<KC_GL_BUFFER*>(buffer);
    if (!b || !b->locked)
        return GPU_FAILED;
    b->locked = false;
    return GPU_OK;
}

void KC_GL_DEVICE::set_stream(KC_GPU_BUFFER* buffer, int) { stream_ = buffer; }

void KC_GL_DEVICE::create_ring(size_t bytes)
{
    STATE& st = *state_;
    const GLbitfield flags = GL_MAP_WRITE_BIT | GL_MAP_PERSISTENT_BIT | GL_MAP_COHERENT_BIT;
    st.ring_size = bytes;
    st.ring_position = 0;
    glGenBuffers(1, &st.ring);
    glBindBuffer(GL_ARRAY_BUFFER, st.ring);
    glBufferStorage(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bytes), nullptr, flags);
    st.ring_memory =
        static_cast<std::uint8_t*>(glMapBufferRange(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), flags));
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    if (!st.ring_memory) {
        // Without persistent mapping the draws read client memory instead.
        glDeleteBuffers(1, &st.ring);
        st.ring = 0;
        glGetError();
    }
}

void KC_GL_DEVICE::destroy_ring()
{
    STATE& st = *state_;
    rewind_ring();
    if (st.ring) {
        glBindBuffer(GL_ARRAY_BUFFER, st.ring);
        glUnmapBuffer(GL_ARRAY_BUFFER);
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        glDeleteBuffers(1, &st.ring);
    }
    st.ring = 0;
    st.ring_memory = nullptr;
}

const std::uint8_t* KC_GL_DEVICE::stage(unsigned target, const std::uint8_t* data, size_t bytes)
{
    STATE& st = *state_;
    if (st.ring && bytes > st.ring_size / STATE::kRingSegments) {
        // A larger draw than the ring was made for: a larger ring. The old
        // buffer lives on in the driver until the draws reading it are done.
        const size_t grown = ring_size_for(st.ring_size, bytes, STATE::kRingSegments, STATE::kRingLargest);
        if (grown != st.ring_size) {
            destroy_ring();
            create_ring(grown);
        }
    }
    if (!st.ring || bytes == 0 || bytes > st.ring_size / STATE::kRingSegments) {
        glBindBuffer(target, 0);
        return data;
    }
    // Data goes into a persistently mapped ring, so the driver neither copies
    // it again nor allocates fresh memory per draw. Entering a section waits
    // until the draws that last read it are done.
    const KS_RING_PLACE place = ring_place(st.ring_position, bytes, st.ring_size, STATE::kRingSegments);
    if (place.closed >= 0) {
        st.ring_fences[place.closed] = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
        if (GLsync fence = st.ring_fences[place.entered]) {
            glClientWaitSync(fence, GL_SYNC_FLUSH_COMMANDS_BIT, 1000000000ull);
            glDeleteSync(fence);
            st.ring_fences[place.entered] = nullptr;
        }
    }
    size_t offset = place.offset;
    std::memcpy(st.ring_memory + offset, data, bytes);
    st.ring_position = place.next_position;
    st.staged_after_frame = true;
    glBindBuffer(target, st.ring);
    return reinterpret_cast<const std::uint8_t*>(offset);
}

bool KC_GL_DEVICE::bind_arrays(int base_vertex, int vertex_count)
{
    auto* b = static_cast<KC_GL_BUFFER*>(stream_);
    if (!b || b->locked || !make_current())
        return false;
    int stride = format_ == GPU_VERTEX_FORMAT::POINT ? GPU_POINT_STRIDE : GPU_VERTEX_STRIDE;
    // Never let a draw read past the end of the buffer.
    if (base_vertex < 0 || vertex_count < 0 || vertex_count > b->bytes / stride - base_vertex)
        return false;
    apply_matrices();
    if (state_->lights_dirty)
        apply_lights();
    const std::uint8_t* base = stage(GL_ARRAY_BUFFER, b->memory.data() + static_cast<size_t>(base_vertex) * stride,
                                     static_cast<size_t>(vertex_count) * stride);
    if (format_ == GPU_VERTEX_FORMAT::POINT) {
        glDisableClientState(GL_NORMAL_ARRAY);
        glDisableClientState(GL_TEXTURE_COORD_ARRAY);
        glVertexPointer(3, GL_FLOAT, stride, base);
        glColorPointer(GL_BGRA, GL_UNSIGNED_BYTE, stride, base + 16);
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 1, GL_FLOAT, GL_FALSE, stride, base + 12);
        ensure_point_program();  // without it the fixed pipeline draws plain points
        glUseProgram(state_->point_program);
        glUniform4f(state_->point_scale_location, state_->point_a, state_->point_b, state_->point_c,
                    state_->point_scale_enable ? 1.0f : 0.0f);
        glUniform1f(state_->point_min_location, state_->point_min);
        glUniform1f(state_->point_height_location, static_cast<float>(state_->target_height));
        glUniform1i(state_->point_textured_location, state_->texture ? 1 : 0);
        glUniform1i(state_->point_sprite_location, state_->point_sprite ? 1 : 0);
        glEnable(GL_PROGRAM_POINT_SIZE);
    } else {
        glUseProgram(0);
        glDisableVertexAttribArray(1);
        glDisable(GL_PROGRAM_POINT_SIZE);
        // Arrays the draw does not read still cost a fetch per vertex.
        if (state_->lighting) {
            glEnableClientState(GL_NORMAL_ARRAY);
            glNormalPointer(GL_FLOAT, stride, base + 12);
        } else {
            glDisableClientState(GL_NORMAL_ARRAY);
        }
        if (state_->texture) {
            glEnableClientState(GL_TEXTURE_COORD_ARRAY);
            glTexCoordPointer(2, GL_FLOAT, stride, base + 28);
        } else {
            glDisableClientState(GL_TEXTURE_COORD_ARRAY);
        }
        glVertexPointer(3, GL_FLOAT, stride, base);
        glColorPointer(GL_BGRA, GL_UNSIGNED_BYTE, stride, base + 24);
    }
    return true;
}

int KC_GL_DEVICE::draw(GPU_PRIMITIVE primitive, int start_vertex, int primitive_count)
{
    int count = primitive_count * vertices_per_primitive(primitive);
    if (primitive_count < 0 || start_vertex < 0 || !bind_arrays(0, start_vertex + count))
        return GPU_FAILED;
    if (count > 0)
        glDrawArrays(gl_primitive(primitive), start_vertex, count);
    return GPU_OK;
}

int KC_GL_DEVICE::draw_indexed(GPU_PRIMITIVE primitive, int base_vertex, int min_index, int vertex_count,
                               int start_index, int primitive_count)
{
    auto* indices = static_cast<KC_GL_BUFFER*>(index_buffer_);
    int count = primitive_count * vertices_per_primitive(primitive);
    if (!indices || indices->locked || primitive_count < 0 || start_index < 0 || min_index < 0 ||
        start_index + count > indices->bytes / 2)
        return GPU_FAILED;
    if (!bind_arrays(base_vertex, min_index + vertex_count))
        return GPU_FAILED;
    if (count == 0)
        return GPU_OK;
    const std::uint8_t* first =
        stage(GL_ELEMENT_ARRAY_BUFFER, indices->memory.data() + start_index * 2, static_cast<size_t>(count) * 2);
    glDrawRangeElements(gl_primitive(primitive), static_cast<GLuint>(min_index),
                        static_cast<GLuint>(min_index + std::max(vertex_count, 1) - 1), count, GL_UNSIGNED_SHORT,
                        first);
    return GPU_OK;
}

void KC_GL_DEVICE::target_size(int& width, int& height) const
{
    width = state_->target_width;
    height = state_->target_height;
}

bool KC_GL_DEVICE::read_pixels(int x, int y, int width, int height, std::uint32_t* out)
{
    if (!out || !make_current() || x < 0 || y < 0 || width <= 0 || height <= 0 || x + width > state_->target_width ||
        y + height > state_->target_height)
        return false;
    glFinish();
    std::vector<std::uint32_t> rows(static_cast<size_t>(width) * height);
    // The back buffer's rows run bottom-up; targets are drawn top-down.
    bool bottom_up = state_->target == nullptr;
    int gl_y = bottom_up ? state_->target_height - y - height : y;
    if (bottom_up)
        glReadBuffer(GL_BACK);
    glReadPixels(x, gl_y, width, height, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, rows.data());
    if (glGetError() != GL_NO_ERROR)
        return false;
    for (int r = 0; r < height; ++r) {
        int source = bottom_up ? height - 1 - r : r;
        std::memcpy(out + static_cast<size_t>(r) * width, rows.data() + static_cast<size_t>(source) * width,
                    sizeof(std::uint32_t) * width);
    }
    return true;
}

}  // namespace KIX
