// What the font hands to the renderer: one textured quad per glyph at the
// pen position plus the glyph's offsets, cut from the glyph's rectangle.
#include "engine/PRIMITIVES/FONT/font.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "engine/platform/renderer.h"
#include "support/recording_gpu_device.h"

namespace KIX {
namespace {

const char* const kDescription = R"(<font><common lineHeight="20"/><chars>
    <char id="65" x="0" y="0" width="10" height="12" xoffset="1" yoffset="2" xadvance="11"/>
    <char id="37" x="16" y="32" width="12" height="14" xoffset="0" yoffset="3" xadvance="13"/>
  </chars></font>)";

class FontDrawTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        auto owned = std::make_unique<KC_RECORDING_GPU_DEVICE>();
        device = owned.get();
        renderer.use_device(std::move(owned));
        ASSERT_EQ(renderer.init(nullptr, 0.1f, 0.0f), 1);
        ASSERT_EQ(renderer.begin_frame(), 1);
        g_renderer = &renderer;
        ASSERT_TRUE(doc.load_string(kDescription));
        texture.size = KS_VECTOR2I(64, 64);
    }
    void TearDown() override { g_renderer = nullptr; }

    // The quads drawn since the frame began, as vertices.
    std::vector<KS_VERTEX> drawn()
    {
        renderer.flush();
        std::vector<KS_VERTEX> out;
        for (const auto& d : device->draws) {
            const size_t n = d.vertices.size() / sizeof(KS_VERTEX);
            const size_t at = out.size();
            out.resize(at + n);
            std::memcpy(out.data() + at, d.vertices.data(), n * sizeof(KS_VERTEX));
        }
        return out;
    }

    KC_RENDERER renderer;
    KC_RECORDING_GPU_DEVICE* device = nullptr;
    pugi::xml_document doc;
    KS_TEXTURE texture;
};

TEST_F(FontDrawTest, EachGlyphIsAQuadCutFromItsRectangle)
{
    static_assert(sizeof(KS_VERTEX) == 36);
    KC_FONT font(doc.child("font"), &texture, 0);
    font.alignment = ANCHOR_BOTTOM_LEFT;  // no offsets: the pen starts at x, y
    font.set_color(0xFF00FF00);
    // A percent sign from data, drawn as text.
    font.print(100, 50, "%s", "A%");
    const auto v = drawn();
    ASSERT_EQ(v.size(), 8u);
    struct Quad
    {
        float left, top, right, bottom, u0, v0, u1, v1;
    } want[2] = {
        {101, 52, 111, 64, 0.0f, 0.0f, 10 / 64.0f, 12 / 64.0f},
        {111, 53, 123, 67, 16 / 64.0f, 32 / 64.0f, 28 / 64.0f, 46 / 64.0f},
    };
    for (int q = 0; q < 2; ++q) {
        float l = 1e9f, t = 1e9f, r = -1e9f, b = -1e9f, u0 = 9, v0 = 9, u1 = -9, v1 = -9;
        for (int i = 0; i < 4; ++i) {
            const KS_VERTEX& p = v[q * 4 + i];
            l = std::min(l, p.position.x), r = std::max(r, p.position.x);
            t = std::min(t, p.position.y), b = std::max(b, p.position.y);
            u0 = std::min(u0, p.u), u1 = std::max(u1, p.u);
            v0 = std::min(v0, p.v), v1 = std::max(v1, p.v);
            EXPECT_EQ(p.color.value, 0xFF00FF00u);
        }
        SCOPED_TRACE(q);
        EXPECT_FLOAT_EQ(l, want[q].left);
        EXPECT_FLOAT_EQ(t, want[q].top);
        EXPECT_FLOAT_EQ(r, want[q].right);
        EXPECT_FLOAT_EQ(b, want[q].bottom);
        EXPECT_FLOAT_EQ(u0, want[q].u0);
        EXPECT_FLOAT_EQ(v0, want[q].v0);
        EXPECT_FLOAT_EQ(u1, want[q].u1);
        EXPECT_FLOAT_EQ(v1, want[q].v1);
    }
}

TEST_F(FontDrawTest, PrintAtFollowsTheTransformAndLetsGoOfIt)
{
    KC_FONT font(doc.child("font"), &texture, 0);
    KS_TRANSFORM3 label;
    label.set_position(300, 200, 0);
    font.print_w_at(&label, ANCHOR_BOTTOM_LEFT, L"A");
    auto v = drawn();
    ASSERT_EQ(v.size(), 4u);
    float left = 1e9f, top = 1e9f;
    for (const auto& p : v)
        left = std::min(left, p.position.x), top = std::min(top, p.position.y);
    EXPECT_FLOAT_EQ(left, 301);
    EXPECT_FLOAT_EQ(top, 202);

    // The next plain print is no longer moved by the label.
    device->draws.clear();
    font.alignment = ANCHOR_BOTTOM_LEFT;
    font.print_w(0, 0, L"A");
    v = drawn();
    ASSERT_EQ(v.size(), 4u);
    left = 1e9f;
    for (const auto& p : v)
        left = std::min(left, p.position.x);
    EXPECT_FLOAT_EQ(left, 1);
}

}  // namespace
}  // namespace KIX
