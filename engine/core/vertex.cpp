/*
 * Implements the bulk operations of KS_VERTEX_ARRAY over its raw vertex and index arrays. resize,
 * free_vertices, free_indices and copy_from allocate or release storage with new[] and delete[].
 * The remaining operations loop over the current vertices and change positions, colours or texture
 * coordinates in place. apply_transform chains scale_about, rotate and offset in that fixed order.
 */
#include "engine/core/vertex.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace KIX {

// Only the position goes through the matrix; the normal is left unchanged.
void KS_VERTEX::transform(const KS_MATRIX4& m) { m.transform_in_place(position); }

KS_VERTEX* KS_VERTEX_ARRAY::vertex(int i) const
{
    if (!vertices || i < 0 || i >= n_vertices)
        return nullptr;
    return &vertices[i];
}

void KS_VERTEX_ARRAY::resize(int count)
{
    // Old vertices are released first, so resizing never keeps earlier contents.
    free_vertices();
    if (count > 0) {
        vertices = new KS_VERTEX[static_cast<size_t>(count)];  // colours default to opaque white
        n_vertices = count;
    }
}

void KS_VERTEX_ARRAY::free_vertices()
{
    delete[] vertices;
    vertices = nullptr;
    n_vertices = 0;
}

void KS_VERTEX_ARRAY::free_indices()
{
    delete[] indices;
    indices = nullptr;
    n_indices = 0;
}

// Every operation below walks only the vertices that exist: an array with a
// null pointer or a count of 0 is left alone rather than read past its end.
void KS_VERTEX_ARRAY::close_loop()
{
    // At least two vertices are needed, otherwise the first and last vertex are the same.
    if (vertices && n_vertices > 1)
        vertices[n_vertices - 1] = vertices[0];
}

u32 KS_VERTEX_ARRAY::color() const
{
    if (!vertices || n_vertices < 1)
        return 0;
    return vertices[0].color.value;
}

void KS_VERTEX_ARRAY::set_color(u32 argb)
{
    if (!vertices)
        return;
    for (int i = 0; i < n_vertices; ++i)
        vertices[i].color.value = argb;
}

void KS_VERTEX_ARRAY::offset(float dx, float dy, float dz)
{
    if (!vertices)
        return;
    for (int i = 0; i < n_vertices; ++i)
        vertices[i].position += KS_VECTOR3(dx, dy, dz);
}

void KS_VERTEX_ARRAY::scale_about(float cx, float cy, float cz, float sx, float sy, float sz)
{
    if (!vertices)
        return;
    for (int i = 0; i < n_vertices; ++i) {
        KS_VECTOR3& p = vertices[i].position;
        // Each coordinate moves away from the centre by the factor. Example: centre 1, factor 2, x
        // = 3 gives 1 + 2 × 2 = 5.
        p.set(cx + sx * (p.x - cx), cy + sy * (p.y - cy), cz + sz * (p.z - cz));
    }
}

void KS_VERTEX_ARRAY::offset_uv(float du, float dv)
{
    if (!vertices)
        return;
    for (int i = 0; i < n_vertices; ++i) {
        vertices[i].u += du;
        vertices[i].v += dv;
    }
}

void KS_VERTEX_ARRAY::scale_uv_about(float cu, float cv, float su, float sv)
{
    if (!vertices)
        return;
    for (int i = 0; i < n_vertices; ++i) {
        KS_VERTEX& t = vertices[i];
        t.u = cu + su * (t.u - cu);
        t.v = cv + sv * (t.v - cv);
    }
}

void KS_VERTEX_ARRAY::rotate_uv(float angle, float cu, float cv)
{
    // An angle of 0 returns early and skips the sine and cosine work.
    if (angle == 0.0f || !vertices)
        return;
    float s = static_cast<float>(std::sin(static_cast<double>(angle)));
    float c = static_cast<float>(std::cos(static_cast<double>(angle)));
    for (int i = 0; i < n_vertices; ++i) {
        KS_VERTEX& t = vertices[i];
        float du = t.u - cu, dv = t.v - cv;
        // A standard 2D rotation about (cu, cv). Example: angle π/2 about (0,0) turns (1,0) into
        // (0,1).
        t.u = cu + c * du - s * dv;
        t.v = cv + s * du + c * dv;
    }
}

void KS_VERTEX_ARRAY::rotate(float ax, float ay, float az)
{
    if (!vertices)
        return;
    // One pass per axis; `turn` gives the pair of coordinates it rotates.
    auto pass = [this](float angle, auto turn) {
        if (angle == 0.0f)
            return;
        // Uses the float overloads of sin and cos, unlike rotate_uv, which goes through double.
        float s = std::sin(angle), c = std::cos(angle);
        for (int i = 0; i < n_vertices; ++i) {
            // turn returns pointers into the vertex's position, so the writes below change the
            // vertex itself.
            auto [a, b] = turn(vertices[i].position);
            float pa = *a, pb = *b;
            *a = c * pa - s * pb;
            *b = s * pa + c * pb;
        }
    };
    pass(az, [](KS_VECTOR3& p) { return std::pair{&p.x, &p.y}; });
    // X pass: z becomes c·z − s·y and y becomes s·z + c·y.
    pass(ax, [](KS_VECTOR3& p) { return std::pair{&p.z, &p.y}; });
    // Y pass, run last: x becomes c·x − s·z and z becomes s·x + c·z.
    pass(ay, [](KS_VECTOR3& p) { return std::pair{&p.x, &p.z}; });
}

void KS_VERTEX_ARRAY::copy_from(const KS_VERTEX_ARRAY& source)
{
    // The pointers are cleared first, so a source with no vertices or indices leaves this array
    // empty.
    vertices = nullptr;
    n_vertices = 0;
    indices = nullptr;
    n_indices = 0;
    if (source.vertices && source.n_vertices > 0) {
        vertices = new KS_VERTEX[static_cast<size_t>(source.n_vertices)];
        std::copy(source.vertices, source.vertices + source.n_vertices, vertices);
        n_vertices = source.n_vertices;
    }
    if (source.indices && source.n_indices > 0) {
        indices = new u16[static_cast<size_t>(source.n_indices)];
        std::copy(source.indices, source.indices + source.n_indices, indices);
        n_indices = source.n_indices;
    }
}

void KS_VERTEX_ARRAY::apply_transform(const KS_TRANSFORM3& t)
{
    // The order matters: scaling is about the pivot, but the rotation that follows is about the
    // origin, and the move by pos comes last.
    scale_about(t.pivot.x, t.pivot.y, t.pivot.z, t.scale.x, t.scale.y, t.scale.z);
    rotate(t.rotation.x, t.rotation.y, t.rotation.z);
    offset(t.pos.x, t.pos.y, t.pos.z);
}

}  // namespace KIX
