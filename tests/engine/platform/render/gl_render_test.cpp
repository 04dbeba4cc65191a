// The renderer on real OpenGL (offscreen, llvmpipe), pixels read back: the
// clear, the screen camera, the letterbox, point filtering, blending and
// texture addressing.
#include <GL/gl.h>
#include <malloc.h>

#include <cstdlib>
#include <cstring>

#include "engine/platform/gpu/gl_device.h"
#include "engine/platform/gpu/gl_surface.h"
#include "engine/platform/heap.h"
#include "render_fixture.h"

namespace KIX {
namespace {

constexpr u32 kScreenTriangles = STATE_SCREEN | (PRIMITIVE_TRIANGLES << STATE_PRIMITIVE_SHIFT);
constexpr u32 kScreenTextured = kScreenTriangles | STATE_TEXTURED;

class GlRender : public ::testing::Test
{
protected:
    // A window of the given size with the renderer in a windowed mode of that size.
    void open(int width, int height)
    {
        surface = std::make_unique<KC_GL_SURFACE>(width, height);
        ASSERT_TRUE(surface->ok()) << surface->error();
        renderer = std::make_unique<KC_RENDERER>();
        ASSERT_EQ(renderer->init(surface->window(), 0.1f, 0.0f), 1);
        renderer->set_mode(width, height, false, false);
    }

    void TearDown() override
    {
        renderer.reset();
        surface.reset();
    }

    void quad(float x, float y, float w, float h, u32 color, u32 word, KS_TEXTURE* texture = nullptr,
              float u_max = 1.0f, float v_max = 1.0f)
    {
        KS_TEST_QUAD q(x, y, w, h, color, u_max, v_max);
        KS_RENDER_STATE state(word);
        renderer->batch(q.v, texture, &state, 4, KS_TEST_QUAD::indices, 6);
    }

    // A texture made from the given texels through the picture decoder.
    KS_TEXTURE* texture_of(int w, int h, const std::vector<u32>& texels)
    {
        std::vector<unsigned char> png = make_png(w, h, texels);
        return renderer->create_texture_from_memory(png.data(), static_cast<int>(png.size()));
    }

    std::vector<u32> read(int x, int y, int w, int h)
    {
        std::vector<u32> pixels(static_cast<size_t>(w) * h, 0xdeadbeefu);
        EXPECT_TRUE(renderer->read_pixels(x, y, w, h, pixels.data()));
        return pixels;
    }

    static bool near(u32 a, u32 b, int tolerance = 1)
    {
        for (int shift = 0; shift < 32; shift += 8) {
            int ca = static_cast<int>((a >> shift) & 0xff), cb = static_cast<int>((b >> shift) & 0xff);
            if (std::abs(ca - cb) > tolerance)
                return false;
        }
        return true;
    }

