/*
 * Checks single vertices and vertex arrays. A vertex transform moves only the position; the tests
 * also cover array access and resizing, calls on empty arrays having no effect, texture-coordinate
 * edits, position edits, deep copying and applying a KS_TRANSFORM3. Buffers made by resize or
 * copy_from are released by the test itself with free_vertices and free_indices. The fixture
 * builds a fresh quad before each test and frees it after.
 */
#include "engine/core/vertex.h"

#include <gtest/gtest.h>

#include <numbers>

namespace KIX {
namespace {

constexpr float kPi = static_cast<float>(std::numbers::pi);

// A unit quad owned by the fixture, u running over the first quarter.
class VertexArrayTest : public ::testing::Test
{
protected:
    // The corners run counterclockwise. u is x·0.25, so it spans 0 to 0.25, and v is y. The
    // Positions test calls this again to restore the quad.
    void SetUp() override
    {
        array.resize(4);
        const float corners[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        for (int i = 0; i < 4; ++i) {
            array.vertex(i)->set_position(corners[i][0], corners[i][1], 0);
            array.vertex(i)->set_uv(corners[i][0] * 0.25f, corners[i][1]);
        }
    }
    void TearDown() override { array.free_vertices(); }
    KS_VERTEX_ARRAY array;
};

TEST(Vertex, TransformMovesOnlyThePosition)
{
    KS_VERTEX v;
    v.set_position(1, 2, 3);
    v.normal.set(0, 0, 1);
    // Colours are packed ARGB; here alpha is 0x80.
    v.set_color(0x80112233u);
    v.set_uv(0.5f, 0.25f);
    v.transform(matrix_translation(10, 20, 30));
    EXPECT_EQ(v.position, KS_VECTOR3(11, 22, 33));
    EXPECT_EQ(v.normal, KS_VECTOR3(0, 0, 1));
    EXPECT_EQ(v.color.argb(), 0x80112233u);
    EXPECT_EQ(v.u, 0.5f);
    EXPECT_EQ(v.v, 0.25f);
}

TEST_F(VertexArrayTest, AccessAndResize)
{
    EXPECT_EQ(array.vertex_count(), 4);
    EXPECT_EQ(array.vertex(0), array.vertices);
    // Indexes outside [0, count) give null.
    EXPECT_EQ(array.vertex(4), nullptr);
    EXPECT_EQ(array.vertex(-1), nullptr);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(array.vertex(i)->color.argb(), 0xFFFFFFFFu);
    array.set_color(0x11223344u);
    EXPECT_EQ(array.color(), 0x11223344u);
    // The last vertex becomes a copy of the first: (0, 1, 0) turns into (0, 0, 0).
    array.close_loop();
    EXPECT_EQ(array.vertex(3)->position, KS_VECTOR3(0, 0, 0));
}

TEST(VertexArray, EmptyArraysAreLeftAlone)
{
    // Every call below must do nothing on an empty array, and color() reports 0.
    KS_VERTEX_ARRAY empty;
    EXPECT_TRUE(empty.empty());
    EXPECT_EQ(empty.color(), 0u);
    empty.set_color(0xFF000000u);
    empty.offset(1, 1, 1);
    empty.offset_uv(1, 1);
    empty.rotate(1, 1, 1);
    empty.rotate_uv(1, 0, 0);
    empty.scale_about(0, 0, 0, 2, 2, 2);
    empty.close_loop();
    EXPECT_EQ(empty.vertex(0), nullptr);
    KS_VERTEX one;
    // The array wraps one but with a count of 0, so set_color must leave one's default white
    // alone.
    KS_VERTEX_ARRAY counted_zero(&one, 0, nullptr, 0);
    EXPECT_EQ(counted_zero.color(), 0u);  // a count of 0 is never read
    counted_zero.set_color(0x12345678u);
    EXPECT_EQ(one.color.argb(), 0xFFFFFFFFu);
}

TEST_F(VertexArrayTest, TextureCoordinates)
{
    // Vertex 1's u of 0.25 becomes 0.5.
    array.offset_uv(0.25f, 0);  // the next quarter of a strip
    EXPECT_FLOAT_EQ(array.vertex(0)->u, 0.25f);
    EXPECT_FLOAT_EQ(array.vertex(1)->u, 0.5f);
    KS_VERTEX_ARRAY single;
    single.resize(1);
    single.vertex(0)->set_uv(0, 0);
    // (0, 0) turned by π about (0.5, 0.5) lands on (1, 1).
    single.rotate_uv(kPi, 0.5f, 0.5f);
    EXPECT_NEAR(single.vertex(0)->u, 1, 1e-6f);
    EXPECT_NEAR(single.vertex(0)->v, 1, 1e-6f);
    // 0.5 + (1 − 0.5)·2 = 1.5.
    single.scale_uv_about(0.5f, 0.5f, 2, 2);
    EXPECT_NEAR(single.vertex(0)->u, 1.5f, 1e-6f);
    single.free_vertices();
    EXPECT_TRUE(single.empty());
}

TEST_F(VertexArrayTest, Positions)
{
    // The angles are about X, Y and Z; a quarter turn about Z takes (1, 0, 0) to (0, 1, 0).
    array.rotate(0, 0, kPi / 2);
    EXPECT_NEAR(array.vertex(1)->position.x, 0, 1e-6f);
    EXPECT_NEAR(array.vertex(1)->position.y, 1, 1e-6f);
    array.rotate(kPi / 2, 0, 0);  // about X: y goes to -z
    EXPECT_NEAR(array.vertex(1)->position.y, 0, 1e-6f);
    EXPECT_NEAR(array.vertex(1)->position.z, -1, 1e-6f);
    array.rotate(0, kPi / 2, 0);  // about Y: -z goes to x
    EXPECT_NEAR(array.vertex(1)->position.x, 1, 1e-6f);
    EXPECT_NEAR(array.vertex(1)->position.z, 0, 1e-6f);
    SetUp();
    // Vertex 0 becomes (1 + (0 − 1)·2, 1 + (0 − 1)·3) = (−1, −2).
    array.scale_about(1, 1, 0, 2, 3, 1);
    EXPECT_EQ(array.vertex(0)->position, KS_VECTOR3(-1, -2, 0));
    array.offset(1, 2, 3);
    // The offset adds (1, 2, 3): (−1, −2, 0) becomes (0, 0, 3).
    EXPECT_EQ(array.vertex(0)->position, KS_VECTOR3(0, 0, 3));
}

TEST_F(VertexArrayTest, CopyAndTransform)
{
    u16 indices[6] = {0, 1, 2, 0, 2, 3};
    array.set_indices(indices, 6);
    KS_VERTEX_ARRAY copy;
    // copy_from gives the copy its own vertex and index buffers, which it later frees itself.
    copy.copy_from(array);
    EXPECT_NE(copy.vertices, array.vertices);
    EXPECT_NE(copy.indices, array.indices);
    EXPECT_EQ(copy.index_count(), 6);
    EXPECT_EQ(copy.indices[5], 3);
    EXPECT_EQ(copy.vertex(2)->position, KS_VECTOR3(1, 1, 0));
    KS_TRANSFORM3 t;
    t.set_position(10, 20, 0);
    t.set_scale(2, 2, 1);
    t.set_pivot(1, 1, 0);
    copy.apply_transform(t);
    // Vertex 0 at the origin lands at the position less the pivot, (9, 19).
    EXPECT_EQ(copy.vertex(0)->position, KS_VECTOR3(9, 19, 0));
    copy.free_vertices();
    copy.free_indices();
    array.set_indices(nullptr, 0);
}

}  // namespace
}  // namespace KIX
