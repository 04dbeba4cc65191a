// Meshes drawn through the real renderer on an offscreen OpenGL surface and
// read back: a PNG picture placed at each anchor, atlas windows (turned
// pictures included), tiling and a particle drawn as a point sprite.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/PRIMITIVES/mesh.h"
#include "engine/PRIMITIVES/particle_system.h"
#include "engine/platform/gpu/gl_surface.h"
#include "engine/platform/renderer.h"
#include "support/png_fixture.h"

namespace KIX {
namespace {

constexpr int SIZE = 64;
constexpr u32 BLACK = 0xff000000u;

// A picture whose every pixel differs, opaque.
u32 picture_pixel(int x, int y)
{
    return 0xff000000u | (static_cast<u32>(x * 40 + 10) << 16) | (static_cast<u32>(y * 40 + 10) << 8) | 0x80u;
}

class MeshDraw : public ::testing::Test
{
protected:
    void SetUp() override
    {
        surface = std::make_unique<KC_GL_SURFACE>(SIZE, SIZE);
        if (!surface->ok())
            GTEST_SKIP() << "no offscreen GL surface: " << surface->error();
        ASSERT_EQ(renderer.init(surface->window(), 0.1f, 0.0f), 1);
        renderer.set_mode(SIZE, SIZE, false, false);
        renderer.clear_color = BLACK;
    }

    KS_TEXTURE* texture(int w, int h, const std::vector<u32>& argb)
    {
        const std::vector<unsigned char> bytes = make_png(w, h, argb);
        KS_TEXTURE* t = renderer.create_texture_from_memory(bytes.data(), static_cast<int>(bytes.size()));
        EXPECT_NE(t, renderer.default_texture);
        return t;
    }

    // Draws the meshes in one frame and reads the whole screen back.
    template <typename... MESH>
    std::vector<u32> frame(MESH&... meshes)
    {
        std::vector<u32> pixels(SIZE * SIZE, 0u);
        EXPECT_EQ(renderer.begin_frame(), 1);
        (meshes.draw(), ...);
        EXPECT_TRUE(renderer.read_pixels(0, 0, SIZE, SIZE, pixels.data()));
        EXPECT_EQ(renderer.end_frame(), 0);
        return pixels;
    }

