// KS_VERTEX, the engine's one 36-byte vertex (position, normal, colour word,
// one texture coordinate pair, in the renderer's upload order), and
// KS_VERTEX_ARRAY, the non-owning header of a vertex list and its 16-bit
// index list with the operations that touch all vertices at once.
// Depends on colour, vector, matrix and transform types. The header never
// frees its storage on destruction: the mesh that holds it does.
#pragma once

#include <cstddef>
#include <type_traits>

#include "engine/core/color.h"
#include "engine/core/matrix.h"
#include "engine/core/transform.h"
#include "engine/core/types.h"
#include "engine/core/vector.h"

namespace KIX {

struct KS_VERTEX
{
    KS_VECTOR3 position;
    KS_VECTOR3 normal;
    KS_COLOR color;  // 0xAARRGGBB
    float u = 0.0f, v = 0.0f;

    void set_position(float x, float y, float z) { position.set(x, y, z); }
    void set_color(u32 argb) { color.value = argb; }
    void set_uv(float u_, float v_)
    {
        u = u_;
        v = v_;
    }
    // Position times the matrix (row vector, with translation); nothing else changes.
    void transform(const KS_MATRIX4& m);
};

static_assert(sizeof(KS_VERTEX) == 36, "KS_VERTEX is uploaded as 36-byte records");
static_assert(offsetof(KS_VERTEX, normal) == 12 && offsetof(KS_VERTEX, color) == 24 && offsetof(KS_VERTEX, u) == 28 &&
                  offsetof(KS_VERTEX, v) == 32,
              "KS_VERTEX field offsets are fixed by the renderer");
static_assert(std::is_trivially_copyable_v<KS_VERTEX>);

struct KS_VERTEX_ARRAY
{
    KS_VERTEX* vertices = nullptr;
    int n_vertices = 0;
    u16* indices = nullptr;
    int n_indices = 0;

    KS_VERTEX_ARRAY() = default;
    KS_VERTEX_ARRAY(KS_VERTEX* v, int n, u16* i, int m) : vertices(v), n_vertices(n), indices(i), n_indices(m) {}

    void set_vertices(KS_VERTEX* v, int count)
    {
        vertices = v;
        n_vertices = count;
    }
    void set_indices(u16* i, int count)
    {
        indices = i;
        n_indices = count;
    }
    int vertex_count() const { return n_vertices; }
    int index_count() const { return n_indices; }
    // Null when i is outside 0 .. vertex count - 1.
    KS_VERTEX* vertex(int i) const;
    bool empty() const { return vertices == nullptr; }

    // Releases the current storage (new[]-allocated) and allocates `count`
    // opaque white vertices; a count below 1 leaves no storage.
    void resize(int count);
    void free_vertices();
    // Copies vertex 0 over the last vertex.
    void close_loop();

    // The colour of vertex 0; 0 for an array without vertices.
    u32 color() const;
    void set_color(u32 argb);
    void offset(float dx, float dy, float dz);
    void scale_about(float cx, float cy, float cz, float sx, float sy, float sz);
    void offset_uv(float du, float dv);
    void scale_uv_about(float cu, float cv, float su, float sv);
    void rotate_uv(float angle, float cu, float cv);
    // Turns the positions about the origin: Z, then X, then Y, each pass
    // skipped when its angle is exactly 0.
    void rotate(float ax, float ay, float az);
    // Deep copy into new storage that the caller then owns (free_vertices and
    // free_indices); the current storage is not released.
    void copy_from(const KS_VERTEX_ARRAY& source);
    void free_indices();
    // Per vertex: scale about the pivot, turn, then move by the position.
    void apply_transform(const KS_TRANSFORM3& t);
};

}  // namespace KIX
