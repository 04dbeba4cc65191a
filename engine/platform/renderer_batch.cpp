// The renderer's batch: objects are transformed on the processor and appended
// to one dynamic vertex and index buffer; only a new state word, a new
// texture or a full buffer draws what has been collected, and only the
// device states whose bits changed are sent.
#include <cmath>
#include <cstring>

#include "engine/platform/renderer.h"

namespace KIX {

namespace {

// Number of points written per lock and per draw in batch_points_list; the point buffer is filled
// and drawn in blocks of this many.
constexpr int kPointBlock = 512;

// Position times the row-vector matrix with translation (w = 1).
inline void transform_position(const float* in, float* out, const KS_MATRIX4& t)
{
    const float* m = t.m;
    // The inputs are read into locals before any output is written, so in and out may be the same
    // array, as batch_points_list passes them.
    float x = in[0], y = in[1], z = in[2];
    // Elements 12 to 14 are the translation row, added with w = 1: a matrix whose only non-zero
    // translation is (1,2,3) on a unit rotation moves (0,0,0) to (1,2,3).
    out[0] = x * m[0] + y * m[4] + z * m[8] + m[12];
    out[1] = x * m[1] + y * m[5] + z * m[9] + m[13];
    out[2] = x * m[2] + y * m[6] + z * m[10] + m[14];
}

GPU_ADDRESS wrap_if(bool on) { return on ? GPU_ADDRESS::WRAP : GPU_ADDRESS::CLAMP; }

}  // namespace

// Binds the texture for the objects that follow and records it in current_texture, which batch
// compares against to decide whether to flush; it also clears texture_stale, the mark
// batch_points_list leaves after binding its own texture.
void KC_RENDERER::bind_batch_texture(KS_TEXTURE* texture)
{
    texture_stale = false;
    if (current_state.has(STATE_TEXTURED)) {
        // A textured word with no texture draws untextured rather than failing.
        device->set_texture(texture ? texture->texture : nullptr);
        current_texture = texture;
    } else {
        // An untextured state word unbinds and records no texture, so a later object that brings a
        // texture differs from current_texture and flushes.
        device->set_texture(nullptr);
        current_texture = nullptr;
    }
}

// Copies an object into the shared buffers behind what is already collected and rebases its
// indices. It returns false on a failed lock or an index outside the object, and then leaves the
// counts unchanged, so whatever was written lies past the counts and the next append writes over
// it.
bool KC_RENDERER::append(const KS_VERTEX* vertices, int n, const u16* indices, int m, bool transform)
{
    if (n > 0) {
        // The first write after a flush discards the buffer, letting the device hand out fresh
        // storage while the last draw may still read the old; later writes promise not to touch
        // the vertices already queued.
        GPU_LOCK flags = vertex_count == 0 ? GPU_LOCK::DISCARD : GPU_LOCK::NO_OVERWRITE;
        auto* out = static_cast<KS_VERTEX*>(
            device->lock_buffer(vertex_buffer, vertex_count * GPU_VERTEX_STRIDE, n * GPU_VERTEX_STRIDE, flags));
        if (!out)
            return false;
        // Whole vertices are copied first so colour and the other fields come through; only
        // positions are then replaced, read from the caller's untransformed array.
        std::memcpy(out, vertices, static_cast<size_t>(n) * sizeof(KS_VERTEX));
        if (transform)
            for (int i = 0; i < n; ++i)
                transform_position(&vertices[i].position.x, &out[i].position.x, batch_transform);
        device->unlock_buffer(vertex_buffer);
    }
    if (m > 0) {
        GPU_LOCK flags = index_count == 0 ? GPU_LOCK::DISCARD : GPU_LOCK::NO_OVERWRITE;
        auto* out = static_cast<u16*>(device->lock_buffer(index_buffer, index_count * 2, m * 2, flags));
        if (!out)
            return false;
        bool inside = true;
        for (int i = 0; i < m; ++i) {
            inside = inside && indices[i] < n;
            // Indices are rebased onto where this object's vertices start: with 4 vertices already
            // collected, an object's 0, 1, 2 are stored as 4, 5, 6.
            out[i] = static_cast<u16>(vertex_count + indices[i]);
        }
        device->unlock_buffer(index_buffer);
        // An index outside the object would make the draw read another
        // object's vertices, or past the end of the buffer.
        if (!inside)
            return false;
    }
    vertex_count += n;
    index_count += m;
    return true;
}

// Queues an object for drawing, transformed on the processor by batch_transform; what was
// collected before is drawn only when the state word, the texture, texture_stale or the room left
// in either buffer calls for it.
void KC_RENDERER::batch(const KS_VERTEX* vertices, KS_TEXTURE* texture, const KS_RENDER_STATE* state, int n,
                        const u16* indices, int m)
{
    if (!state)
        return;
    ++batch_calls;
    // An object that cannot fit the buffers even when they are empty is
    // refused whole: splitting indexed geometry would tear its triangles.
    if (!device || n < 0 || m < 0 || n > vertex_capacity || m > index_capacity || (n > 0 && !vertices) ||
        (m > 0 && !indices))
        return;
    if (state->differs(current_state) || texture != current_texture || texture_stale ||
        vertex_count + n > vertex_capacity || index_count + m > index_capacity) {
        // The flush comes before the new state and texture are applied, because the objects
        // already collected must be drawn with the state they were queued under.
        flush();
        apply_state(state);
        bind_batch_texture(texture);
    }
    append(vertices, n, indices, m, true);
}

// Draws everything collected as one call and empties the batch; returns the device's result, or 0
// when no vertex was collected, in which case the counts are left as they are.
int KC_RENDERER::flush()
{
    if (vertex_count == 0 || !device)
        return 0;
    ++draw_calls;
    GPU_PRIMITIVE primitive = GPU_PRIMITIVE::TRIANGLE_LIST;
    int per_primitive = 3;
    switch (current_state.primitive()) {
    case PRIMITIVE_POINTS:
    case PRIMITIVE_POINT_SPRITES:
        primitive = GPU_PRIMITIVE::POINT_LIST;
        per_primitive = 1;
        break;
    case PRIMITIVE_LINES:
        primitive = GPU_PRIMITIVE::LINE_LIST;
        per_primitive = 2;
        break;
    case PRIMITIVE_TRIANGLES:
        break;
    // These kinds are still counted as a draw call and the batch is still emptied below, so what
    // was collected under them is dropped.
    default:
        per_primitive = 0;
        break;  // kinds 4-7 draw nothing
    }
    // Indexed batches count primitives by indices, others by vertices: 6 indices of triangles make
    // 2 triangles, and 5 vertices of lines make 2 lines with the odd vertex not drawn.
    int elements = index_count > 0 ? index_count : vertex_count;
    int primitives = per_primitive > 0 ? elements / per_primitive : 0;
    device->set_vertex_format(GPU_VERTEX_FORMAT::VERTEX);
    device->set_stream(vertex_buffer, GPU_VERTEX_STRIDE);
    int result;
    if (index_count > 0) {
        device->set_index_buffer(index_buffer);
        // The whole range of collected vertices from 0 is offered to the indexed draw, since every
        // object's indices were rebased onto the shared buffer.
        result = device->draw_indexed(primitive, 0, 0, vertex_count, 0, primitives);
    } else {
        result = device->draw(primitive, 0, primitives);
    }
    vertex_count = 0;
    index_count = 0;
    return result;
}

// Sends the device only the states whose bits differ from current_state, found by XOR of the two
// words, and returns false when nothing was sent.
bool KC_RENDERER::apply_state(const KS_RENDER_STATE* state)
{
    if (!state || !device || state->equals(current_state))
        return false;
    ++state_changes;
    const KS_RENDER_STATE& next = *state;
    u32 changed = next.value ^ current_state.value;

    // A newly set no-blend bit turns blending off whatever the blend bit says; otherwise blending
    // follows the blend bit, and only when that bit changed.
    if ((changed & STATE_FORCE_NO_BLEND) && next.has(STATE_FORCE_NO_BLEND))
        device->set_blend_enable(false);
    else if (changed & STATE_BLEND)
        device->set_blend_enable(next.has(STATE_BLEND));
    if (changed & STATE_ADDITIVE)
        device->set_dest_blend(next.has(STATE_ADDITIVE) ? GPU_DEST_BLEND::ONE : GPU_DEST_BLEND::INV_SRC_ALPHA);
    if (changed & STATE_DEPTH)
        device->set_depth_enable(next.has(STATE_DEPTH));
    if (changed & STATE_LIGHTING) {
        device->set_lighting(next.has(STATE_LIGHTING));
        device->set_normalize_normals(false);
        device->set_specular_enable(true);
    }
    if (changed & STATE_FILTER) {
        int filter = next.filter();
        if (filter == FILTER_LINEAR) {
            device->set_filter(GPU_FILTER::LINEAR, GPU_FILTER::LINEAR);
        } else if (filter == FILTER_ANISOTROPIC) {
            device->set_filter(caps.anisotropic_magnification ? GPU_FILTER::ANISOTROPIC : GPU_FILTER::LINEAR,
                               caps.anisotropic_minification ? GPU_FILTER::ANISOTROPIC : GPU_FILTER::LINEAR);
        } else if (filter <= 1 && current_state.filter() >= 2) {
            device->set_filter(GPU_FILTER::POINT, GPU_FILTER::POINT);
        }
    }
    if (changed & STATE_PRIMITIVE)
        device->set_point_sprite(next.primitive() == PRIMITIVE_POINT_SPRITES);
    // Both matrix switches flush first, so nothing queued is drawn with the other set of matrices.
    if (changed & STATE_SCREEN) {
        if (next.has(STATE_SCREEN))
            use_screen_matrices();
        else
            use_world_matrices();
    }
    // Addressing and antialiasing are sent on every state change, not only when their bits change;
    // the third address mode wraps whenever the address field is anything but ADDRESS_CLAMP.
    int address = next.address();
    device->set_address(wrap_if(address & ADDRESS_WRAP_U), wrap_if(address & ADDRESS_WRAP_V),
                        wrap_if(address != ADDRESS_CLAMP));
    bool antialias = next.has(STATE_ANTIALIAS);
    device->set_antialias(antialias, antialias);
    // Only the low 24 bits are taken from the new word; the top 8 bits of current_state keep their
    // earlier value.
    current_state.value = (next.value & 0x00FFFFFFu) | (current_state.value & 0xFF000000u);
    return true;
}

// Builds batch_transform from position, rotation, scale and pivot without general matrix products;
// batch applies it on the processor and draw_immediate hands it to the device.
void KC_RENDERER::set_world_transform(const KS_TRANSFORM3* t)
{
    if (!t)
        return;
    // T(-pivot x, -pivot y, +pivot z) x R(yaw, pitch, roll) x S x T(position),
    // composed by hand: the field view sets thousands of these per frame.
    KS_MATRIX4 r;
    if (t->rotation.x != 0.0f || t->rotation.y != 0.0f) {
        r = matrix_rotation_yaw_pitch_roll(t->rotation.y, t->rotation.x, t->rotation.z);
    } else if (t->rotation.z != 0.0f) {
        float s = std::sin(t->rotation.z), c = std::cos(t->rotation.z);
        r.m[0] = c;
        r.m[1] = s;
        r.m[4] = -s;
        r.m[5] = c;
    }
    KS_MATRIX4& out = batch_transform;
    const float scale[3] = {t->scale.x, t->scale.y, t->scale.z};
    // Each column of the rotation is multiplied by that axis's scale, which is R times a diagonal
    // S in this row-vector layout.
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col)
            out.m[4 * row + col] = r.m[4 * row + col] * scale[col];
    const float p[3] = {-t->pivot.x, -t->pivot.y, t->pivot.z};
    const float pos[3] = {t->pos.x, t->pos.y, t->pos.z};
    for (int col = 0; col < 3; ++col) {
        // The translation row is the signed pivot taken through R times S plus the position: if r
        // is the identity, scale 2, pivot (1,1,0) and position (10,0,0) give (8,-2,0).
        out.m[col + 3 * 4] = p[0] * out.m[col] + p[1] * out.m[4 + col] + p[2] * out.m[8 + col] + pos[col];
        out.m[4 * col + 3] = 0.0f;
    }
    out.m[15] = 1.0f;
}

