// The renderer's device and frame: creation with fallbacks, modes, reset,
// the screen camera and letterbox, begin/end of frame and the clears.
#include "engine/platform/renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/gpu/gl_device.h"
#include "engine/platform/heap.h"

namespace KIX {

KC_RENDERER* g_renderer = nullptr;

namespace {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kTanHalfFov = 0.41421357f;  // tan(22.5 degrees)

}  // namespace

KC_RENDERER::KC_RENDERER()
{
    present = KS_GPU_PRESENT{};
    g_renderer = this;
}

KC_RENDERER::~KC_RENDERER()
{
    // The device goes with the renderer here, so everything made on it is
    // given back first: its context must not outlive the window it was made
    // on, and nothing of it may leak when a test makes many renderers.
    release_device_buffers();
    for (auto& [id, target] : render_targets) {
        delete target->view;
        delete target->projection;
        delete target;
    }
    render_targets.clear();
    for (auto& [gpu, record] : texture_registry) {
        if (device)
            device->release_texture(gpu);
        delete record;
    }
    texture_registry.clear();
    for (KS_TEXTURE* record : orphans)
        delete record;
    device_owner.reset();
    if (g_renderer == this)
        g_renderer = nullptr;
}

void KC_RENDERER::use_device(std::unique_ptr<KC_GPU_DEVICE> new_device)
{
    // What was made on a previous device goes back to it before it goes.
    if (device)
        release_all();
    device_owner = std::move(new_device);
    device = device_owner.get();
    device_made = false;
}

int KC_RENDERER::init(void* window_handle, float near_distance, float far_distance)
{
    window = window_handle;
    near_plane = near_distance;
    far_plane = far_distance;
    if (!device)
        use_device(std::make_unique<KC_GL_DEVICE>());
    present.windowed = true;
    present.depth_stencil = true;
    present.back_buffer_opaque = false;
    present.back_buffer_width = 0;
    present.back_buffer_height = 0;
    present.present_interval = 1;
    set_mode(1024, 768, false, false);
    if (!device_made)
        return -1;
    default_texture = create_texture(16, 16);
    if (!default_texture)
        return -1;
    // Transparent black: a picture that failed to load shows nothing.
    std::vector<u32> clear_pixels(16 * 16, 0u);
    upload_pixels(default_texture, clear_pixels.data());
    use_screen_matrices();
    device->set_cull_none();
    return 1;
}

int KC_RENDERER::set_mode(int width, int height, bool full, bool keep)
{
    // The logical size is compared too: a desktop-sized back buffer would
    // otherwise swallow a change of the logical size to the desktop's size.
    if (width == present.back_buffer_width && height == present.back_buffer_height && width == logical_width &&
        height == logical_height && present.windowed == !full && keep_desktop == keep)
        return 0;
    full_screen = full;
    keep_desktop = keep;
    present.windowed = !full;
    present.back_buffer_width = width;
    present.back_buffer_height = height;
    logical_width = width;
    logical_height = height;
    if (full) {
        if (keep) {
            int desktop_width = 0, desktop_height = 0;
            if (device)
                device->desktop_size(desktop_width, desktop_height);
            real_width = present.back_buffer_width = desktop_width;
            real_height = present.back_buffer_height = desktop_height;
        }
        present.back_buffer_opaque = true;
    } else {
        real_width = width;
        real_height = height;
        present.back_buffer_opaque = false;
    }
    return reset();
}

void KC_RENDERER::release_device_buffers()
{
    if (!device)
        return;
    // Each pointer is cleared as it goes, so a retry after a failed reset
    // never releases it twice.
    device->release_buffer(vertex_buffer);
    vertex_buffer = nullptr;
    device->release_buffer(index_buffer);
    index_buffer = nullptr;
    device->release_buffer(point_buffer);
    point_buffer = nullptr;
    device->release_buffer(quad_buffer);
    quad_buffer = nullptr;
    for (auto& [id, target] : render_targets) {
        device->release_texture(target->texture);
        target->texture = nullptr;
    }
}

int KC_RENDERER::reset()
{
    if (!device)
        return 0;
    // The quad buffer is made on request only; whoever asked for it keeps it
    // across resets, a failed one included.
    if (quad_buffer)
        remake_quad = true;
    release_device_buffers();
    if (device_made) {
        int result = device->reset(present);
        if (result != GPU_OK) {
            reset_pending = true;
            return result;
        }
    } else if (!create_device()) {
        return 0;
    }
    reset_pending = false;

    vertex_buffer = device->create_buffer(GPU_BUFFER_KIND::VERTEX, vertex_capacity * GPU_VERTEX_STRIDE);
    vertex_count = 0;
    index_buffer = device->create_buffer(GPU_BUFFER_KIND::INDEX16, vertex_capacity * 6 - 12);
    index_count = 0;
    point_buffer = device->create_buffer(GPU_BUFFER_KIND::POINT, point_capacity * GPU_POINT_STRIDE);
    point_position = 0;
    if (remake_quad) {
        quad_buffer = device->create_buffer(GPU_BUFFER_KIND::VERTEX, 4 * GPU_VERTEX_STRIDE);
        remake_quad = false;
    }

    // Walk the targets that exist rather than the ids 0 .. count - 1, which
    // stop matching once a target has been deleted.
    for (auto& [id, target] : render_targets)
        target->texture = device->create_texture(target->width, target->height, true);

    current_state = KS_RENDER_STATE(STATE_AFTER_RESET);
    current_texture = nullptr;
    device->set_depth_enable(false);
    device->set_lighting(false);
    device->set_blend_enable(true);
    device->set_dest_blend(GPU_DEST_BLEND::INV_SRC_ALPHA);
    device->set_texture_modulate();
    device->set_texture(nullptr);
    device->set_render_target(nullptr);

    update_letterbox();
    return setup_screen_camera();
}

bool KC_RENDERER::create_device()
{
    struct ATTEMPT
    {
        GPU_DEVICE_TYPE type;
        GPU_VERTEX_PROCESSING processing;
    };
    // Hardware first, then ever more forgiving combinations.
    static const ATTEMPT attempts[] = {
        {GPU_DEVICE_TYPE::HARDWARE, GPU_VERTEX_PROCESSING::HARDWARE},
        {GPU_DEVICE_TYPE::HARDWARE, GPU_VERTEX_PROCESSING::HARDWARE},
        {GPU_DEVICE_TYPE::REFERENCE, GPU_VERTEX_PROCESSING::HARDWARE},
        {GPU_DEVICE_TYPE::HARDWARE, GPU_VERTEX_PROCESSING::MIXED},
        {GPU_DEVICE_TYPE::REFERENCE, GPU_VERTEX_PROCESSING::MIXED},
        {GPU_DEVICE_TYPE::HARDWARE, GPU_VERTEX_PROCESSING::SOFTWARE},
        {GPU_DEVICE_TYPE::REFERENCE, GPU_VERTEX_PROCESSING::SOFTWARE},
    };
    for (const ATTEMPT& attempt : attempts) {
        if (device->create(window, present, attempt.type, attempt.processing) != GPU_OK)
            continue;
        device_made = true;
        device_type = attempt.type;
        vertex_processing = attempt.processing;
        caps = device->caps();
        device->set_max_anisotropy(caps.max_anisotropy);
        device->set_mip_filter_none();
        device->set_point_scale(1.0f, 0.0f, 0.0f, 1.0f, false);
        device->set_texture_modulate();
        return true;
    }
    return false;
}

void KC_RENDERER::update_letterbox()
{
    letterbox.set_identity();
    if (!keep_desktop || (logical_width == real_width && logical_height == real_height))
        return;
    if (logical_width <= 0 || logical_height <= 0)
        return;
    float e = static_cast<float>(real_width) / static_cast<float>(logical_width);
    float f = static_cast<float>(real_height) / static_cast<float>(logical_height);
    if (e > f)
        letterbox = matrix_scaling(f / e, 1.0f, 1.0f);
    else if (e < f)
        letterbox = matrix_scaling(1.0f, e / f, 1.0f);
}

int KC_RENDERER::setup_screen_camera()
{
    float w = static_cast<float>(logical_width);
    float h = static_cast<float>(logical_height);
    screen_world = matrix_rotation_yaw_pitch_roll(kPi, 0.0f, kPi);
    world_matrix = screen_world;
    float d = 0.5f * (h + 1.0f) / kTanHalfFov;
    KS_VECTOR3 eye(0.5f * (w + 1.0f), -0.5f * (h + 1.0f), -d);
    KS_VECTOR3 at(0.5f * (w + 1.0f), -0.5f * (h + 1.0f), 0.0f);
    screen_view = matrix_look_at_lh(eye, at, KS_VECTOR3(0.0f, 1.0f, 0.0f));
    if (far_plane == 0.0f)
        far_plane = 5.0f * d;
    screen_projection =
        matrix_multiply(matrix_perspective_fov_lh(kPi / 4.0f, (w + 1.0f) / (h + 1.0f), 0.1f, far_plane), letterbox);
    device->set_transform(GPU_MATRIX::WORLD, screen_world.m);
    device->set_transform(GPU_MATRIX::VIEW, screen_view.m);
    device->set_transform(GPU_MATRIX::PROJECTION, screen_projection.m);
    batch_transform.set_identity();
    return 0;
}

int KC_RENDERER::begin_frame()
{
    if (frame_state != 1 || !device || !device_made)
        return -1;
    int level = device->test_cooperative_level();
    if (level == GPU_DEVICE_LOST)
        return -1;
    if (level == GPU_DEVICE_NOT_RESET || reset_pending) {
        reset();
        return RENDER_DEVICE_RESET;
    }
    if (device->begin_scene() != GPU_OK)
        return 0;
    if (clear() != 0)
        return -1;
    frame_state = 0;
    batch_calls = draw_calls = state_changes = 0;
    return 1;
}

int KC_RENDERER::end_frame()
{
    if (frame_state != 0)
        return -1;
    if (vertex_count > 0)
        flush();
    device->end_scene();
    device->present();
    ++frames_presented;
    frame_state = 1;
    if (give_back_countdown > 0 && --give_back_countdown == 0) {
        std::vector<u32>().swap(decode_buffer);
        heap_give_back();
    }
    return 0;
}

// A driver that draws in batches of its own (Mesa's llvmpipe) lets go of
// the textures a finished batch drew only when it begins another batch in
// its place. One small transparent triangle, finished at once, makes it so
// (one of no area is dropped before a batch begins); the next frame clears
// the corner of the back buffer it touched.
void KC_RENDERER::let_go_of_released_textures()
{
    if (frame_state != 1 || !device || !device_made || device->begin_scene() != GPU_OK)
        return;
    KS_VERTEX v[3];
    v[0].set_position(0.0f, 0.0f, 1.0f);
    v[1].set_position(4.0f, 0.0f, 1.0f);
    v[2].set_position(0.0f, 4.0f, 1.0f);
    for (KS_VERTEX& vertex : v)
        vertex.color = KS_COLOR(0u);
    static const u16 indices[3] = {0, 1, 2};
    const KS_RENDER_STATE state(STATE_SCREEN | STATE_BLEND | STATE_TEXTURED |
                                (PRIMITIVE_TRIANGLES << STATE_PRIMITIVE_SHIFT));
    batch_transform.set_identity();
    batch(v, default_texture, &state, 3, indices, 3);
    flush();
    device->end_scene();
    device->finish();
}

void KC_RENDERER::give_back_memory_after(int frames) { give_back_countdown = std::max(1, frames); }

int KC_RENDERER::clear()
{
    if (!device)
        return GPU_FAILED;
    return device->clear(GPU_CLEAR_TARGET | GPU_CLEAR_DEPTH, clear_color.value, 1.0f, 0);
}

int KC_RENDERER::clear_buffers(int target_flags, bool stencil, bool depth)
{
    if (!device)
        return -1;
    unsigned flags = static_cast<unsigned>(target_flags);
    if (stencil)
        flags |= GPU_CLEAR_STENCIL;
    if (depth)
        flags |= GPU_CLEAR_DEPTH;
    return device->clear(flags, clear_color.value, 1.0f, 0) == GPU_OK ? 1 : -1;
}

int KC_RENDERER::clear_stencil()
{
    if (!device)
        return -1;
    return device->clear(GPU_CLEAR_STENCIL, clear_color.value, 1.0f, 0) == GPU_OK ? 1 : -1;
}

int KC_RENDERER::clear_depth()
{
    if (!device)
        return -1;
    // The depth range ends at 1; a larger clear value means "farthest".
    return device->clear(GPU_CLEAR_DEPTH, 0, 10.0f, 0) == GPU_OK ? 1 : -1;
}

void KC_RENDERER::get_display_modes(std::vector<KS_VECTOR2I>& modes)
{
    modes.clear();
    if (!device)
        return;
    std::vector<KS_GPU_DISPLAY_MODE> all;
    device->display_modes(all);
    for (const KS_GPU_DISPLAY_MODE& mode : all)
        if (mode.width >= mode.height && mode.refresh_rate == 60)
            modes.emplace_back(mode.width, mode.height);
}

int KC_RENDERER::release_all()
{
    flush();
    // Every texture still registered goes with the device. Their records stay
    // valid for their holders (the repository keeps its own), emptied so that
    // nothing reaches the old device through them, and are deleted with the
    // renderer.
    for (auto& [gpu, record] : texture_registry) {
        if (device)
            device->release_texture(gpu);
        record->texture = nullptr;
        if (record != default_texture)
            orphans.push_back(record);
    }
    texture_registry.clear();
    delete default_texture;
    default_texture = nullptr;
    current_texture = nullptr;
    release_device_buffers();
    device_owner.reset();
    device = nullptr;
    device_made = false;
    return 1;
}

bool KC_RENDERER::read_pixels(int x, int y, int width, int height, u32* out)
{
    if (!device)
        return false;
    flush();
    return device->read_pixels(x, y, width, height, out);
}

}  // namespace KIX
