// KC_MESH: the textured quad (or small vertex mesh) through which controls,
// glyphs, sprites and field cells are drawn. A mesh holds its vertices and
// 16-bit indices, a texture it does not own, a render-state word, a pointer to
// a transform and a UV window inside its texture (an atlas picture, possibly
// stored turned a quarter turn). Drawing hands all of it to the renderer's
// batch, which transforms the vertices on the processor.
// Depends on the core value types, the renderer's state word, textures and
// batch. It loads no textures and never owns one.
#pragma once

#include "engine/core/transform.h"
#include "engine/core/types.h"
#include "engine/core/vector.h"
#include "engine/core/vertex.h"
#include "engine/platform/render_state.h"
#include "engine/platform/texture.h"

namespace KIX {

// Anchor codes: the point of the quad that sits at the transform's position
// and about which it turns and scales. The bitmap font aligns text with them.
enum : int
{
    ANCHOR_CENTER = 0,
    ANCHOR_TOP_LEFT = 1,
    ANCHOR_TOP_RIGHT = 2,
    ANCHOR_BOTTOM_LEFT = 3,
    ANCHOR_BOTTOM_RIGHT = 4,
    ANCHOR_TOP = 5,
    ANCHOR_BOTTOM = 6,
    ANCHOR_LEFT = 7,
    ANCHOR_RIGHT = 8,
};

// What a quad is built from: its texture, its size in pixels and the window
// of the texture it shows (u left/right, v top/bottom), turned or not.
struct KS_MESH_DESC
{
    KS_TEXTURE* texture = nullptr;
    float width = 0.0f, height = 0.0f;
    float top = 0.0f, right = 1.0f, left = 0.0f, bottom = 1.0f;
    bool rotated = false;
};

class KC_MESH
{
public:
    // The quad mesh used everywhere: default state word, the texture's size and
    // full window. Without a transform the mesh makes (and owns) its own.
    KC_MESH(KS_TEXTURE* texture, KS_TRANSFORM3* transform);
    // A quad with the default state but no texture and no transform yet.
    KC_MESH();
    // Its own quad; shares the other's transform unless the other owns it, in
    // which case the copy owns a copy.
    KC_MESH(const KC_MESH& other);
    KC_MESH& operator=(const KC_MESH&) = delete;
    // n white vertices owned by the mesh, on the caller's index array; state 0.
    KC_MESH(int n, KS_TEXTURE* texture, KS_TRANSFORM3* transform, u16* indices, int index_count);
    // The caller's arrays as they are; state 0.
    KC_MESH(KS_VERTEX* vertices, int n, KS_TEXTURE* texture, KS_TRANSFORM3* transform, u16* indices, int m);
    ~KC_MESH();

    // Texture and geometry.
    int assign_texture(KS_TEXTURE* texture, KS_TRANSFORM3* transform);
    // -1 (nothing changes) without a description or a texture; else 1.
    int build(const KS_MESH_DESC* desc, KS_TRANSFORM3* transform);
    int set_texture(KS_TEXTURE* texture);
    KS_TEXTURE* get_texture() const { return texture; }
    void set_size(int width, int height);
    void set_size_f(float width, float height);
    // Corners as fractions of the UV window; a turned picture is read turned.
    void set_uv_rect(float left, float top, float right, float bottom);
    // Cell `index` of a columns x rows grid over the UV window, row by row.
    void set_frame(int columns, int rows, int index, bool resize);
    // Repeats the texture over a larger quad (with wrapping addressing).
    void tile_texture();
    void tile_texture_in_window();
    void set_anchor(int code, float x, float y);
    void set_anchor_font(int code, float x, float y);

    // Colour.
    void set_color(u32 argb);
    void set_vertex_color(int index, u32 argb);
    u32 get_vertex_color(int index) const;
    void set_corner_colors(u32 c0, u32 c1, u32 c2, u32 c3);

    // Transform (the mesh's own or its owner's).
    void set_position(float x, float y, float z);
    void set_angle(float radians);
    // sy 0 means sy = sx.
    void set_scale(float sx, float sy, float sz);
    float get_scale_x() const;
    float get_scale_y() const;
    void set_transform(KS_TRANSFORM3* t);
    void attach_transform(KS_TRANSFORM3* t);
    KS_TRANSFORM3* get_transform() const { return transform; }
    void copy_transform(const KS_TRANSFORM3& t);

    // Further geometry and state helpers.
    bool is_empty() const { return array.n_vertices == 0; }
    void set_uv_pixels(int left, int top, int right, int bottom);
    void set_uv_window(float left, float top, float right, float bottom);
    // Absolute texture coordinates; `turned` writes them a quarter turn round.
    void set_uv_coords(float left, float top, float right, float bottom, bool turned = false);
    void inset_uv(float margin);
    void size_from_texture(float fx, float fy);
    float uv_width() const { return uv_max.x - uv_min.x; }
    void set_filter(int filter);
    void set_address(int mode);
    void reset_state();
    int auto_filter();

    // Drawing, inside a frame of the renderer.
    void draw();
    void draw_world();
    void draw_batch();
    void draw_at(float x, float y, float angle, float sx, float sy);
    void draw_glyph(float x, float y, float left, float top, float right, float bottom, int width, int height);
    void draw_quad(float x0, float y0, float u0, float v0, u32 c0, float x1, float y1, float u1, float v1, u32 c1,
                   float x2, float y2, float u2, float v2, u32 c2, float x3, float y3, float u3, float v3, u32 c3);
    void draw_immediate();

    // Width and height of a quad in its own space.
    float width() const;
    float height() const;

    KS_VERTEX_ARRAY array;
    KS_TEXTURE* texture = nullptr;
    KS_RENDER_STATE state;
    KS_TRANSFORM3* transform = nullptr;
    KS_VERTEX* quad = nullptr;
    bool owns_transform = false;
    KS_VECTOR2 uv_min{0.0f, 0.0f};
    KS_VECTOR2 uv_max{1.0f, 1.0f};
    bool rotated = false;
    int anchor = ANCHOR_CENTER;

    // The default word of a quad: blending, anisotropic filter, textured triangles.
    static constexpr u32 DEFAULT_STATE = STATE_MESH_DEFAULT;

private:
    void make_quad();
    bool has_quad() const { return array.vertices != nullptr && array.n_vertices >= 4; }
    void anchor_with_height(int code, float x, float y, float h);

    KS_VERTEX* owned_vertices_ = nullptr;  // the n-vertex form's storage
};

}  // namespace KIX
