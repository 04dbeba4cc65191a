// The renderer extras: camera switch, 3D world matrix, render targets,
// stencil mask, material and lights.
#include "engine/platform/render_extras.h"

#include <cstring>

namespace KIX {

// Stencil reference for the mask: begin_mask puts it back to 255, and each use_mask lowers it by
// two.
u8 g_mask_reference = 255;

namespace {

// With a 45-degree field of view, an eye at (h/2)/tan(22.5°) in front of the plane z = 0 sees
// exactly h units of height there, so a target's pixels map one to one.
constexpr float QUARTER_PI = 0.78539816f;
constexpr float TAN_EIGHTH_PI = 0.41421357f;

// The view the active camera or, without one, the screen camera gives.
const KS_MATRIX4& current_view(const KC_RENDERER& r)
{
    return r.camera_view != nullptr ? *r.camera_view : r.screen_view;
}

// Points the device back at the back buffer with the screen projection and the view of the active
// camera or, without one, of the screen.
void back_to_back_buffer(KC_RENDERER& r)
{
    KC_GPU_DEVICE* d = r.device;
    d->set_render_target(nullptr);
    d->set_transform(GPU_MATRIX::PROJECTION, r.screen_projection.m);
    d->set_transform(GPU_MATRIX::VIEW, current_view(r).m);
}

}  // namespace

// A width or height of 0 takes the renderer's real size. The renderer keeps no record of the
// returned camera.
KC_CAMERA* create_camera(KC_RENDERER& r, int width, int height)
{
    const int w = width != 0 ? width : r.real_width;
    const int h = height != 0 ? height : r.real_height;
    return new KC_CAMERA(r.device, static_cast<float>(w), static_cast<float>(h));
}

// Flushes first so that drawing already queued keeps the old view. A null camera goes back to
// screen_view.
void set_camera(KC_RENDERER& r, KC_CAMERA* camera)
{
    r.flush();
    r.camera = camera;
    r.camera_view = camera != nullptr ? &camera->view : nullptr;
    if (camera != nullptr)
        camera->device = r.device;
    if (r.device != nullptr)
        r.device->set_transform(GPU_MATRIX::VIEW, current_view(r).m);
}

void set_device_world(KC_RENDERER& r, const KS_MATRIX4* matrix)
{
    if (r.device != nullptr && matrix != nullptr)
        r.device->set_transform(GPU_MATRIX::WORLD, matrix->m);
}

// Multiplies onto the world matrix already in force, so calls add up: pivot translation with x
// negated, rotation (yaw from rotation.y, pitch from x, roll from z), translation with y negated,
// then scale.
void multiply_world(KC_RENDERER& r, const KS_TRANSFORM3* t)
{
    if (t == nullptr)
        return;
    KS_MATRIX4 m = matrix_multiply(r.world_matrix, matrix_translation(-t->pivot.x, t->pivot.y, t->pivot.z));
    m = matrix_multiply(m, matrix_rotation_yaw_pitch_roll(t->rotation.y, t->rotation.x, t->rotation.z));
    m = matrix_multiply(m, matrix_translation(t->pos.x, -t->pos.y, t->pos.z));
    m = matrix_multiply(m, matrix_scaling(t->scale.x, t->scale.y, t->scale.z));
    r.world_matrix = m;
    set_device_world(r, &r.world_matrix);
}

// Example: 800x600 gives aspect 1.333, an eye at (400, -300, about -724.3) and a look at (400,
// -300, 0), so the target's pixel grid fills the view.
KS_RENDER_TARGET* create_render_target(KC_RENDERER& r, int width, int height)
{
    auto* target = new KS_RENDER_TARGET();
    target->width = width;
    target->height = height;
    if (r.device != nullptr)
        target->texture = r.device->create_texture(width, height, true);
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    // An empty target still gets finite matrices.
    const float aspect = height != 0 ? w / h : 1.0f;
    target->projection = new KS_MATRIX4(matrix_perspective_fov_lh(QUARTER_PI, aspect, r.near_plane, r.far_plane));
    const KS_VECTOR3 eye(w / 2.0f, -h / 2.0f, -(h / 2.0f) / TAN_EIGHTH_PI);
    const KS_VECTOR3 at(w / 2.0f, -h / 2.0f, 0.0f);
    target->view = new KS_MATRIX4(matrix_look_at_lh(eye, at, KS_VECTOR3(0.0f, 1.0f, 0.0f)));
    target->id = r.target_counter;
    ++r.target_counter;
    // A counter that came round replaces the oldest record of that id rather
    // than leaking it.
    auto old = r.render_targets.find(static_cast<int>(target->id));
    if (old != r.render_targets.end())
        delete_render_target(r, old->second);
    r.render_targets[static_cast<int>(target->id)] = target;
    return target;
}

// Works only in frame_state 1 and then moves it to 2. It returns 1 on success, 0 when begin_scene
// fails and -1 on a bad state, a null target or device, or a failed clear. The batch transform
// starts at identity inside the target.
int begin_target(KC_RENDERER& r, KS_RENDER_TARGET* target)
{
    if (r.frame_state != 1 || target == nullptr || r.device == nullptr)
        return -1;
    KC_GPU_DEVICE* d = r.device;
    d->set_render_target(target->texture);
    d->set_transform(GPU_MATRIX::PROJECTION, target->projection->m);
    d->set_transform(GPU_MATRIX::VIEW, target->view->m);
    r.batch_transform.set_identity();
    // A target that cannot be drawn into gives the back buffer and its
    // matrices back, or the next frame would land in the target.
    if (d->begin_scene() != GPU_OK) {
        back_to_back_buffer(r);
        return 0;
    }
    if (d->clear(GPU_CLEAR_TARGET | GPU_CLEAR_DEPTH | GPU_CLEAR_STENCIL, 0u, 1.0f, 0) != GPU_OK) {
        back_to_back_buffer(r);
        d->end_scene();
        return -1;
    }
    r.frame_state = 2;
    return 1;
}

// Works only in frame_state 2. The flush comes before the switch so that queued batches still land
// in the target; afterwards the frame is back on the back buffer in state 1.
int end_target(KC_RENDERER& r)
{
    if (r.frame_state != 2)
        return -1;
    r.flush();
    back_to_back_buffer(r);
    r.device->end_scene();
    r.frame_state = 1;
    return 0;
}

// The map entry is removed only when it still points at this target, so a record that a reused id
// has replaced is left alone. The texture, both matrices and the record are then freed.
void delete_render_target(KC_RENDERER& r, KS_RENDER_TARGET* target)
{
    if (target == nullptr)
        return;
    auto it = r.render_targets.find(static_cast<int>(target->id));
    if (it != r.render_targets.end() && it->second == target)
        r.render_targets.erase(it);
    if (r.device != nullptr && target->texture != nullptr)
        r.device->release_texture(target->texture);
    delete target->view;
    delete target->projection;
    delete target;
}

// A null target gives a null texture and a zero size.
void render_target_texture(const KS_RENDER_TARGET* target, KS_TEXTURE& out)
{
    out.texture = target != nullptr ? target->texture : nullptr;
    out.size = target != nullptr ? KS_VECTOR2I(target->width, target->height) : KS_VECTOR2I();
}

// Clears the stencil to 0 and turns on writing: everything drawn until use_mask writes the
// reference 255 into the stencil.
void begin_mask(KC_RENDERER& r)
{
    KC_GPU_DEVICE* d = r.device;
    if (d == nullptr)
        return;
    d->clear(GPU_CLEAR_STENCIL, 0xffffffffu, 1.0f, 0);
    d->set_stencil_enable(true);
    g_mask_reference = 255;
    d->set_stencil_func(GPU_COMPARE::ALWAYS, g_mask_reference);
    d->set_stencil_ops(GPU_STENCIL_OP::REPLACE, GPU_STENCIL_OP::KEEP);
}

// Flushes so that the mask shapes are drawn under the writing state, then switches the test from
// ALWAYS to LESS against the lowered reference.
void use_mask(KC_RENDERER& r)
{
    r.flush();
    KC_GPU_DEVICE* d = r.device;
    if (d == nullptr)
        return;
    --g_mask_reference;
    d->set_stencil_func(GPU_COMPARE::LESS, g_mask_reference);
    --g_mask_reference;
    d->set_stencil_ops(GPU_STENCIL_OP::REPLACE, GPU_STENCIL_OP::REPLACE);
}

// The flush comes before the stencil is turned off, so that queued masked drawing is still tested.
void end_mask(KC_RENDERER& r)
{
    r.flush();
    if (r.device != nullptr)
        r.device->set_stencil_enable(false);
}

void set_material(KC_RENDERER& r, const KS_GPU_MATERIAL* material)
{
    if (r.device != nullptr && material != nullptr)
        r.device->set_material(*material);
}

void enable_light(KC_RENDERER& r, int index, bool on)
{
    if (r.device != nullptr)
        r.device->enable_light(index, on);
}

// Copies the light field by field into the device's form; the type is cast, so both enums number
// their types alike. It returns 1 whether or not a light was set.
int set_light(KC_RENDERER& r, int index, const KS_LIGHT* light)
{
    if (r.device == nullptr || light == nullptr)
        return 1;
    KS_GPU_LIGHT l;
    l.type = static_cast<GPU_LIGHT_TYPE>(light->type);
    std::memcpy(l.diffuse, light->diffuse, sizeof l.diffuse);
    std::memcpy(l.specular, light->specular, sizeof l.specular);
    std::memcpy(l.ambient, light->ambient, sizeof l.ambient);
    std::memcpy(l.position, light->position, sizeof l.position);
    std::memcpy(l.direction, light->direction, sizeof l.direction);
    l.range = light->range;
    l.falloff = light->falloff;
    l.attenuation0 = light->attenuation0;
    l.attenuation1 = light->attenuation1;
    l.attenuation2 = light->attenuation2;
    l.theta = light->theta;
    l.phi = light->phi;
    r.device->set_light(index, l);
    return 1;
}

void enable_lighting(KC_RENDERER& r, bool on)
{
    if (r.device != nullptr)
        r.device->set_lighting(on);
}

// Made once, for four vertices; later calls return that same buffer. Null without a device.
KC_GPU_BUFFER* create_quad_buffer(KC_RENDERER& r)
{
    if (r.device == nullptr)
        return nullptr;
    if (r.quad_buffer == nullptr) {
        r.quad_buffer = r.device->create_buffer(GPU_BUFFER_KIND::VERTEX, 4 * GPU_VERTEX_STRIDE);
    }
    return r.quad_buffer;
}

int load_vertex_shader(KC_RENDERER&) { return -1; }

}  // namespace KIX
