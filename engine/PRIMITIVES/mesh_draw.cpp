// KC_MESH drawing: a matrix build and one append to the renderer's batch.
// A mesh without vertices, or drawn before the renderer exists, draws nothing.
#include "engine/PRIMITIVES/mesh.h"
#include "engine/platform/renderer.h"

namespace KIX {

// Sets the renderer's world transform from the mesh's transform pointer, then appends the vertices
// through draw_batch. A mesh without a transform leaves in place whatever world transform the
// renderer was last given.
void KC_MESH::draw()
{
    if (g_renderer == nullptr)
        return;
    if (transform != nullptr)
        g_renderer->set_world_transform(transform);
    draw_batch();
}

// Passes the renderer a local copy of the value that transform->world() returns, rather than the
// transform itself. The local lives only until the append below has been made.
void KC_MESH::draw_world()
{
    if (g_renderer == nullptr)
        return;
    if (transform != nullptr) {
        const KS_TRANSFORM3 world = transform->world();
        g_renderer->set_world_transform(&world);
    }
    draw_batch();
}

void KC_MESH::draw_batch()
{
    // Both a null vertex pointer and a zero count are refused, so an emptied mesh adds nothing to
    // the batch.
    if (g_renderer == nullptr || array.vertices == nullptr || array.n_vertices <= 0)
        return;
    g_renderer->batch(array.vertices, texture, &state, array.n_vertices, array.indices, array.n_indices);
}

// Saves the transform's position, rotation and scale, draws with the values given, then writes the
// saved values back. Position z and scale z are written back as 0 and 1. Because set_scale is
// used, sy 0 draws with sx for both axes. Without a transform the arguments are ignored and the
// mesh draws where it is.
void KC_MESH::draw_at(float x, float y, float angle, float sx, float sy)
{
    if (transform == nullptr) {
        draw();
        return;
    }
    const KS_VECTOR3 pos = transform->pos;
    const KS_VECTOR3 rot = transform->rotation;
    const KS_VECTOR3 scl = transform->scale;
    transform->set_position(x, y, 0.0f);
    transform->set_rotation(0.0f, 0.0f, angle);
    set_scale(sx, sy, 1.0f);
    draw();
    transform->set_position(pos.x, pos.y, 0.0f);
    transform->rotation = rot;
    set_scale(scl.x, scl.y, 1.0f);
}

void KC_MESH::draw_glyph(float x, float y, float left, float top, float right, float bottom, int w, int h)
{
    if (transform != nullptr) {
        transform->pos.x = x;
        transform->pos.y = y;
    }
    set_uv_rect(left, top, right, bottom);
    set_size(w, h);
    // A top-left anchor at 0,0 puts the pivot on corner 0, so (x, y) is the glyph's top-left
    // corner.
    set_anchor(ANCHOR_TOP_LEFT, 0.0f, 0.0f);
    draw_world();
}

void KC_MESH::draw_quad(float x0, float y0, float u0, float v0, u32 c0, float x1, float y1, float u1, float v1, u32 c1,
                        float x2, float y2, float u2, float v2, u32 c2, float x3, float y3, float u3, float v3, u32 c3)
{
    // The first four vertices are overwritten below. Their earlier size, UVs and colours are lost
    // until set again.
    if (array.vertices == nullptr || array.n_vertices < 4)
        return;
    const float xs[4] = {x0, x1, x2, x3}, ys[4] = {y0, y1, y2, y3};
    const float us[4] = {u0, u1, u2, u3}, vs[4] = {v0, v1, v2, v3};
    const u32 cs[4] = {c0, c1, c2, c3};
    for (int i = 0; i < 4; ++i) {
        KS_VERTEX& v = array.vertices[i];
        v.position.x = xs[i];
        v.position.y = ys[i];
        v.set_uv(us[i], vs[i]);
        v.set_color(cs[i]);
    }
    draw();
}

// Same checks and transform handling as draw, but goes through the renderer's draw_immediate
// instead of its batch.
void KC_MESH::draw_immediate()
{
    if (g_renderer == nullptr || array.vertices == nullptr || array.n_vertices <= 0)
        return;
    if (transform != nullptr)
        g_renderer->set_world_transform(transform);
    g_renderer->draw_immediate(array.vertices, texture, &state, array.n_vertices, array.indices, array.n_indices);
}

}  // namespace KIX