    std::unique_ptr<KC_GL_SURFACE> surface;
    KC_RENDERER renderer;
};

TEST_F(MeshDraw, PictureLandsOnItsAnchorPoint)
{
    constexpr int W = 6, H = 4;
    std::vector<u32> pic;
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
            pic.push_back(picture_pixel(x, y));
    KS_TEXTURE* tex = texture(W, H, pic);
    struct Case
    {
        int code, left, top;  // where the picture's top-left pixel must land
    };
    const Case cases[] = {
        {ANCHOR_CENTER, 29, 30},      {ANCHOR_TOP_LEFT, 32, 32},     {ANCHOR_TOP_RIGHT, 26, 32},
        {ANCHOR_BOTTOM_LEFT, 32, 28}, {ANCHOR_BOTTOM_RIGHT, 26, 28}, {ANCHOR_TOP, 29, 32},
        {ANCHOR_BOTTOM, 29, 28},      {ANCHOR_LEFT, 32, 30},         {ANCHOR_RIGHT, 26, 30},
    };
    for (const Case& c : cases) {
        KC_MESH mesh(tex, nullptr);
        mesh.set_filter(FILTER_POINT);
        mesh.set_position(32, 32, 0);
        mesh.set_anchor(c.code, 0, 0);
        const std::vector<u32> px = frame(mesh);
        for (int y = -1; y <= H; ++y) {
            for (int x = -1; x <= W; ++x) {
                const bool inside = x >= 0 && x < W && y >= 0 && y < H;
                EXPECT_EQ(px[(c.top + y) * SIZE + c.left + x], inside ? picture_pixel(x, y) : BLACK)
                    << "anchor " << c.code << " picture pixel " << x << "," << y;
            }
        }
    }
}

TEST_F(MeshDraw, AtlasWindowsShowTheirPictureTurnedBackUpright)
{
    // A 8x8 atlas: an upright 4x2 picture at (0, 0) and the same picture stored
    // turned a quarter turn as 2x4 at (4, 4); the rest grey.
    constexpr int A = 8, W = 4, H = 2;
    std::vector<u32> atlas(A * A, 0xff808080u);
    for (int y = 0; y < H; ++y) {
        for (int x = 0; x < W; ++x) {
            atlas[y * A + x] = picture_pixel(x, y);
            // Stored turned: the picture's x runs up the window, its y across it.
            atlas[(4 + (W - 1 - x)) * A + 4 + y] = picture_pixel(x, y);
        }
    }
    KS_TEXTURE* tex = texture(A, A, atlas);
    KS_MESH_DESC upright;
    upright.texture = tex;
    upright.width = W;
    upright.height = H;
    upright.left = 0.0f;
    upright.top = 0.0f;
    upright.right = 0.5f;
    upright.bottom = 0.25f;
    KS_MESH_DESC turned = upright;
    turned.left = 0.5f;
    turned.top = 0.5f;
    turned.right = 0.75f;
    turned.bottom = 1.0f;
    turned.rotated = true;

    KC_MESH a, b;
    ASSERT_EQ(a.build(&upright, nullptr), 1);
    ASSERT_EQ(b.build(&turned, nullptr), 1);
    for (KC_MESH* m : {&a, &b})
        m->set_filter(FILTER_POINT);
    a.set_position(10, 10, 0);
    b.set_position(30, 10, 0);
    const std::vector<u32> px = frame(a, b);
    for (int y = 0; y < H; ++y) {
        for (int x = 0; x < W; ++x) {
            EXPECT_EQ(px[(10 + y) * SIZE + 10 + x], picture_pixel(x, y)) << "upright " << x << "," << y;
            EXPECT_EQ(px[(10 + y) * SIZE + 30 + x], picture_pixel(x, y)) << "turned " << x << "," << y;
        }
    }

    // One grid cell of the upright window: its right half.
    a.set_frame(2, 1, 1, true);
    const std::vector<u32> cell = frame(a);
    EXPECT_EQ(cell[10 * SIZE + 10], picture_pixel(2, 0));
    EXPECT_EQ(cell[11 * SIZE + 11], picture_pixel(3, 1));
    EXPECT_EQ(cell[10 * SIZE + 12], BLACK);
}

TEST_F(MeshDraw, TiledTextureRepeatsOnlyWhenAddressingWraps)
{
    constexpr int T = 4;
    std::vector<u32> pic;
    for (int y = 0; y < T; ++y)
        for (int x = 0; x < T; ++x)
            pic.push_back(picture_pixel(x, y));
    KS_TEXTURE* tex = texture(T, T, pic);
    KC_MESH mesh(tex, nullptr);
    mesh.set_filter(FILTER_POINT);
    mesh.set_size(10, 6);
    mesh.tile_texture();
    mesh.set_position(20, 20, 0);
    mesh.set_address(ADDRESS_WRAP);
    std::vector<u32> px = frame(mesh);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 10; ++x)
            EXPECT_EQ(px[(20 + y) * SIZE + 20 + x], picture_pixel(x % T, y % T)) << x << "," << y;
    // Clamped, the last column and row stretch over the rest of the quad.
    mesh.set_address(ADDRESS_CLAMP);
    px = frame(mesh);
    EXPECT_EQ(px[25 * SIZE + 29], picture_pixel(T - 1, T - 1));
}

TEST_F(MeshDraw, ParticleIsDrawnAsAPointSpriteAtItsPlace)
{
    KS_TEXTURE* tex = texture(4, 4, std::vector<u32>(16, 0xffffffffu));
    KS_PARTICLE t;
    t.size = 4;
    KC_PARTICLE_SYSTEM system(tex, &t);
    system.start_color = KS_COLORF(0xff00ff00u);
    system.set_emitter_circle(40, 24, 0);
    system.start();
    std::vector<u32> px(SIZE * SIZE, 0u);
    ASSERT_EQ(renderer.begin_frame(), 1);
    system.draw();
    ASSERT_TRUE(renderer.read_pixels(0, 0, SIZE, SIZE, px.data()));
    renderer.end_frame();
    EXPECT_EQ(px[24 * SIZE + 40] & 0x00ffffffu, 0x00ff00u);
    EXPECT_EQ(px[24 * SIZE + 50], BLACK);
}

}  // namespace
}  // namespace KIX
