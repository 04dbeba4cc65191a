// What the font hands to the renderer: one textured quad per glyph at the
// pen position plus the glyph's offsets, cut from the glyph's rectangle.
#include "engine/PRIMITIVES/FONT/font.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "engine/platform/renderer.h"
#include "support/engine_globals.h"
#include "support/mutation.h"
#include "support/recording_gpu_device.h"

namespace KIX {
namespace {

// Two glyphs, 'A' (65) and '%' (37), each with a texture rectangle, offsets and advance; the
// expected quads in the first test are built from these numbers.
const char* const kDescription = R"(<font><common lineHeight="20"/><chars>
    <char id="65" x="0" y="0" width="10" height="12" xoffset="1" yoffset="2" xadvance="11"/>
    <char id="37" x="16" y="32" width="12" height="14" xoffset="0" yoffset="3" xadvance="13"/>
  </chars></font>)";

// Draws go to a recording device behind a real renderer that is installed as the global one, so
// each test can read back the vertices the font submitted.
class FontDrawTest : public ::testing::Test
{
protected:
    kix_test::SCOPED_ENGINE_GLOBALS globals;
    void SetUp() override
    {
        // The renderer takes ownership of the device, so the raw pointer is kept before the move
        // and used later to read the recorded draws.
        auto owned = std::make_unique<KC_RECORDING_GPU_DEVICE>();
        device = owned.get();
        renderer.use_device(std::move(owned));
        ASSERT_EQ(renderer.init(nullptr, 0.1f, 0.0f), 1);
        // A frame must be open before printing, or the font would have nowhere to queue its quads.
        ASSERT_EQ(renderer.begin_frame(), 1);
        g_renderer = &renderer;
        ASSERT_TRUE(doc.load_string(kDescription));
        // Texture coordinates are the glyph rectangle divided by this size; for example, the right
        // edge of 'A' is 10 / 64.
        texture.size = KS_VECTOR2I(64, 64);
    }
    void TearDown() override { globals.restore(); }

    // The quads drawn since the frame began, as vertices.
    std::vector<KS_VERTEX> drawn()
    {
        // Flushing pushes the queued quads to the device, so the recorded draws are complete
        // before they are read.
        renderer.flush();
        std::vector<KS_VERTEX> out;
        for (const auto& d : device->draws) {
            // Each draw holds raw vertex bytes, and they are appended in order, so quad q is made
            // of vertices 4q to 4q + 3 of the result.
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
    // The byte-count division and memcpy in drawn() depend on this vertex size, so a changed
    // layout fails here at compile time.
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
        // The extremes are gathered per quad, so the check does not depend on the order of the
        // four corners.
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
    // With the label at (300, 200) and glyph offsets (1, 2), the quad's top-left corner should be
    // at (301, 202).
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
    // A left edge of 1 is just the glyph's x offset from 0, which shows that no label position
    // remains applied.
    EXPECT_FLOAT_EQ(left, 1);
}

// Measures, aligns, lays out and draws a two-line text, 8-bit and wide, at
// every alignment.
void exercise(KC_FONT& font)
{
    // Codes 0 through 9 are walked, and the far-off coordinates push the pen near the edges of
    // int.
    for (unsigned alignment = 0; alignment <= 9; ++alignment) {
        font.alignment = alignment;
        font.print(30000, -30000, "%s", "AB%\nA");
        font.print_w(-100, 100, L"%ls", L"A%B\n\nAA");
        (void)font.line_width("AAAA");
        (void)font.line_width_w(L"AAAA");
        (void)font.fixed_line_width_w(L"AAAA");
        (void)font.layout_text(0, 0, "A\nB%");
        (void)font.layout_text_w(0, 0, L"A\nB%");
    }
}

TEST_F(FontDrawTest, NumbersNearTheIntLimitsAreHeldAtReading)
{
    // These overflowed in measuring, aligning and drawing.
    pugi::xml_document extreme;
    // Every reading sits at or beyond the int limits; 99999999999 does not fit in an int at all.
    ASSERT_TRUE(extreme.load_string(R"(<font><common lineHeight="2147483647"/><chars>
        <char id="65" x="2147483647" y="-2147483648" width="2147483647" height="2147483647"
              xoffset="-2147483648" yoffset="2147483647" xadvance="2147483647"/>
        <char id="66" x="99999999999" width="-5" height="3" xadvance="-2147483648"/>
      </chars></font>)"));
    KC_FONT font(extreme.child("font"), &texture, 0);
    ASSERT_EQ(font.glyphs.size(), 2u);
    const KS_GLYPH& a = font.glyphs.at('A');
    // Readings are held to plus or minus VALUE_LIMIT, whatever the sign or size in the text.
    EXPECT_EQ(font.line_height, KC_FONT::VALUE_LIMIT);
    EXPECT_EQ(a.width, KC_FONT::VALUE_LIMIT);
    EXPECT_EQ(a.xoffset, -KC_FONT::VALUE_LIMIT);
    EXPECT_EQ(a.xadvance, KC_FONT::VALUE_LIMIT);
    EXPECT_EQ(font.glyphs.at('B').xadvance, -KC_FONT::VALUE_LIMIT);
    // The width of two 'A' glyphs is the exact sum of two held advances.
    EXPECT_EQ(font.line_width_w(L"AA"), 2 * KC_FONT::VALUE_LIMIT);
    exercise(font);
}

TEST_F(FontDrawTest, DamagedDescriptionsNeverCrash)
{
    const std::string original = R"(<font><common lineHeight="20" base="16"/><pages><page id="0" file="f.png"/></pages>
  <chars count="3">
    <char id="65" x="0" y="0" width="10" height="12" xoffset="1" yoffset="2" xadvance="11"/>
    <char id="37" x="16" y="32" width="12" height="14" xoffset="0" yoffset="3" xadvance="13"/>
    <char id="66" x="30" y="2" width="9" height="12" xoffset="-1" yoffset="2" xadvance="10"/>
  </chars></font>)";
    for (const kix_test::MUTANT& mutant : kix_test::make_mutants(original, 2110u)) {
        pugi::xml_document damaged;
        // The parse result is ignored: a mutant that fails to parse still yields a document, and
        // the font must cope with whatever font node it finds, including none.
        damaged.load_buffer(mutant.bytes.data(), mutant.bytes.size());
        KC_FONT font(damaged.child("font"), &texture, 0);
        // Duplicate codes collapse in the glyph table, so it may hold fewer entries than were
        // read, but never more.
        EXPECT_LE(font.glyphs.size(), static_cast<size_t>(font.glyph_count)) << mutant.what;
        exercise(font);
    }
}

}  // namespace
}  // namespace KIX
