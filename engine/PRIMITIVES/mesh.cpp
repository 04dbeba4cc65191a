// KC_MESH construction, texture assignment and building from a description.
#include "engine/PRIMITIVES/mesh.h"

namespace KIX {

namespace {

// Two triangles over the corners 0 top-left, 1 top-right, 2 bottom-right,
// 3 bottom-left; shared by every quad and never written.
u16 g_quad_indices[6] = {0, 1, 2, 0, 2, 3};

}  // namespace

void KC_MESH::make_quad()
{
    quad = new KS_VERTEX[4]{};
    array.set_vertices(quad, 4);
    array.set_indices(g_quad_indices, 6);
}

KC_MESH::KC_MESH()
{
    make_quad();
    state.value = DEFAULT_STATE;
}

KC_MESH::KC_MESH(KS_TEXTURE* tex, KS_TRANSFORM3* t) : KC_MESH()
{
    if (assign_texture(tex, t) != 1 && t != nullptr) {
        // No texture to size the quad from: keep the owner's transform anyway, so
        // that placing the mesh works once a texture arrives.
        transform = t;
    }
}

KC_MESH::KC_MESH(const KC_MESH& other)
{
    make_quad();
    state.value = other.state.value & 0x00ffffffu;
    KS_TRANSFORM3* t = other.transform;
    const bool own = other.owns_transform && other.transform != nullptr;
    if (own) {
        t = new KS_TRANSFORM3();
        *t = *other.transform;  // assignment carries every value, the flag included
    }
    // Without a transform to share, assign_texture makes one the copy owns.
    if (assign_texture(other.texture, t) != 1)
        transform = t;
    if (own)
        owns_transform = true;
}

KC_MESH::KC_MESH(int n, KS_TEXTURE* tex, KS_TRANSFORM3* t, u16* indices, int index_count) : texture(tex), transform(t)
{
    if (n > 0) {
        owned_vertices_ = new KS_VERTEX[n]{};
        for (int i = 0; i < n; ++i)
            owned_vertices_[i].set_color(0xffffffffu);
        array.set_vertices(owned_vertices_, n);
    }
    array.set_indices(indices, index_count);
    state.value = 0;
}

KC_MESH::KC_MESH(KS_VERTEX* vertices, int n, KS_TEXTURE* tex, KS_TRANSFORM3* t, u16* indices, int m)
    : texture(tex), transform(t)
{
    array.set_vertices(vertices, n);
    array.set_indices(indices, m);
    state.value = 0;
}

KC_MESH::~KC_MESH()
{
    delete[] quad;
    delete[] owned_vertices_;
    if (owns_transform)
        delete transform;
}

int KC_MESH::assign_texture(KS_TEXTURE* tex, KS_TRANSFORM3* t)
{
    if (tex == nullptr)
        return -1;
    KS_MESH_DESC desc;
    desc.texture = tex;
    desc.width = static_cast<float>(tex->size.x);
    desc.height = static_cast<float>(tex->size.y);
    build(&desc, t);
    return 1;
}

int KC_MESH::build(const KS_MESH_DESC* desc, KS_TRANSFORM3* t)
{
    if (desc == nullptr || desc->texture == nullptr)
        return -1;
    texture = desc->texture;
    rotated = desc->rotated;
    if (t != nullptr) {
        // Handing the mesh its own transform back keeps it owned (and freed).
        if (t != transform) {
            if (owns_transform)
                delete transform;
            transform = t;
            owns_transform = false;
        }
    } else if (!owns_transform || transform == nullptr) {
        // A mesh that already owns its transform keeps it; otherwise it makes one.
        transform = new KS_TRANSFORM3();
        owns_transform = true;
    } else {
        *transform = KS_TRANSFORM3();
    }
    uv_min.set(desc->left, desc->top);
    uv_max.set(desc->right, desc->bottom);
    set_size(static_cast<int>(desc->width), static_cast<int>(desc->height));
    set_uv_rect(0.0f, 0.0f, 1.0f, 1.0f);
    array.set_color(0xffffffffu);
    return 1;
}

int KC_MESH::set_texture(KS_TEXTURE* tex)
{
    if (array.n_vertices == 0)
        return -1;
    state.set(STATE_TEXTURED, tex != nullptr);
    texture = tex;
    return 1;
}

}  // namespace KIX