// Flushes before loading the screen matrices so geometry already queued is drawn with the matrices
// it was collected under.
void KC_RENDERER::use_screen_matrices()
{
    flush();
    if (!device)
        return;
    device->set_transform(GPU_MATRIX::WORLD, screen_world.m);
    device->set_transform(GPU_MATRIX::VIEW, screen_view.m);
    device->set_transform(GPU_MATRIX::PROJECTION, screen_projection.m);
}

void KC_RENDERER::use_world_matrices()
{
    // The view is loaded again only when a camera view exists and frame_state is not 2; otherwise
    // the device keeps its current view.
    flush();
    if (!device)
        return;
    device->set_transform(GPU_MATRIX::WORLD, world_matrix.m);
    if (camera_view && frame_state != 2)
        device->set_transform(GPU_MATRIX::VIEW, camera_view->m);
}

// Draws one object on its own with the device doing the transform: vertices go in untransformed,
// the world matrix becomes batch_transform followed by world_matrix, and world_matrix alone is
// loaded again after the draw. Flushing before and after keeps anything else out of this draw.
void KC_RENDERER::draw_immediate(const KS_VERTEX* vertices, KS_TEXTURE* texture, const KS_RENDER_STATE* state, int n,
                                 const u16* indices, int m)
{
    if (!state || !device || n < 0 || m < 0 || n > vertex_capacity || m > index_capacity || (n > 0 && !vertices) ||
        (m > 0 && !indices))
        return;
    flush();
    apply_state(state);
    bind_batch_texture(texture);
    append(vertices, n, indices, m, false);
    KS_MATRIX4 world = matrix_multiply(batch_transform, world_matrix);
    device->set_transform(GPU_MATRIX::WORLD, world.m);
    flush();
    device->set_transform(GPU_MATRIX::WORLD, world_matrix.m);
}

