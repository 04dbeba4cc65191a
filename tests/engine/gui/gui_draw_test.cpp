// What the controls hand to the renderer, on the recording device: where
// their quads land, which cells they show, the labels' text, and the
// textures they give back or keep.
#include <gtest/gtest.h>

#include <array>

#include <pugixml.hpp>

#include "engine/PRIMITIVES/FONT/font.h"
#include "engine/gui/base_slider.h"
#include "engine/gui/button.h"
#include "engine/gui/checkbox.h"
#include "engine/gui/label.h"
#include "engine/gui/panel9.h"
#include "engine/gui/progress_bar.h"
#include "engine/gui/wide_label.h"
#include "engine/platform/hooks.h"
#include "engine/platform/renderer.h"
#include "gui_test_support.h"

using namespace KIX;
using namespace gui_test;

namespace {

// Glyphs: "5" 10 wide, "0" 12 wide, "%" 14 wide; lines 20 high.
const char* const kFont = R"(<font><common lineHeight="20"/><chars>
    <char id="53" x="0" y="0" width="10" height="16" xoffset="0" yoffset="0" xadvance="10"/>
    <char id="48" x="10" y="0" width="12" height="16" xoffset="0" yoffset="0" xadvance="12"/>
    <char id="37" x="22" y="0" width="14" height="16" xoffset="0" yoffset="0" xadvance="14"/>
  </chars></font>)";

// Parses the three-glyph font description once per test on top of the recording renderer; a parse
// failure stops the test in SetUp.
struct Drawing : RecordingFixture
{
    pugi::xml_document font_doc;

    void SetUp() override
    {
        RecordingFixture::SetUp();
        ASSERT_TRUE(font_doc.load_string(kFont));
    }
};

// Compares a drawn quad's screen box to within a thousandth of a pixel and its u range more
// tightly, and ignores v.
void expect_box(const Box& got, const Box& want)
{
    EXPECT_NEAR(got.left, want.left, 1e-3);
    EXPECT_NEAR(got.top, want.top, 1e-3);
    EXPECT_NEAR(got.right, want.right, 1e-3);
    EXPECT_NEAR(got.bottom, want.bottom, 1e-3);
    EXPECT_NEAR(got.u0, want.u0, 1e-5);
    EXPECT_NEAR(got.u1, want.u1, 1e-5);
}

TEST_F(Drawing, ButtonShowsTheCellOfItsState)
{
    KS_TEXTURE strip = texture_of(500, 60);
    auto* button = new KC_GUI_BUTTON5(1, &strip);
    button->set_position(200, 100, 0);
    screen.root.add(button);
    screen.root.draw();
    auto boxes = drawn();
    ASSERT_EQ(boxes.size(), 1u);
    // The normal cell is the box 150 to 250 by 70 to 130 around (200, 100), with u 0 to 0.2, the
    // first fifth of the strip.
    expect_box(boxes[0], {150, 70, 250, 130, 0.0f, 0.2f});
    screen.move(200, 100);
    screen.root.draw();
    boxes = drawn();
    ASSERT_EQ(boxes.size(), 1u);
    // After the move, the hover cell is drawn in the same place with u 0.2 to 0.4.
    expect_box(boxes[0], {150, 70, 250, 130, 0.2f, 0.4f});
}

TEST_F(Drawing, InvisibleSubtreeIsNotDrawn)
{
    KS_TEXTURE strip = texture_of(500, 60);
    auto* parent = new KC_GUI_BUTTON5(1, &strip);
    // The parent draws its child, giving two quads, and hiding only the parent leaves none.
    parent->add_child(new KC_GUI_BUTTON5(2, &strip));
    screen.root.add(parent);
    screen.root.draw();
    EXPECT_EQ(drawn().size(), 2u);
    parent->set_visible(false);
    screen.root.draw();
    EXPECT_EQ(drawn().size(), 0u);
}

TEST_F(Drawing, CheckedBoxDrawsTheMarkOverTheBox)
{
    KS_TEXTURE strip = texture_of(200, 40);
    // Not positioned, so both quads sit around the origin.
    KC_GUI_CHECKBOX5 box(1, &strip);
    box.set_checked(true, false);
    // The box is drawn before the mark, so the mark lands on top of it.
    box.draw();
    const auto boxes = drawn();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_NEAR(boxes[0].u0, 0.0f, 1e-5);
    // The mark is cell 3, u 0.6 to 0.8, the same cell the check box test reads after set_checked.
    EXPECT_NEAR(boxes[1].u0, 0.6f, 1e-5);
    expect_box(boxes[1], {-20, -20, 20, 20, 0.6f, 0.8f});
}