    std::unique_ptr<KC_GL_SURFACE> surface;
    std::unique_ptr<KC_RENDERER> renderer;
};

// Pictures are decoded into one buffer that is reused from picture to
// picture and handed to the driver in one call: each texture must hold its
// own picture whole, whatever came before it, larger or smaller, and a
// pixel upload replaces a texture's words.
TEST_F(GlRender, EachPictureMadeInTurnHoldsItsOwnPixels)
{
    open(16, 16);
    struct CASE
    {
        int width, height;
        u32 seed;
    };
    const CASE cases[] = {{64, 48, 0x10000u}, {2, 3, 0x200u}, {33, 7, 0x3u}, {64, 64, 0x40400u}, {1, 1, 0x5u}};
    const auto word = [](const CASE& c, int i) {
        return 0xff000000u | ((c.seed * static_cast<u32>(i + 1)) & 0xffffffu);
    };
    std::vector<KS_TEXTURE*> made;
    for (const CASE& c : cases) {
        std::vector<u32> pixels(static_cast<size_t>(c.width) * c.height);
        for (size_t i = 0; i < pixels.size(); ++i)
            pixels[i] = word(c, static_cast<int>(i));
        std::vector<unsigned char> png = make_png(c.width, c.height, pixels);
        made.push_back(renderer->create_texture_from_memory(png.data(), static_cast<int>(png.size())));
        ASSERT_NE(made.back(), renderer->default_texture);
    }
    for (size_t k = 0; k < made.size(); ++k) {
        const CASE& c = cases[k];
        ASSERT_EQ(made[k]->size, KS_VECTOR2I(c.width, c.height));
        const auto* held = static_cast<const u32*>(renderer->lock_texture(made[k]));
        ASSERT_NE(held, nullptr);
        int wrong = 0;
        for (int i = 0; i < c.width * c.height; ++i)
            wrong += held[i] != word(c, i);
        EXPECT_EQ(wrong, 0) << "picture " << k << " of " << c.width << " x " << c.height;
        renderer->unlock_texture(made[k]);
    }
    const u32 replaced[6] = {1, 2, 3, 4, 5, 6};
    ASSERT_TRUE(renderer->upload_pixels(made[1], replaced));
    const auto* held = static_cast<const u32*>(renderer->lock_texture(made[1]));
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(std::vector<u32>(held, held + 6), std::vector<u32>(replaced, replaced + 6));
    renderer->unlock_texture(made[1]);
}

TEST_F(GlRender, EveryPixelTakesTheClearColour)
{
    open(1024, 768);
    ASSERT_EQ(renderer->begin_frame(), 1);
    ASSERT_EQ(renderer->end_frame(), 0);
    std::vector<u32> pixels = read(0, 0, 1024, 768);
    size_t grey = 0;
    for (u32 p : pixels)
        grey += p == 0xff444444u;
    EXPECT_EQ(grey, pixels.size());
}

TEST_F(GlRender, LogicalPixelLandsOnThatPixel)
{
    open(1024, 768);
    renderer->clear_color = KS_COLOR(0xff000000u);
    const int points[][2] = {{0, 0}, {1, 1}, {511, 383}, {512, 384}, {700, 20}, {1022, 766}, {1023, 767}};
    for (const auto& p : points) {
        ASSERT_EQ(renderer->begin_frame(), 1);
        quad(static_cast<float>(p[0]), static_cast<float>(p[1]), 1, 1, 0xffffffffu, kScreenTriangles);
        // The 3x3 block around the pixel (clipped to the screen) has only it lit.
        int x0 = std::max(p[0] - 1, 0), y0 = std::max(p[1] - 1, 0);
        int x1 = std::min(p[0] + 1, 1023), y1 = std::min(p[1] + 1, 767);
        std::vector<u32> block = read(x0, y0, x1 - x0 + 1, y1 - y0 + 1);
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x)
                EXPECT_EQ(block[static_cast<size_t>((y - y0) * (x1 - x0 + 1) + (x - x0))],
                          (x == p[0] && y == p[1]) ? 0xffffffffu : 0xff000000u)
                    << "quad at " << p[0] << "," << p[1] << " pixel " << x << "," << y;
        renderer->end_frame();
    }
}

TEST_F(GlRender, LetterboxCentresTheLogicalScreenOnTheDesktop)
{
    open(1920, 1080);
    static_cast<KC_GL_DEVICE*>(renderer->get_device())->override_desktop_size(1920, 1080);
    renderer->set_mode(1024, 768, true, true);
    renderer->clear_color = KS_COLOR(0xff000000u);
    ASSERT_EQ(renderer->begin_frame(), 1);
    quad(0, 0, 1024, 768, 0xffffffffu, kScreenTriangles);
    std::vector<u32> row = read(0, 540, 1920, 1);
    std::vector<u32> column = read(960, 0, 1, 1080);
    renderer->end_frame();
    // x is scaled by 0.75: the picture covers the middle 1440 columns.
    EXPECT_EQ(row[239], 0xff000000u);
    EXPECT_EQ(row[241], 0xffffffffu);
    EXPECT_EQ(row[1678], 0xffffffffu);
    EXPECT_EQ(row[1680], 0xff000000u);
    EXPECT_EQ(column[0], 0xffffffffu);
    EXPECT_EQ(column[1079], 0xffffffffu);
}

TEST_F(GlRender, PointFilteringShowsExactTexelsOneToOne)
{
    open(64, 64);
    std::vector<u32> texels(16);
    for (size_t i = 0; i < texels.size(); ++i)
        texels[i] = 0xff000000u | static_cast<u32>(i * 0x0f1f2f);
    KS_TEXTURE* texture = texture_of(4, 4, texels);
    ASSERT_NE(texture, renderer->default_texture);
    ASSERT_EQ(renderer->begin_frame(), 1);
    // Linear first, so that the switch to point filtering must reach the device.
    quad(40, 40, 4, 4, 0xffffffffu, kScreenTextured | (FILTER_LINEAR << STATE_FILTER_SHIFT), texture);
    quad(10, 20, 4, 4, 0xffffffffu, kScreenTextured | (FILTER_POINT << STATE_FILTER_SHIFT), texture);
    EXPECT_EQ(read(10, 20, 4, 4), texels);
    renderer->end_frame();
}

TEST_F(GlRender, NormalAndAdditiveBlending)
{
    struct CASE
    {
        u32 word, background, color, expected;
    };
    // The back buffer keeps no alpha (it reads back opaque), as on the original.
    const CASE cases[] = {
        {STATE_BLEND, 0xff0000ffu, 0x80ff0000u, 0xff80007fu},
        {STATE_BLEND | STATE_ADDITIVE, 0xff0000ffu, 0x80ff0000u, 0xff8000ffu},
        {STATE_BLEND | STATE_ADDITIVE, 0xff402000u, 0xff204080u, 0xff606080u},
        {0, 0xff0000ffu, 0x80ff0000u, 0xffff0000u},
        {STATE_BLEND | STATE_FORCE_NO_BLEND, 0xff0000ffu, 0x80ff0000u, 0xffff0000u},
    };
    open(32, 32);
    for (const CASE& c : cases) {
        renderer->clear_color = KS_COLOR(c.background);
        ASSERT_EQ(renderer->begin_frame(), 1);
        quad(8, 8, 8, 8, c.color, kScreenTriangles | c.word);
        u32 pixel = read(12, 12, 1, 1)[0];
        EXPECT_TRUE(near(pixel, c.expected))
            << std::hex << "word " << c.word << ": got " << pixel << " expected " << c.expected;
        renderer->end_frame();
    }
}

TEST_F(GlRender, ClampAgainstWrapOnATiledQuad)
{
    open(32, 8);
    const u32 red = 0xffff0000u, green = 0xff00ff00u;
    KS_TEXTURE* texture = renderer->create_texture(2, 1);
    const u32 texels[2] = {red, green};
    ASSERT_TRUE(renderer->upload_pixels(texture, texels));
    struct CASE
    {
        int address;
        std::vector<u32> expected;
    };
    const CASE cases[] = {
        {ADDRESS_CLAMP, {red, red, green, green, green, green, green, green}},
        {ADDRESS_WRAP_U, {red, red, green, green, red, red, green, green}},
        {ADDRESS_WRAP, {red, red, green, green, red, red, green, green}},
        {ADDRESS_WRAP_V, {red, red, green, green, green, green, green, green}},
    };
    for (const CASE& c : cases) {
        ASSERT_EQ(renderer->begin_frame(), 1);
        // Eight pixels wide with u from 0 to 2: the texture twice over when it wraps.
        quad(4, 2, 8, 2, 0xffffffffu, kScreenTextured | (static_cast<u32>(c.address) << STATE_ADDRESS_SHIFT), texture,
             2.0f);
        EXPECT_EQ(read(4, 2, 8, 1), c.expected) << "address " << c.address;
        renderer->end_frame();
    }
}

TEST_F(GlRender, SizedPointsAndLinesReachThePixels)
{
    open(32, 32);
    renderer->clear_color = KS_COLOR(0xff000000u);
    struct NODE
    {
        float x, y, z, size;
        u32 color;
        NODE* next;
    } second{20.5f, 20.5f, 0, 1, 0xff00ff00u, nullptr}, first{8, 8, 0, 4, 0xffff0000u, &second};
    ASSERT_EQ(renderer->begin_frame(), 1);
    KS_RENDER_STATE points(STATE_SCREEN | (PRIMITIVE_POINTS << STATE_PRIMITIVE_SHIFT));
    renderer->batch_points(&first, nullptr, &points);
    renderer->draw_line(2, 28, 12, 28, KS_COLOR(0xff0000ffu));
    std::vector<u32> pixels = read(0, 0, 32, 32);
    renderer->end_frame();
    int red = 0;
    for (u32 p : pixels)
        red += p == 0xffff0000u;
    EXPECT_EQ(red, 16);                            // a 4-pixel point
    EXPECT_EQ(pixels[20 * 32 + 20], 0xff00ff00u);  // a point is centred where it is
    EXPECT_EQ(pixels[28 * 32 + 6], 0xff0000ffu);
}

// On the processor's rasteriser the anisotropic filter would quadruple the
// cost of a frame: the device offers none, and the sprites' anisotropic word
// draws exactly as linear filtering, here on a texture squeezed unevenly.
TEST_F(GlRender, TheProcessorsRasteriserFiltersTheAnisotropicWordLinearly)
{
    open(64, 64);
    const char* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    if (!name || !std::strstr(name, "llvmpipe"))
        GTEST_SKIP() << "not llvmpipe: " << (name ? name : "no renderer");
    EXPECT_FALSE(renderer->caps.anisotropic_minification);
    EXPECT_FALSE(renderer->caps.anisotropic_magnification);
    EXPECT_EQ(renderer->caps.max_anisotropy, 1);

    std::vector<u32> texels(32 * 32);
    for (size_t i = 0; i < texels.size(); ++i)
        texels[i] = ((i % 32 + i / 32) % 3 == 0) ? 0xffffffffu : 0xff000000u | static_cast<u32>(i * 0x010305);
    KS_TEXTURE* texture = texture_of(32, 32, texels);
    ASSERT_NE(texture, renderer->default_texture);
    ASSERT_EQ(renderer->begin_frame(), 1);
    quad(0, 0, 29, 7, 0xffffffffu, kScreenTextured | (FILTER_LINEAR << STATE_FILTER_SHIFT), texture);
    quad(32, 0, 29, 7, 0xffffffffu, kScreenTextured | (FILTER_ANISOTROPIC << STATE_FILTER_SHIFT), texture);
    EXPECT_EQ(read(0, 0, 29, 7), read(32, 0, 29, 7));
    renderer->end_frame();
}

TEST_F(GlRender, DefaultTextureDrawsNothingVisible)
{
    open(16, 16);
    ASSERT_EQ(renderer->begin_frame(), 1);
    quad(0, 0, 16, 16, 0xffffffffu, kScreenTextured | STATE_BLEND, renderer->default_texture);
    EXPECT_EQ(read(8, 8, 1, 1)[0], 0xff444444u);
    renderer->end_frame();
}

// At a change of screen the pictures of the last one are released and the
// next one's made: the driver must have let go of the first before the
// second come, or both are held at once. And the next frame draws as before.
TEST_F(GlRender, ATextureReleasedBetweenFramesLeavesTheDriverAtOnce)
{
    heap_map_large_blocks();  // as the game does: a large block is freed to the system
    open(16, 16);
    constexpr int kSide = 1024;
    KS_TEXTURE* picture = renderer->create_texture(kSide, kSide);
    ASSERT_NE(picture, nullptr);
    for (int frame = 0; frame < 3; ++frame) {
        ASSERT_EQ(renderer->begin_frame(), 1);
        quad(0, 0, 16, 16, 0xffffffffu, kScreenTextured, picture);
        ASSERT_EQ(renderer->end_frame(), 0);
    }
    const auto heap_bytes = [] {
        const struct mallinfo2 heap = mallinfo2();
        return static_cast<double>(heap.uordblks + heap.hblkhd);
    };
    const double held = heap_bytes();
    renderer->release_texture(picture);
    renderer->let_go_of_released_textures();
    // An allocator of its own (a sanitizer's) leaves the C library's counts at nothing.
    if (held > 0) {
        EXPECT_GT(held - heap_bytes(), 0.9 * 4.0 * kSide * kSide) << "the driver still holds the released picture";
    }

    ASSERT_EQ(renderer->begin_frame(), 1);
    quad(0, 0, 16, 16, 0xff00ff00u, kScreenTriangles);
    EXPECT_EQ(read(0, 0, 16, 16), std::vector<u32>(256, 0xff00ff00u));
    renderer->end_frame();
}

}  // namespace
}  // namespace KIX
