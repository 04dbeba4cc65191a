// KC_MESH geometry: sizes, texture windows (turned atlas pictures included),
// grid cells, tiling, anchors, colours, transform setters and the guards on
// meshes without a texture, a transform or four vertices. No drawing here.
#include <gtest/gtest.h>

#include "engine/PRIMITIVES/mesh.h"

namespace KIX {
namespace {

struct Corner
{
    float x, y, u, v;
};

void expect_corners(const KC_MESH& m, const Corner (&want)[4])
{
    for (int i = 0; i < 4; ++i) {
        const KS_VERTEX& v = m.array.vertices[i];
        EXPECT_FLOAT_EQ(v.position.x, want[i].x) << "vertex " << i;
        EXPECT_FLOAT_EQ(v.position.y, want[i].y) << "vertex " << i;
        EXPECT_FLOAT_EQ(v.u, want[i].u) << "vertex " << i;
        EXPECT_FLOAT_EQ(v.v, want[i].v) << "vertex " << i;
    }
}

KS_TEXTURE texture_of(int w, int h)
{
    KS_TEXTURE t;
    t.size = KS_VECTOR2I(w, h);
    return t;
}

KS_MESH_DESC window_of(KS_TEXTURE* tex, float w, float h, float left, float top, float right, float bottom,
                       bool rotated)
{
    KS_MESH_DESC d;
    d.texture = tex;
    d.width = w;
    d.height = h;
    d.left = left;
    d.top = top;
    d.right = right;
    d.bottom = bottom;
    d.rotated = rotated;
    return d;
}

TEST(Mesh, QuadBuiltForATextureCoversItWithWhiteCornersAndTheDefaultState)
{
    KS_TEXTURE tex = texture_of(64, 32);
    KC_MESH m(&tex, nullptr);
    expect_corners(m, {{0, 0, 0, 0}, {64, 0, 1, 0}, {64, 32, 1, 1}, {0, 32, 0, 1}});
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(m.get_vertex_color(i), 0xffffffffu);
    EXPECT_EQ(m.array.n_indices, 6);
    const u16 quad_order[6] = {0, 1, 2, 0, 2, 3};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(m.array.indices[i], quad_order[i]);
    EXPECT_EQ(m.state.value, 0x2432u);
    ASSERT_NE(m.transform, nullptr);
    EXPECT_TRUE(m.owns_transform);
    EXPECT_EQ(m.get_texture(), &tex);
}

TEST(Mesh, AnchorsPlaceThePivotOnTheirPointOfTheQuad)
{
    struct Case
    {
        int code;
        float dx, dy, px, py;
    };
    const Case cases[] = {
        {ANCHOR_CENTER, 0, 0, 50, 25},         {ANCHOR_TOP_LEFT, 0, 0, 0, 0},        {ANCHOR_TOP_RIGHT, 0, 0, 100, 0},
        {ANCHOR_BOTTOM_LEFT, 0, 0, 0, 50},     {ANCHOR_BOTTOM_RIGHT, 0, 0, 100, 50}, {ANCHOR_TOP, 0, 0, 50, 0},
        {ANCHOR_BOTTOM, 0, 0, 50, 50},         {ANCHOR_LEFT, 0, 0, 0, 25},           {ANCHOR_RIGHT, 0, 0, 100, 25},
        {ANCHOR_BOTTOM_RIGHT, 10, 0, 110, 50}, {ANCHOR_CENTER, -5, 7, 45, 32},
    };
    KS_TEXTURE tex = texture_of(100, 50);
    KC_MESH m(&tex, nullptr);
    for (const Case& c : cases) {
        m.set_anchor(c.code, c.dx, c.dy);
        EXPECT_EQ(m.anchor, c.code);
        EXPECT_FLOAT_EQ(m.transform->pivot.x, c.px) << "code " << c.code;
        EXPECT_FLOAT_EQ(m.transform->pivot.y, c.py) << "code " << c.code;
        m.set_anchor_font(c.code, c.dx, c.dy);
        EXPECT_FLOAT_EQ(m.transform->pivot.y, c.py) << "font form, code " << c.code;
    }
    // Unknown codes are stored but leave the pivot alone.
    m.set_anchor(ANCHOR_TOP_LEFT, 3, 4);
    for (int code : {-1, 9, 42}) {
        m.set_anchor(code, 20, 20);
        EXPECT_EQ(m.anchor, code);
        EXPECT_FLOAT_EQ(m.transform->pivot.x, 3);
        EXPECT_FLOAT_EQ(m.transform->pivot.y, 4);
    }
}

TEST(Mesh, FramePicksAGridCellOfTheWindowAndCanTakeItsSize)
{
    KS_TEXTURE tex = texture_of(256, 128);
    KC_MESH m(&tex, nullptr);
    m.set_frame(4, 2, 5, true);
    expect_corners(m, {{0, 0, 0.25f, 0.5f}, {64, 0, 0.5f, 0.5f}, {64, 64, 0.5f, 1}, {0, 64, 0.25f, 1}});

    // Inside an atlas window the cell is a share of the window, not the texture.
    KS_MESH_DESC d = window_of(&tex, 100, 40, 0.5f, 0.0f, 1.0f, 0.5f, false);
    ASSERT_EQ(m.build(&d, nullptr), 1);
    m.set_frame(2, 1, 1, false);
    expect_corners(m, {{0, 0, 0.75f, 0}, {100, 0, 1, 0}, {100, 40, 1, 0.5f}, {0, 40, 0.75f, 0.5f}});
}

TEST(Mesh, TurnedAtlasPictureIsReadAQuarterTurnRound)
{
    KS_TEXTURE tex = texture_of(512, 512);
    KS_MESH_DESC d = window_of(&tex, 30, 60, 0.25f, 0.5f, 0.5f, 0.625f, true);
    KC_MESH m(&tex, nullptr);
    ASSERT_EQ(m.build(&d, nullptr), 1);
    EXPECT_TRUE(m.rotated);
    // Top-left of the picture is at (umin, vmax), top-right at (umin, vmin).
    expect_corners(m, {{0, 0, 0.25f, 0.625f}, {30, 0, 0.25f, 0.5f}, {30, 60, 0.5f, 0.5f}, {0, 60, 0.5f, 0.625f}});
    // The right half of the picture is the top half of the stored window.
    m.set_uv_rect(0.5f, 0, 1, 1);
    EXPECT_FLOAT_EQ(m.array.vertices[0].v, 0.5625f);
    EXPECT_FLOAT_EQ(m.array.vertices[1].v, 0.5f);
}

TEST(Mesh, TilingRepeatsTheTextureOverALargerQuad)
{
    KS_TEXTURE tex = texture_of(64, 32);
    KC_MESH m(&tex, nullptr);
    m.set_size(200, 100);
    m.tile_texture();
    expect_corners(m, {{0, 0, 0, 0}, {200, 0, 3.125f, 0}, {200, 100, 3.125f, 3.125f}, {0, 100, 0, 3.125f}});
    // Within a half-texture window the repeat counts are of the window.
    m.set_uv_window(0, 0, 0.5f, 0.5f);
    m.tile_texture_in_window();
    EXPECT_FLOAT_EQ(m.array.vertices[2].u, 200.0f / 32.0f * 0.5f);
    EXPECT_FLOAT_EQ(m.array.vertices[2].v, 100.0f / 16.0f * 0.5f);
}

TEST(Mesh, PixelAndAbsoluteCoordinatesAndInsets)
{
    KS_TEXTURE tex = texture_of(200, 100);
    KC_MESH m(&tex, nullptr);
    m.set_uv_pixels(50, 25, 100, 50);
    expect_corners(m, {{0, 0, 0.25f, 0.25f}, {200, 0, 0.5f, 0.25f}, {200, 100, 0.5f, 0.5f}, {0, 100, 0.25f, 0.5f}});
    m.set_uv_coords(0.1f, 0.2f, 0.3f, 0.4f, true);
    expect_corners(m, {{0, 0, 0.1f, 0.4f}, {200, 0, 0.1f, 0.2f}, {200, 100, 0.3f, 0.2f}, {0, 100, 0.3f, 0.4f}});
    m.set_uv_coords(0, 0, 1, 1);
    m.inset_uv(0);
    expect_corners(m, {{0, 0, 0.01f, 0.01f}, {200, 0, 0.99f, 0.01f}, {200, 100, 0.99f, 0.99f}, {0, 100, 0.01f, 0.99f}});
    m.set_uv_window(0.5f, 0, 1, 0.5f);
    m.size_from_texture(2, 1);
    EXPECT_FLOAT_EQ(m.width(), 200);
    EXPECT_FLOAT_EQ(m.height(), 50);
}

TEST(Mesh, ColoursAndTransformSetters)
{
    KS_TEXTURE tex = texture_of(16, 16);
    KS_TRANSFORM3 owner;
    KC_MESH m(&tex, &owner);
    EXPECT_EQ(m.transform, &owner);
    EXPECT_FALSE(m.owns_transform);
    m.set_corner_colors(1, 2, 3, 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(m.get_vertex_color(i), static_cast<u32>(i + 1));
    m.set_color(0x80ff0000u);
    EXPECT_EQ(m.array.color(), 0x80ff0000u);

    m.set_scale(2, 0, 1);
    EXPECT_FLOAT_EQ(m.get_scale_x(), 2);
    EXPECT_FLOAT_EQ(m.get_scale_y(), 2);
    m.set_scale(2, 3, 1);
    EXPECT_FLOAT_EQ(m.get_scale_y(), 3);
    m.set_position(1, 2, 3);
    m.set_angle(0.5f);
    EXPECT_FLOAT_EQ(owner.pos.y, 2);
    EXPECT_FLOAT_EQ(owner.rotation.z, 0.5f);

    // draw_at places the mesh once and puts everything back (z 0, scale z 1).
    owner.scale.z = 5;
    m.draw_at(100, 200, 1.0f, 4, 4);
    EXPECT_FLOAT_EQ(owner.pos.x, 1);
    EXPECT_FLOAT_EQ(owner.pos.y, 2);
    EXPECT_FLOAT_EQ(owner.pos.z, 0);
    EXPECT_FLOAT_EQ(owner.rotation.z, 0.5f);
    EXPECT_FLOAT_EQ(owner.scale.x, 2);
    EXPECT_FLOAT_EQ(owner.scale.y, 3);
    EXPECT_FLOAT_EQ(owner.scale.z, 1);
}

TEST(Mesh, StateWordHelpers)
{
    KS_TEXTURE tex = texture_of(8, 8);
    KC_MESH m(&tex, nullptr);
    m.set_filter(1);
    m.set_address(7);  // only the two address bits are taken
    EXPECT_EQ(m.state.value, 0x2412u | (3u << 15));
    EXPECT_EQ(m.set_texture(nullptr), 1);
    EXPECT_EQ(m.state.value & (1u << 10), 0u);
    EXPECT_EQ(m.set_texture(&tex), 1);
    EXPECT_NE(m.state.value & (1u << 10), 0u);
    m.state.value = 0x40000;  // antialias bit only
    m.reset_state();
    EXPECT_EQ(m.state.value, 0x42432u);

    EXPECT_EQ(m.auto_filter(), 0);  // unturned, unscaled: crisp pixels
    EXPECT_EQ((m.state.value >> 4) & 0xf, 0u);
    m.set_angle(0.1f);
    EXPECT_EQ(m.auto_filter(), 1);
    EXPECT_EQ((m.state.value >> 4) & 0xf, 3u);
}

TEST(Mesh, CopiesOwnTheirQuadAndCopyAnOwnedTransform)
{
    KS_TEXTURE tex = texture_of(32, 16);
    KC_MESH owning(&tex, nullptr);
    owning.transform->set_position(5, 6, 7);
    owning.state.value = 0xab002432u;
    KC_MESH copy(owning);
    EXPECT_NE(copy.quad, owning.quad);
    EXPECT_NE(copy.transform, owning.transform);
    EXPECT_TRUE(copy.owns_transform);
    EXPECT_FLOAT_EQ(copy.transform->pos.z, 7);
    EXPECT_EQ(copy.state.value, 0x002432u);
    EXPECT_FLOAT_EQ(copy.width(), 32);

    KS_TRANSFORM3 shared;
    KC_MESH sharing(&tex, &shared);
    KC_MESH copy2(sharing);
    EXPECT_EQ(copy2.transform, &shared);
    EXPECT_FALSE(copy2.owns_transform);

    // A textured mesh with no transform at all: the copy makes its own and
    // frees it with itself.
    KC_MESH bare;
    bare.set_texture(&tex);
    KC_MESH copy3(bare);
    ASSERT_NE(copy3.transform, nullptr);
    EXPECT_TRUE(copy3.owns_transform);
}

TEST(Mesh, ReplacingAnOwnedTransformFreesItAndNeverFreesTheCallers)
{
    KS_TEXTURE tex = texture_of(8, 8);
    KS_TRANSFORM3 external;
    {
        KC_MESH m(&tex, nullptr);
        KS_TRANSFORM3* own = m.transform;
        KS_MESH_DESC d = window_of(&tex, 4, 4, 0, 0, 1, 1, false);
        ASSERT_EQ(m.build(&d, own), 1);  // its own transform handed back stays owned
        EXPECT_EQ(m.transform, own);
        EXPECT_TRUE(m.owns_transform);
        m.set_transform(&external);
        EXPECT_EQ(m.get_transform(), &external);
        EXPECT_FALSE(m.owns_transform);
        m.set_transform(nullptr);
        EXPECT_EQ(m.get_transform(), &external);
    }  // the mesh must not delete `external` here
    KC_MESH other(&tex, nullptr);
    other.attach_transform(&external);
    EXPECT_FALSE(other.owns_transform);
    other.set_position(1, 2, 0);
    EXPECT_FLOAT_EQ(external.pos.y, 2);
}

TEST(Mesh, BuildWithoutTextureFailsAndChangesNothing)
{
    KS_TEXTURE tex = texture_of(10, 10);
    KC_MESH m(&tex, nullptr);
    KS_MESH_DESC d;  // no texture
    d.width = 99;
    EXPECT_EQ(m.build(nullptr, nullptr), -1);
    EXPECT_EQ(m.build(&d, nullptr), -1);
    EXPECT_FLOAT_EQ(m.width(), 10);
    EXPECT_EQ(m.get_texture(), &tex);

    // A mesh made without a texture still keeps its owner's transform.
    KS_TRANSFORM3 owner;
    KC_MESH bare(nullptr, &owner);
    EXPECT_EQ(bare.transform, &owner);
    bare.set_position(3, 4, 0);
    EXPECT_FLOAT_EQ(owner.pos.x, 3);
}

TEST(Mesh, GuardsAgainstMissingPartsAndEmptyDivisors)
{
    // No texture: tiling and pixel windows would divide by a zero size.
    KC_MESH m;
    m.set_size(40, 20);
    m.set_uv_rect(0, 0, 1, 1);
    m.tile_texture();
    m.tile_texture_in_window();
    m.set_uv_pixels(1, 2, 3, 4);
    EXPECT_FLOAT_EQ(m.array.vertices[2].u, 1);
    EXPECT_FLOAT_EQ(m.array.vertices[2].v, 1);
    // A grid of no cells leaves the window as it was.
    m.set_frame(0, 3, 1, true);
    m.set_frame(3, 0, 1, true);
    EXPECT_FLOAT_EQ(m.array.vertices[2].u, 1);
    EXPECT_FLOAT_EQ(m.width(), 40);
    // No transform: the setters and the anchor do nothing but keep the code.
    m.set_position(1, 1, 1);
    m.set_scale(2, 2, 2);
    m.set_angle(1);
    m.set_anchor(ANCHOR_CENTER, 0, 0);
    m.draw_at(1, 2, 0, 1, 1);
    EXPECT_EQ(m.get_transform(), nullptr);
    EXPECT_FLOAT_EQ(m.get_scale_x(), 1);
    // Out-of-range vertex indices are ignored.
    m.set_vertex_color(4, 0);
    m.set_vertex_color(-1, 0);
    EXPECT_EQ(m.get_vertex_color(4), 0u);
    // A fresh texture-less transform is made on demand by copy_transform.
    KS_TRANSFORM3 t;
    t.set_position(9, 8, 7);
    t.flag = 3;
    m.copy_transform(t);
    ASSERT_NE(m.get_transform(), nullptr);
    EXPECT_EQ(m.get_transform()->flag, 3);
    EXPECT_FLOAT_EQ(m.get_transform()->pos.x, 9);
}

TEST(Mesh, MeshesOnOtherArraysNeverReachPastTheirVertices)
{
    u16 idx[2] = {0, 1};
    KC_MESH line(2, nullptr, nullptr, idx, 2);
    EXPECT_EQ(line.state.value, 0u);
    EXPECT_EQ(line.get_vertex_color(1), 0xffffffffu);
    line.set_size(10, 10);
    line.set_uv_rect(0, 0, 1, 1);
    line.set_uv_coords(0, 0, 1, 1);
    line.inset_uv(0.5f);
    line.set_corner_colors(1, 2, 3, 4);
    EXPECT_EQ(line.get_vertex_color(1), 2u);
    EXPECT_FLOAT_EQ(line.width(), 0);

    KC_MESH empty(nullptr, 0, nullptr, nullptr, nullptr, 0);
    EXPECT_TRUE(empty.is_empty());
    EXPECT_EQ(empty.set_texture(nullptr), -1);
}

}  // namespace
}  // namespace KIX
