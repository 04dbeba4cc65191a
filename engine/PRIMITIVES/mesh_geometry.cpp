// KC_MESH geometry: quad size, texture windows (turned atlas pictures
// included), grid cells, tiling, anchors, colours, transform setters and the
// state-word helpers. Nothing here draws.
//
// Every operation that reads the quad's corners first checks that the mesh
// has four vertices, and every division by a texture size, window size or
// grid count is skipped when the divisor is zero, so a mesh without a
// texture or with an empty window never produces infinities.
#include "engine/PRIMITIVES/mesh.h"

#include "engine/core/held_int.h"

namespace KIX {

namespace {

bool texture_has_size(const KS_TEXTURE* t) { return t != nullptr && t->size.x > 0 && t->size.y > 0; }

}  // namespace

float KC_MESH::width() const
{
    if (!has_quad())
        return 0.0f;
    return array.vertices[1].position.x - array.vertices[0].position.x;
}

float KC_MESH::height() const
{
    if (!has_quad())
        return 0.0f;
    return array.vertices[2].position.y - array.vertices[0].position.y;
}

void KC_MESH::set_size(int w, int h) { set_size_f(static_cast<float>(w), static_cast<float>(h)); }

void KC_MESH::set_size_f(float w, float h)
{
    if (!has_quad())
        return;
    KS_VERTEX* v = array.vertices;
    v[1].position.x = v[2].position.x = v[0].position.x + w;
    v[2].position.y = v[3].position.y = v[0].position.y + h;
}

void KC_MESH::set_uv_rect(float left, float top, float right, float bottom)
{
    if (!has_quad())
        return;
    KS_VERTEX* v = array.vertices;
    const float du = uv_max.x - uv_min.x;
    const float dv = uv_max.y - uv_min.y;
    const float u0 = uv_min.x, v0 = uv_min.y;
    if (!rotated) {
        v[0].set_uv(u0 + left * du, v0 + top * dv);
        v[1].set_uv(u0 + right * du, v0 + top * dv);
        v[2].set_uv(u0 + right * du, v0 + bottom * dv);
        v[3].set_uv(u0 + left * du, v0 + bottom * dv);
    } else {
        // The picture lies turned a quarter turn in its window: the image's x runs
        // up the window's v axis and its y along the window's u axis.
        v[0].set_uv(u0 + top * du, v0 + (1.0f - left) * dv);
        v[1].set_uv(u0 + top * du, v0 + (1.0f - right) * dv);
        v[2].set_uv(u0 + bottom * du, v0 + (1.0f - right) * dv);
        v[3].set_uv(u0 + bottom * du, v0 + (1.0f - left) * dv);
    }
}

void KC_MESH::set_frame(int columns, int rows, int index, bool resize)
{
    if (columns <= 0 || rows <= 0)
        return;
    const int c = index % columns;
    const int r = index / columns;
    const float fc = 1.0f / static_cast<float>(columns);
    const float fr = 1.0f / static_cast<float>(rows);
    set_uv_rect(static_cast<float>(c) * fc, static_cast<float>(r) * fr, static_cast<float>(c + 1) * fc,
                static_cast<float>(r + 1) * fr);
    if (resize) {
        set_size(static_cast<int>(width() / static_cast<float>(columns)),
                 static_cast<int>(height() / static_cast<float>(rows)));
    }
}

void KC_MESH::tile_texture()
{
    if (!texture_has_size(texture))
        return;
    // A quad sized at the int range's end is 2^31 wide as a float, one past
    // what an int holds.
    const int w = held_int(width());
    const int h = held_int(height());
    set_uv_rect(0.0f, 0.0f, static_cast<float>(w) / static_cast<float>(texture->size.x),
                static_cast<float>(h) / static_cast<float>(texture->size.y));
}

void KC_MESH::tile_texture_in_window()
{
    if (!texture_has_size(texture))
        return;
    const float ww = (uv_max.x - uv_min.x) * static_cast<float>(texture->size.x);
    const float wh = (uv_max.y - uv_min.y) * static_cast<float>(texture->size.y);
    if (ww == 0.0f || wh == 0.0f)
        return;
    set_uv_rect(0.0f, 0.0f, width() / ww, height() / wh);
}

void KC_MESH::anchor_with_height(int code, float x, float y, float h)
{
    anchor = code;
    if (code < ANCHOR_CENTER || code > ANCHOR_RIGHT || transform == nullptr || !has_quad())
        return;
    const float w = width();
    // Horizontal and vertical share of the quad per anchor code.
    static const float kx[9] = {0.5f, 0.0f, 1.0f, 0.0f, 1.0f, 0.5f, 0.5f, 0.0f, 1.0f};
    static const float ky[9] = {0.5f, 0.0f, 0.0f, 1.0f, 1.0f, 0.0f, 1.0f, 0.5f, 0.5f};
    transform->pivot.x = x + w * kx[code];
    transform->pivot.y = y + h * ky[code];
}

void KC_MESH::set_anchor(int code, float x, float y)
{
    const float h = has_quad() ? array.vertices[3].position.y - array.vertices[0].position.y : 0.0f;
    anchor_with_height(code, x, y, h);
}

void KC_MESH::set_anchor_font(int code, float x, float y) { anchor_with_height(code, x, y, height()); }

void KC_MESH::set_color(u32 argb) { array.set_color(argb); }

void KC_MESH::set_vertex_color(int index, u32 argb)
{
    if (KS_VERTEX* v = array.vertex(index))
        v->set_color(argb);
}

u32 KC_MESH::get_vertex_color(int index) const
{
    const KS_VERTEX* v = array.vertex(index);
    return v != nullptr ? v->color.value : 0u;
}

void KC_MESH::set_corner_colors(u32 c0, u32 c1, u32 c2, u32 c3)
{
    set_vertex_color(0, c0);
    set_vertex_color(1, c1);
    set_vertex_color(2, c2);
    set_vertex_color(3, c3);
}

void KC_MESH::set_position(float x, float y, float z)
{
    if (transform != nullptr)
        transform->set_position(x, y, z);
}

void KC_MESH::set_angle(float radians)
{
    if (transform != nullptr)
        transform->rotation.z = radians;
}

void KC_MESH::set_scale(float sx, float sy, float sz)
{
    if (transform == nullptr)
        return;
    transform->set_scale(sx, sy == 0.0f ? sx : sy, sz);
}

float KC_MESH::get_scale_x() const { return transform != nullptr ? transform->scale.x : 1.0f; }

float KC_MESH::get_scale_y() const { return transform != nullptr ? transform->scale.y : 1.0f; }

// A transform the mesh made is freed when another replaces it; handing the
// mesh its own transform back keeps it owned.
void KC_MESH::set_transform(KS_TRANSFORM3* t)
{
    if (t == nullptr || t == transform)
        return;
    if (owns_transform)
        delete transform;
    owns_transform = false;
    transform = t;
}

void KC_MESH::attach_transform(KS_TRANSFORM3* t) { set_transform(t); }

void KC_MESH::copy_transform(const KS_TRANSFORM3& t)
{
    if (transform == nullptr) {
        transform = new KS_TRANSFORM3();
        owns_transform = true;
    }
    const KS_TRANSFORM3* parent = transform->parent;
    *transform = t;
    transform->parent = parent;
}

void KC_MESH::set_uv_pixels(int left, int top, int right, int bottom)
{
    if (!texture_has_size(texture))
        return;
    const float tw = static_cast<float>(texture->size.x);
    const float th = static_cast<float>(texture->size.y);
    set_uv_rect(static_cast<float>(left) / tw, static_cast<float>(top) / th, static_cast<float>(right) / tw,
                static_cast<float>(bottom) / th);
}

void KC_MESH::set_uv_window(float left, float top, float right, float bottom)
{
    uv_min.set(left, top);
    uv_max.set(right, bottom);
}

void KC_MESH::set_uv_coords(float left, float top, float right, float bottom, bool turned)
{
    if (!has_quad())
        return;
    KS_VERTEX* v = array.vertices;
    if (!turned) {
        v[0].set_uv(left, top);
        v[1].set_uv(right, top);
        v[2].set_uv(right, bottom);
        v[3].set_uv(left, bottom);
    } else {
        v[0].set_uv(left, bottom);
        v[1].set_uv(left, top);
        v[2].set_uv(right, top);
        v[3].set_uv(right, bottom);
    }
}

void KC_MESH::inset_uv(float margin)
{
    if (!has_quad())
        return;
    const float m = margin == 0.0f ? 0.01f : margin;
    static const float sx[4] = {1.0f, -1.0f, -1.0f, 1.0f};
    static const float sy[4] = {1.0f, 1.0f, -1.0f, -1.0f};
    for (int i = 0; i < 4; ++i) {
        array.vertices[i].u += sx[i] * m;
        array.vertices[i].v += sy[i] * m;
    }
}

void KC_MESH::size_from_texture(float fx, float fy)
{
    if (texture == nullptr)
        return;
    set_size_f((uv_max.x - uv_min.x) * static_cast<float>(texture->size.x) * fx,
               (uv_max.y - uv_min.y) * static_cast<float>(texture->size.y) * fy);
}

void KC_MESH::set_filter(int filter) { state.set_filter(filter); }

void KC_MESH::set_address(int mode) { state.set_address(mode & 3); }

void KC_MESH::reset_state() { state.value = (state.value & ~(STATE_FILTER | STATE_PRIMITIVE)) | DEFAULT_STATE; }

int KC_MESH::auto_filter()
{
    const KS_TRANSFORM3 w = transform != nullptr ? transform->world() : KS_TRANSFORM3();
    if (w.rotation.z == 0.0f && w.scale.x == 1.0f && w.scale.y == 1.0f) {
        set_filter(0);
        return 0;
    }
    set_filter(3);
    return 1;
}

}  // namespace KIX