TEST_F(Drawing, ProgressFillStartsAtTheFramesLeftEdge)
{
    KS_TEXTURE strip = texture_of(200, 20);
    KC_GUI_PROGRESS_BAR bar(1, &strip);
    bar.set_position(300, 40, 0);
    // The strip's two 100-wide halves are frame and fill: the frame spans 250 to 350 around x 300
    // with u 0 to 0.5, and a value of 25 draws a fill 25 pixels wide from the frame's left edge,
    // with u 0.5 to 0.625, a quarter of the second half.
    bar.set_value(25);
    bar.draw();
    const auto boxes = drawn();
    ASSERT_EQ(boxes.size(), 2u);
    expect_box(boxes[0], {250, 30, 350, 50, 0.0f, 0.5f});
    expect_box(boxes[1], {250, 30, 275, 50, 0.5f, 0.625f});
}

TEST_F(Drawing, NinePiecesTileTheFrame)
{
    // Edges as thick as the corners, so that the pieces cover the frame.
    KS_TEXTURE corner = texture_of(10, 8), across = texture_of(4, 8), down = texture_of(10, 4),
               centre = texture_of(4, 4);
    // Corners are the four ends of the list, the top and bottom edges are 4 wide, the left and
    // right edges are 10 wide, and the centre sits in the middle.
    KC_GUI_PANEL9 panel(1, {&corner, &across, &corner, &down, &centre, &down, &corner, &across, &corner});
    panel.set_position(500, 400, 0);
    panel.set_size(100, 50);
    panel.draw();
    const auto boxes = drawn();
    ASSERT_EQ(boxes.size(), 9u);
    float area = 0;
    // Centred at (500, 400), the 100 by 50 panel covers 450 to 550 by 375 to 425, and every piece
    // must stay inside that.
    for (const Box& b : boxes) {
        EXPECT_GE(b.left, 450);
        EXPECT_LE(b.right, 550);
        EXPECT_GE(b.top, 375);
        EXPECT_LE(b.bottom, 425);
        area += (b.right - b.left) * (b.bottom - b.top);
    }
    EXPECT_FLOAT_EQ(area, 100 * 50);  // no gaps, no overlaps
}

TEST_F(Drawing, WideLabelDrawsItsTextLiterally)
{
    KS_TEXTURE glyphs = texture_of(64, 64);
    auto* font = new KC_FONT(font_doc.child("font"), &glyphs, 0);
    KC_GUI_WLABEL label(1, font, L"50%\n5");
    // The width 36 is the sum of the advances 10 + 12 + 14, and the height is one line of 20.
    EXPECT_FLOAT_EQ(label.get_width(), 36);  // the first line only
    EXPECT_FLOAT_EQ(label.get_height(), 20);
    label.set_position(100, 200, 0);
    label.set_hot_spot(ANCHOR_TOP_LEFT);
    label.draw();
    auto boxes = drawn();
    // There are four quads, one per glyph on both lines; the newline draws nothing.
    ASSERT_EQ(boxes.size(), 4u);
    // With the top-left anchor, the first glyph starts exactly at (100, 200), 10 by 16, and takes
    // u 0 to 10/64 of the 64-wide glyph texture.
    expect_box(boxes[0], {100, 200, 110, 216, 0, 10 / 64.0f});
    // It starts after 10 + 12 pixels of advance.
    expect_box(boxes[2], {122, 200, 136, 216, 22 / 64.0f, 36 / 64.0f});  // the percent sign
    EXPECT_NEAR(boxes[3].top, 223, 1e-3);                                // a ready font keeps its own line spacing

    label.set_letter_space(2);
    // The spacing of 2 is added for each of the three glyphs: 36 + 3 × 2 = 42.
    EXPECT_FLOAT_EQ(label.get_width(), 42);
    label.set_text(L"0");
    label.set_hot_spot(ANCHOR_CENTER);
    label.draw();
    boxes = drawn();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NEAR(boxes[0].left, 93, 1e-3);  // half of 12 + 2 to the left
}