// Draws a linked list of points: each node starts with GPU_POINT_STRIDE bytes of point data whose
// first three floats are the position, and holds the pointer to the next node at next_offset; a
// null pointer ends the list.
void KC_RENDERER::batch_points_list(const void* first, std::size_t next_offset, KS_TEXTURE* texture,
                                    const KS_RENDER_STATE* state)
{
    // The flush comes first because this draws from the point buffer with its own vertex format
    // and stream, leaving the batch's stream unbound.
    flush();
    if (!first || !state || !device || !point_buffer)
        return;
    apply_state(state);
    device->set_texture(state->has(STATE_TEXTURED) && texture ? texture->texture : nullptr);
    // The batch's own texture must be bound again before its next object.
    texture_stale = true;
    device->set_vertex_format(GPU_VERTEX_FORMAT::POINT);
    device->set_stream(point_buffer, GPU_POINT_STRIDE);

    // Wraps to the start of the point buffer, discarding it, once point_position reaches the
    // capacity; otherwise it locks a full block after what earlier blocks used.
    auto lock_block = [&]() -> std::uint8_t* {
        if (point_position >= static_cast<u32>(point_capacity))
            point_position = 0;
        GPU_LOCK flags = point_position == 0 ? GPU_LOCK::DISCARD : GPU_LOCK::NO_OVERWRITE;
        return static_cast<std::uint8_t*>(device->lock_buffer(
            point_buffer, static_cast<int>(point_position) * GPU_POINT_STRIDE, kPointBlock * GPU_POINT_STRIDE, flags));
    };
    std::uint8_t* block = lock_block();
    int in_block = 0;
    for (auto* node = static_cast<const std::uint8_t*>(first); node && block;) {
        std::uint8_t* out = block + in_block * GPU_POINT_STRIDE;
        // The node's bytes are copied whole, then its position is transformed and written over the
        // first three floats of the copy.
        std::memcpy(out, node, GPU_POINT_STRIDE);
        float position[3];
        std::memcpy(position, node, sizeof position);
        transform_position(position, position, batch_transform);
        std::memcpy(out, position, sizeof position);
        if (++in_block == kPointBlock) {
            device->unlock_buffer(point_buffer);
            device->draw(GPU_PRIMITIVE::POINT_LIST, static_cast<int>(point_position), kPointBlock);
            point_position += kPointBlock;
            in_block = 0;
            block = lock_block();
        }
        // The next pointer is read with memcpy because it may sit at any offset in the node, with
        // no alignment promised.
        std::memcpy(&node, node + next_offset, sizeof node);
    }
    if (!block)
        return;  // a failed lock: nothing more is written
    device->unlock_buffer(point_buffer);
    if (in_block > 0)
        device->draw(GPU_PRIMITIVE::POINT_LIST, static_cast<int>(point_position), in_block);
    // A whole block is reserved even after a partial one, so the next call starts on a block
    // boundary: 700 points fill positions 0 to 511 and 512 to 699, and leave point_position at
    // 1024.
    point_position += kPointBlock;
}

