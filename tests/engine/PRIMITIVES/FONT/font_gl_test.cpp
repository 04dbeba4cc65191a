// Text drawn on real OpenGL (offscreen) with a font made by the font maker:
// "Ab 100%" printed with every alignment code, 8-bit and wide, lands where
// the font's own measures say, read back from the frame.
#if defined(KIX_HAVE_FONTGEN)

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/PRIMITIVES/FONT/font.h"
#include "engine/platform/gpu/gl_surface.h"
#include "engine/platform/renderer.h"
#include "tools/fontgen/fontgen_lib.h"

namespace KIX {
namespace {

constexpr int kWidth = 512, kHeight = 160;
constexpr int kX = 256, kY = 80;  // where every text is printed

struct KS_BOX
{
    int left = kWidth, top = kHeight, right = -1, bottom = -1;
    bool empty() const { return right < left; }
};

class FontGl : public ::testing::Test
{
protected:
    void SetUp() override
    {
        surface = std::make_unique<KC_GL_SURFACE>(kWidth, kHeight);
        ASSERT_TRUE(surface->ok()) << surface->error();
        renderer = std::make_unique<KC_RENDERER>();
        ASSERT_EQ(renderer->init(surface->window(), 0.1f, 0.0f), 1);
        renderer->set_mode(kWidth, kHeight, false, false);
        renderer->clear_color = KS_COLOR(0xff000000u);

        fontgen::Font made;
        fontgen::Options options;
        options.pixel_size = 24;
        std::string error;
        ASSERT_TRUE(fontgen::generate(options, made, error)) << error;
        std::vector<unsigned char> png;
        ASSERT_TRUE(fontgen::encode_png(made, png, error)) << error;
        ASSERT_TRUE(description.load_string(fontgen::to_xml(made, options).c_str()));
        page = renderer->create_texture_from_memory(png.data(), static_cast<int>(png.size()));
        ASSERT_NE(page, renderer->default_texture);
        font = std::make_unique<KC_FONT>(description.child("font"), page, 0);
        ASSERT_GT(font->glyph_count, 0);
    }

    void TearDown() override
    {
        font.reset();
        renderer.reset();
        surface.reset();
    }

    // The bounding box of every lit pixel of one frame with the text printed.
    KS_BOX draw(unsigned alignment, bool wide)
    {
        EXPECT_EQ(renderer->begin_frame(), 1);
        font->alignment = alignment;
        if (wide)
            font->print_w(kX, kY, L"%ls", L"Ab 100%");
        else
            font->print(kX, kY, "%s", "Ab 100%");
        std::vector<u32> pixels(static_cast<size_t>(kWidth) * kHeight);
        EXPECT_TRUE(renderer->read_pixels(0, 0, kWidth, kHeight, pixels.data()));
        renderer->end_frame();
        KS_BOX box;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                if (((pixels[static_cast<size_t>(y) * kWidth + x] >> 16) & 0xff) > 96) {
                    box.left = std::min(box.left, x);
                    box.right = std::max(box.right, x);
                    box.top = std::min(box.top, y);
                    box.bottom = std::max(box.bottom, y);
                }
        return box;
    }

    std::unique_ptr<KC_GL_SURFACE> surface;
    std::unique_ptr<KC_RENDERER> renderer;
    pugi::xml_document description;
    KS_TEXTURE* page = nullptr;
    std::unique_ptr<KC_FONT> font;
};

TEST_F(FontGl, EveryAlignmentPlacesTheTextByItsMeasures)
{
    const int width = font->line_width_w(L"Ab 100%");
    const int height = font->get_line_height();
    for (bool wide : {false, true}) {
        for (unsigned alignment = 0; alignment <= 8; ++alignment) {
            SCOPED_TRACE(testing::Message() << "alignment " << alignment << (wide ? " wide" : " 8-bit"));
            font->alignment = alignment;
            const int left = kX + (wide ? font->align_offset_x_w(L"Ab 100%") : font->align_offset_x("Ab 100%"));
            const int top = kY + (wide ? font->align_offset_y_w(L"Ab 100%") : font->align_offset_y("Ab 100%"));
            const KS_BOX box = draw(alignment, wide);
            ASSERT_FALSE(box.empty());
            // Ink starts at the pen (a glyph's own side bearing is a pixel or two)
            // and ends within the measured width; it stays inside the line.
            EXPECT_NEAR(box.left, left, 3);
            EXPECT_LE(box.right, left + width + 1);
            EXPECT_GE(box.right, left + width - 6);
            EXPECT_GE(box.top, top - 1);
            EXPECT_LE(box.bottom, top + height + 1);
        }
    }
}

}  // namespace
}  // namespace KIX

#endif