TEST_F(Drawing, WideLabelWithoutADescriptionGetsAnEmptyFont)
{
    // The names lead to no description here, so loading can only build an empty font.
    KC_GUI_WLABEL label(1, "xml missing_font.xml", "gui missing_font.png", L"50%");
    label.set_letter_space(4);  // stored until the font is built
    EXPECT_EQ(label.font, nullptr);
    EXPECT_FLOAT_EQ(label.get_width(), 0);
    // Drawing before any font exists hands nothing over.
    label.draw();
    label.load_resources();
    ASSERT_NE(label.font, nullptr);
    EXPECT_TRUE(label.loaded);
    EXPECT_EQ(label.font->letter_spacing, 4);
    // The empty font takes the stored letter spacing 4, has line spacing 0, measures 0 wide and
    // draws nothing.
    EXPECT_EQ(label.font->line_spacing, 0);
    EXPECT_FLOAT_EQ(label.get_width(), 0);
    label.draw();
    EXPECT_TRUE(drawn().empty());
    // Text set while loaded survives an unload followed by a reload.
    label.set_text(L"kept");
    label.unload_resources();
    label.load_resources();
    EXPECT_EQ(label.get_text(), L"kept");
}

TEST_F(Drawing, SliderDebugDrawsItsCirclesAndBox)
{
    KC_BASESLIDER slider(1, 20, 1.0f);
    slider.draw_debug();
    // The debug shapes reach the device only once the renderer flushes.
    renderer.flush();
    EXPECT_GT(device->draws.size(), 0u);
}

TEST_F(Drawing, NarrowLabelDrawsAtItsWorldPosition)
{
    KS_TEXTURE glyphs = texture_of(64, 64);
    std::string passing = "5%";
    KC_GUI_LABEL label(1, font_doc.child("font"), &glyphs, passing.c_str());
    passing = "gone";  // the label keeps its own copy
    // Alignment is set on the font that the label built from the description.
    label.get_font()->alignment = ANCHOR_BOTTOM_LEFT;
    KC_GUI_OBJECT parent(0);
    parent.set_position(1000, 0, 0);
    label.set_position(10, 20, 0);
    // Linking the transforms by hand puts the label under a parent at x 1000, so its first glyph
    // starts at 1000 + 10.
    label.transform->parent = parent.transform;
    label.draw();
    const auto boxes = drawn();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_NEAR(boxes[0].left, 1010, 1e-3);
    EXPECT_NEAR(boxes[0].top, 20, 1e-3);
    // Loading from an empty node fails with -2.
    EXPECT_EQ(label.load_font(pugi::xml_node(), &glyphs), -2);
}

TEST_F(Drawing, LabelsGiveBackOnlyTexturesTheyTook)
{
    KS_TEXTURE glyphs = texture_of(64, 64);
    // The release hook logs UP with the texture it is given, and the log is cleared so that only
    // these two labels count.
    g_on_release_resource = logging_callback<UP>();
    fired().clear();
    KC_FONT shared(font_doc.child("font"), &glyphs, 0);
    {
        // A label on a font it did not build releases nothing when it is destroyed.
        KC_GUI_LABEL borrowing(1, &shared, "5");
    }
    EXPECT_TRUE(fired().empty());
    {
        KC_GUI_LABEL building(2, font_doc.child("font"), &glyphs, "5");
    }
    // The label that built its own font gives the glyph texture back exactly once, at its end.
    EXPECT_EQ(fired(), (std::vector<Fired>{{UP, &glyphs}}));
    // The hook is deleted and cleared, so no later test calls into it.
    delete g_on_release_resource;
    g_on_release_resource = nullptr;
}

TEST_F(Drawing, UnloadPutsTheDefaultTextureInAndLoadSwapsBack)
{
    KS_TEXTURE strip = texture_of(500, 60);
    KC_GUI_BUTTON5 button(1, &strip);
    // Unloading swaps in the renderer's default texture, but it keeps the 100-wide cell.
    button.unload_resources();
    EXPECT_EQ(button.sprite->get_texture(), renderer.default_texture);
    EXPECT_FLOAT_EQ(button.get_width(), 100);  // size and cell stay
    button.load_resources();                   // no repository: the default texture again
    EXPECT_EQ(button.sprite->get_texture(), renderer.default_texture);

    // A box made without a texture stands on the default one at once.
    KC_GUI_CHECKBOX5 box(2);
    EXPECT_TRUE(box.loaded);
    // The expected width is the integer quotient 16 / 5, that is 3.
    EXPECT_FLOAT_EQ(box.get_width(), 16 / 5);
}

}  // namespace