void KC_RENDERER::draw_line(int x1, int y1, int x2, int y2, KS_COLOR color)
{
    // The identity keeps batch from moving the screen coordinates; the screen bit in the state
    // word selects the screen matrices.
    batch_transform.set_identity();
    KS_VERTEX v[2];
    v[0].set_position(static_cast<float>(x1), static_cast<float>(y1), 1.0f);
    v[1].set_position(static_cast<float>(x2), static_cast<float>(y2), 1.0f);
    v[0].color = v[1].color = color;
    static const u16 indices[2] = {0, 1};
    KS_RENDER_STATE state(STATE_SCREEN | (PRIMITIVE_LINES << STATE_PRIMITIVE_SHIFT));
    batch(v, nullptr, &state, 2, indices, 2);
}

void KC_RENDERER::draw_square(int x, int y, KS_COLOR color, float side)
{
    batch_transform.set_identity();
    float left = static_cast<float>(x), top = static_cast<float>(y);
    KS_VERTEX v[4];
    v[0].set_position(left, top, 1.0f);
    v[1].set_position(left + side, top, 1.0f);
    v[2].set_position(left + side, top + side, 1.0f);
    v[3].set_position(left, top + side, 1.0f);
    for (KS_VERTEX& vertex : v)
        vertex.color = color;
    // Two triangles over the corners listed top-left, top-right, bottom-right, bottom-left, both
    // wound the same way.
    static const u16 indices[6] = {0, 1, 2, 2, 3, 0};
    KS_RENDER_STATE state(STATE_SCREEN | (PRIMITIVE_TRIANGLES << STATE_PRIMITIVE_SHIFT));
    batch(v, nullptr, &state, 4, indices, 6);
}

void KC_RENDERER::draw_line_3d(float x1, float y1, float z1, float x2, float y2, float z2, KS_COLOR color)
{
    batch_transform.set_identity();
    KS_VERTEX v[2];
    v[0].set_position(x1, y1, z1);
    v[1].set_position(x2, y2, z2);
    v[0].color = v[1].color = color;
    static const u16 indices[2] = {0, 1};
    // Without the screen bit this line is drawn through the world and camera matrices.
    KS_RENDER_STATE state(PRIMITIVE_LINES << STATE_PRIMITIVE_SHIFT);
    batch(v, nullptr, &state, 2, indices, 2);
}

}  // namespace KIX
