// The batch on the recording device: what shares a draw call, what flushes,
// which device states a word change sends, and the guarded failure paths.
#include <cstring>

#include "render_fixture.h"

namespace KIX {
namespace {

// A screen-space word on the mesh defaults, shared by most cases so that only the texture or the
// added bits decide whether quads share a draw.
constexpr u32 kWord = STATE_MESH_DEFAULT | STATE_SCREEN;

using Batch = RecordingRendererTest;

// A transform set between two objects does not split the batch: it is applied to the second quad's
// vertices on the processor before they are appended.
TEST_F(Batch, TwoQuadsSharingTextureAndWordMakeOneIndexedDraw)
{
    KS_TEXTURE* texture = renderer.create_texture(8, 8);
    KS_TRANSFORM3 moved;
    moved.set_position(100, 50, 0);
    draw_quad(texture, kWord);
    renderer.set_world_transform(&moved);
    draw_quad(texture, kWord);
    ASSERT_EQ(renderer.end_frame(), 0);

    // end_frame flushes the waiting batch before it presents, so the one recorded draw holds both
    // quads: 8 vertices and 4 triangles, two per quad.
    ASSERT_EQ(device->draws.size(), 1u);
    const KS_RECORDED_DRAW& draw = device->draws[0];
    EXPECT_TRUE(draw.indexed);
    EXPECT_EQ(draw.vertex_count, 8);
    EXPECT_EQ(draw.primitive_count, 4);
    EXPECT_EQ(draw.texture, texture->texture);
    // The second quad's indices are offset by the four vertices before it.
    EXPECT_EQ(draw.indices, (std::vector<u16>{0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7}));
    // Its vertices were moved on the processor; the first quad's were not.
    KS_VERTEX v[8];
    // The recorded vertices are bytes, copied back into vertices to be read. v[6] is the second
    // quad's far corner: (10, 10) moved by (100, 50) gives (110, 60).
    std::memcpy(v, draw.vertices.data(), sizeof v);
    EXPECT_FLOAT_EQ(v[0].position.x, 0);
    EXPECT_FLOAT_EQ(v[6].position.x, 110);
    EXPECT_FLOAT_EQ(v[6].position.y, 60);
    EXPECT_EQ(renderer.batch_calls, 2);
    EXPECT_EQ(renderer.draw_calls, 1);
    EXPECT_EQ(device->count("present"), 1);
}

// Quad a to b flushes on the texture, plain to additive on the word, and the two additive quads
// share the third draw, hence its 8 vertices.
TEST_F(Batch, NewTextureOrWordFlushes)
{
    KS_TEXTURE* a = renderer.create_texture(8, 8);
    KS_TEXTURE* b = renderer.create_texture(8, 8);
    draw_quad(a, kWord);
    draw_quad(b, kWord);
    draw_quad(b, kWord | STATE_ADDITIVE);
    draw_quad(b, kWord | STATE_ADDITIVE);
    renderer.flush();
    ASSERT_EQ(device->draws.size(), 3u);
    EXPECT_EQ(device->draws[0].texture, a->texture);
    EXPECT_EQ(device->draws[2].vertex_count, 8);
    EXPECT_TRUE(device->has("dest_blend one"));
}

// Only bit 18 differs, so the quad joins the waiting draw with no state sent. The lock offsets
// show the append: 4 vertices of 36 bytes start at byte 144, and 6 two-byte indices start at byte
// 12.
TEST_F(Batch, ChangeOfOnlyBit18AppliesNothing)
{
    KS_TEXTURE* texture = renderer.create_texture(8, 8);
    draw_quad(texture, kWord);
    int changes = renderer.state_changes;
    device->clear_record();
    draw_quad(texture, kWord | STATE_ANTIALIAS);
    EXPECT_EQ(renderer.state_changes, changes);
    EXPECT_EQ(device->events, (std::vector<std::string>{"lock vertex 144 144 no_overwrite", "unlock vertex",
                                                        "lock index 12 12 no_overwrite", "unlock index"}));
    renderer.flush();
    EXPECT_EQ(device->draws.size(), 1u);
}

// 2048 quads fill all 8192 vertices without a draw. The flush comes only when the 2049th quad
// needs room; it then becomes the first 4 vertices of a buffer locked afresh from offset 0 with
// discard.
TEST_F(Batch, FullVertexBufferFlushesOnlyOnTheNextObject)
{
    KS_TEXTURE* texture = renderer.create_texture(8, 8);
    for (int i = 0; i < 8192 / 4; ++i)
        draw_quad(texture, kWord);
    EXPECT_EQ(renderer.vertex_count, 8192);
    EXPECT_TRUE(device->draws.empty());
    draw_quad(texture, kWord);  // vertex 8193
    ASSERT_EQ(device->draws.size(), 1u);
    EXPECT_EQ(device->draws[0].vertex_count, 8192);
    EXPECT_EQ(device->draws[0].indices.back(), 8191);
    EXPECT_EQ(renderer.vertex_count, 4);
    // The restart of the buffer hands out a fresh one.
    EXPECT_EQ(device->count("lock vertex 0 144 discard"), 2);
}

// By this table, filter values 0 and 1 send the same device filter, as do 2, 3 and 7. A change
// within either group sends no filter call, and a change across them sends one.
TEST_F(Batch, FilterChangesSendOnlyWhatTheDeviceNeeds)
{
    struct CASE
    {
        int from, to;
        const char* expected;  // null: no filter call
    };
    const CASE cases[] = {
        {1, 0, nullptr},
        {0, 1, nullptr},
        {2, 0, "filter point point"},
        {3, 1, "filter point point"},
        {0, 2, "filter linear linear"},
        {0, 3, "filter linear linear"},  // the recording device offers no anisotropy
        {2, 7, nullptr},
        {7, 0, "filter point point"},
    };
    // The record is cleared after the first state is applied, so only what the change to the
    // second sends is counted.
    for (const CASE& c : cases) {
        KS_RENDER_STATE from(kWord), to(kWord);
        from.set_filter(c.from);
        to.set_filter(c.to);
        renderer.apply_state(&from);
        device->clear_record();
        EXPECT_TRUE(renderer.apply_state(&to));
        SCOPED_TRACE(std::to_string(c.from) + " -> " + std::to_string(c.to));
        EXPECT_EQ(device->count("filter"), c.expected ? 1 : 0);
        if (c.expected) {
            EXPECT_TRUE(device->has(c.expected));
        }
        // Addressing and antialiasing go out with every change.
        EXPECT_EQ(device->count("address"), 1);
        EXPECT_EQ(device->count("antialias"), 1);
    }
}

// FORCE_NO_BLEND overrides BLEND, so a word with both sends "blend 0" like a word with neither.
TEST_F(Batch, BlendBitsReachTheDevice)
{
    struct CASE
    {
        u32 from, to;
        std::vector<std::string> expected;
    };
    const CASE cases[] = {
        {STATE_BLEND, STATE_BLEND | STATE_FORCE_NO_BLEND, {"blend 0"}},
        {0, STATE_BLEND | STATE_FORCE_NO_BLEND, {"blend 0"}},
        {STATE_BLEND, 0, {"blend 0"}},
        {0, STATE_BLEND | STATE_ADDITIVE, {"blend 1", "dest_blend one"}},
        {STATE_BLEND | STATE_ADDITIVE, STATE_BLEND, {"dest_blend inv_src_alpha"}},
        {0, STATE_DEPTH, {"depth 1"}},
    };
    for (const CASE& c : cases) {
        KS_RENDER_STATE from(c.from | STATE_SCREEN), to(c.to | STATE_SCREEN);
        renderer.apply_state(&from);
        device->clear_record();
        renderer.apply_state(&to);
        std::vector<std::string> sent;
        // rfind(prefix, 0) == 0 is a starts-with test; it keeps only the blend, dest_blend and
        // depth events.
        for (const std::string& e : device->events)
            if (e.rfind("blend", 0) == 0 || e.rfind("dest_blend", 0) == 0 || e.rfind("depth", 0) == 0)
                sent.push_back(e);
        EXPECT_EQ(sent, c.expected) << std::hex << c.from << " -> " << c.to;
    }
}

// A word without STATE_SCREEN sends the world matrix alone. Going back to screen space sends three
// transforms.
TEST_F(Batch, LeavingScreenSpaceSwitchesToTheWorldMatrix)
{
    KS_RENDER_STATE world(STATE_BLEND);
    renderer.apply_state(&world);
    EXPECT_EQ(device->events[0], "transform world");
    EXPECT_EQ(device->count("transform"), 1);
    KS_RENDER_STATE screen(STATE_BLEND | STATE_SCREEN);
    device->clear_record();
    renderer.apply_state(&screen);
    EXPECT_EQ(device->count("transform"), 3);
}

// Each pass makes a new texture and clears the record, so one draw is expected every time. A
// failed lock of either buffer drops the whole quad and counts neither its vertices nor its
// indices, so the next quad's indices start again at 0.
TEST_F(Batch, FailedBufferLockSkipsTheObjectWithoutCountingIt)
{
    for (GPU_BUFFER_KIND kind : {GPU_BUFFER_KIND::VERTEX, GPU_BUFFER_KIND::INDEX16}) {
        KS_TEXTURE* texture = renderer.create_texture(8, 8);
        device->clear_record();
        device->fail_buffer_locks[static_cast<int>(kind)] = true;
        draw_quad(texture, kWord);
        device->fail_buffer_locks[static_cast<int>(kind)] = false;
        EXPECT_EQ(renderer.vertex_count, 0);
        EXPECT_EQ(renderer.index_count, 0);
        draw_quad(texture, kWord);
        renderer.flush();
        ASSERT_EQ(device->draws.size(), 1u);
        EXPECT_EQ(device->draws[0].indices, (std::vector<u16>{0, 1, 2, 0, 2, 3}));
    }
}

// The first object has one vertex more than the 8192 the buffer holds. The second has more indices
// than fit. The third names vertex 4 of only four. Each is refused before any lock, yet
// batch_calls still counts all three.
TEST_F(Batch, ObjectsThatCannotFitAreRefusedWhole)
{
    std::vector<KS_VERTEX> many(8193);
    std::vector<u16> indices(24571, 0);
    std::vector<u16> outside = {0, 1, 4};
    KS_RENDER_STATE state(kWord);
    renderer.batch(many.data(), nullptr, &state, 8193, indices.data(), 3);
    renderer.batch(many.data(), nullptr, &state, 4, indices.data(), 24571);
    EXPECT_EQ(device->count("lock"), 0);
    renderer.batch(many.data(), nullptr, &state, 4, outside.data(), 3);
    EXPECT_EQ(renderer.vertex_count, 0);
    EXPECT_EQ(renderer.flush(), 0);
    EXPECT_TRUE(device->draws.empty());
    EXPECT_EQ(renderer.batch_calls, 3);
}

// Each object adds 12 indices to 4 vertices. After 2047 objects there are 24564 indices but only
// 8188 vertices, so the 2048th object's indices would not fit. It flushes the first 2047 and stays
// in the batch.
TEST_F(Batch, IndexRoomFlushesBeforeItRunsOut)
{
    // Three indices per vertex fill the index buffer before the vertex buffer.
    KS_VERTEX v[4];
    std::vector<u16> indices(12, 0);
    KS_RENDER_STATE state(kWord);
    for (int i = 0; i < 2048; ++i)
        renderer.batch(v, nullptr, &state, 4, indices.data(), 12);
    ASSERT_EQ(device->draws.size(), 1u);
    EXPECT_EQ(device->draws[0].indices.size(), 24564u);
}

// The nodes are read through their next pointers. This node carries a life field that the NODE of
// the later test lacks.
TEST_F(Batch, PointsDrawInBlocksOf512)
{
    struct NODE
    {
        float x, y, z, size;
        u32 color;
        float life;
        NODE* next;
    };
    std::vector<NODE> nodes(600);
    for (size_t i = 0; i < nodes.size(); ++i)
        nodes[i] = {static_cast<float>(i), 2, 0, 4, 0xffffffffu, 1, i + 1 < nodes.size() ? &nodes[i + 1] : nullptr};
    KS_TRANSFORM3 moved;
    moved.set_position(10, 0, 0);
    renderer.set_world_transform(&moved);
    KS_RENDER_STATE state(STATE_SCREEN | (PRIMITIVE_POINT_SPRITES << STATE_PRIMITIVE_SHIFT));
    renderer.batch_points(nodes.data(), nullptr, &state);
    // The 600 nodes go in two blocks, 512 then 88. point_position reaches 1024, so it advances by
    // a whole 512 for the short block as well.
    ASSERT_EQ(device->draws.size(), 2u);
    EXPECT_EQ(device->draws[0].vertex_count, 512);
    EXPECT_EQ(device->draws[1].vertex_count, 88);
    EXPECT_EQ(device->draws[0].format, GPU_VERTEX_FORMAT::POINT);
    EXPECT_EQ(renderer.point_position, 1024u);
    // The first five floats of the second block's first point are node 512's. Its x of 512 gains
    // the transform's 10, and its size stays 4.
    float first[5];
    std::memcpy(first, device->draws[1].vertices.data(), sizeof first);
    EXPECT_FLOAT_EQ(first[0], 512 + 10);  // moved by the batch transform
    EXPECT_FLOAT_EQ(first[3], 4);         // size unchanged
}

// The points draw with their own texture between the two meshes. The second mesh quad must rebind
// its texture rather than reuse the points' binding, giving three draws.
TEST_F(Batch, TheBatchTextureIsBoundAgainAfterPoints)
{
    KS_TEXTURE* mesh_texture = renderer.create_texture(8, 8);
    KS_TEXTURE* point_texture = renderer.create_texture(8, 8);
    draw_quad(mesh_texture, kWord);
    struct NODE
    {
        float x, y, z, size;
        u32 color;
        NODE* next;
    } point{0, 0, 0, 1, 0xffffffffu, nullptr};
    KS_RENDER_STATE state(kWord);
    renderer.batch_points(&point, point_texture, &state);
    draw_quad(mesh_texture, kWord);
    renderer.flush();
    ASSERT_EQ(device->draws.size(), 3u);
    EXPECT_EQ(device->draws[1].texture, point_texture->texture);
    EXPECT_EQ(device->draws[2].texture, mesh_texture->texture);
}

// A square of size 5 at (10, 20) has its far corner at (15, 25). It is two untextured triangles,
// and the line is one line-list primitive.
TEST_F(Batch, DebugLinesAndSquaresDrawUnblendedInScreenSpace)
{
    renderer.draw_square(10, 20, KS_COLOR(0xffff0000u), 5);
    renderer.draw_line(0, 0, 30, 40, KS_COLOR(0xff00ff00u));
    renderer.flush();
    ASSERT_EQ(device->draws.size(), 2u);
    EXPECT_EQ(device->draws[0].primitive, GPU_PRIMITIVE::TRIANGLE_LIST);
    EXPECT_EQ(device->draws[0].primitive_count, 2);
    EXPECT_EQ(device->draws[0].texture, nullptr);
    EXPECT_EQ(device->draws[1].primitive, GPU_PRIMITIVE::LINE_LIST);
    EXPECT_EQ(device->draws[1].primitive_count, 1);
    EXPECT_TRUE(device->has("blend 0"));
    KS_VERTEX v[4];
    std::memcpy(v, device->draws[0].vertices.data(), sizeof v);
    EXPECT_FLOAT_EQ(v[2].position.x, 15);
    EXPECT_FLOAT_EQ(v[2].position.y, 25);
}

TEST_F(Batch, WorldTransformMatchesTheComposedMatrices)
{
    struct CASE
    {
        float pivot[3], rotation[3], scale[3], position[3];
    };
    const CASE cases[] = {
        {{0, 0, 0}, {0, 0, 0}, {1, 1, 1}, {5, 6, 7}},
        {{8, 4, 0}, {0, 0, 0.7f}, {2, 3, 1}, {100, 50, 0}},
        {{1, 2, 3}, {0.3f, -0.4f, 1.1f}, {1.5f, 0.5f, 2}, {-10, 20, 30}},
    };
    for (const CASE& c : cases) {
        KS_TRANSFORM3 t;
        t.set_pivot(c.pivot[0], c.pivot[1], c.pivot[2]);
        t.set_rotation(c.rotation[0], c.rotation[1], c.rotation[2]);
        t.set_scale(c.scale[0], c.scale[1], c.scale[2]);
        t.set_position(c.position[0], c.position[1], c.position[2]);
        renderer.set_world_transform(&t);
        // The expected matrix negates the pivot's x and y but not its z. It passes the rotations
        // as yaw from rotation[1], pitch from rotation[0] and roll from rotation[2], then applies
        // scale and position in that order.
        KS_MATRIX4 expected = matrix_translation(-c.pivot[0], -c.pivot[1], c.pivot[2]);
        expected =
            matrix_multiply(expected, matrix_rotation_yaw_pitch_roll(c.rotation[1], c.rotation[0], c.rotation[2]));
        expected = matrix_multiply(expected, matrix_scaling(c.scale[0], c.scale[1], c.scale[2]));
        expected = matrix_multiply(expected, matrix_translation(c.position[0], c.position[1], c.position[2]));
        for (int i = 0; i < 16; ++i)
            EXPECT_NEAR(renderer.batch_transform.m[i], expected.m[i], 1e-4f) << i;
    }
}

// The quad in the batch is flushed first. The immediate object keeps its vertices as given, and
// the transform goes to the device as the world matrix, sent twice in all.
TEST_F(Batch, ImmediateDrawUsesTheDeviceWorldAndRestoresIt)
{
    KS_TEXTURE* texture = renderer.create_texture(8, 8);
    draw_quad(texture, kWord);  // waiting in the batch
    KS_TRANSFORM3 moved;
    moved.set_position(30, 0, 0);
    renderer.set_world_transform(&moved);
    KS_TEST_QUAD quad(0, 0, 10, 10);
    KS_RENDER_STATE state(kWord);
    device->clear_record();
    renderer.draw_immediate(quad.v, texture, &state, 4, KS_TEST_QUAD::indices, 6);
    ASSERT_EQ(device->draws.size(), 2u);  // what waited, then the object itself
    KS_VERTEX v[4];
    std::memcpy(v, device->draws[1].vertices.data(), sizeof v);
    EXPECT_FLOAT_EQ(v[1].position.x, 10);  // not moved on the processor
    // world is the batch transform composed with the world matrix. Its translation differs from
    // the plain world matrix's, so the check on matrices[0] can tell the composed matrix from the
    // restored one.
    KS_MATRIX4 world = matrix_multiply(renderer.batch_transform, renderer.world_matrix);
    EXPECT_EQ(device->count("transform world"), 2);
    EXPECT_FLOAT_EQ(device->matrices[0][12], renderer.world_matrix.m[12]);  // restored
    EXPECT_NE(world.m[12], renderer.world_matrix.m[12]);
    EXPECT_EQ(renderer.vertex_count, 0);
}

// equals and differs compare only the bits below 18. set_filter keeps four bits, so 17 reads back
// as 1. A float turns into its bit pattern, 0x3f800000 for 1.0.
TEST(RenderState, EqualityIgnoresBit18AndAbove)
{
    KS_RENDER_STATE a(STATE_MESH_DEFAULT);
    EXPECT_TRUE(a.equals(KS_RENDER_STATE(STATE_MESH_DEFAULT | STATE_ANTIALIAS | 0xff000000u)));
    EXPECT_TRUE(a.differs(KS_RENDER_STATE(STATE_MESH_DEFAULT | STATE_SCREEN)));
    a.set_filter(17);  // only four bits
    EXPECT_EQ(a.filter(), 1);
    EXPECT_EQ(a.primitive(), PRIMITIVE_TRIANGLES);
    EXPECT_EQ(render_float_to_dword(1.0f), 0x3f800000u);
}

}  // namespace
}  // namespace KIX
