// Controls loading by resource name through a real repository on the
// recording device: one use taken per load, given back by the unload, the
// default texture in between, and a wide label built from its description
// that keeps its template apart from what it shows.
#include <gtest/gtest.h>

#include <string>

#include "engine/gui/button.h"
#include "engine/gui/image.h"
#include "engine/gui/panel9.h"
#include "engine/gui/progress_bar.h"
#include "engine/gui/wide_label.h"
#include "gui_test_support.h"

using namespace KIX;
using namespace gui_test;

namespace {

const char* const kFont = R"(<font><common lineHeight="20"/><chars>
    <char id="53" x="0" y="0" width="10" height="16" xoffset="0" yoffset="0" xadvance="10"/>
    <char id="48" x="10" y="0" width="12" height="16" xoffset="0" yoffset="0" xadvance="12"/>
  </chars></font>)";

// The pack "gui": strips, a bar, a small picture and a font.
struct Resources : RepositoryFixture
{
    Resources() : RepositoryFixture("gui") {}
    void fill() override
    {
        put("strip.png", white_png(500, 60));
        put("bar.png", white_png(200, 20));
        put("other.png", white_png(30, 10));
        put("glyphs.png", white_png(64, 64));
        put("font.xml", kFont);
    }
};

TEST_F(Resources, ButtonTakesOneUseAndGivesItBack)
{
    KC_GUI_BUTTON5 button(1, std::string("gui strip.png"));
    button.load_resources();
    EXPECT_FLOAT_EQ(button.get_width(), 100);
    EXPECT_EQ(uses("gui strip.png"), 1);
    KS_TEXTURE* texture = button.sprite->get_texture();
    button.unload_resources();
    EXPECT_EQ(uses("gui strip.png"), 0);
    EXPECT_EQ(button.sprite->get_texture(), renderer.default_texture);
    button.unload_resources();  // already on the default texture: nothing more
    EXPECT_EQ(uses("gui strip.png"), 0);
    button.load_resources();
    EXPECT_EQ(uses("gui strip.png"), 1);
    EXPECT_EQ(button.sprite->get_texture(), texture);
    EXPECT_FLOAT_EQ(button.get_width(), 100);  // swapped in, not rebuilt
}

TEST_F(Resources, BarAndNinePiecesCountEveryUse)
{
    KC_GUI_PROGRESS_BAR bar(1, std::string("gui bar.png"));
    bar.load_resources();
    EXPECT_EQ(bar.cell_width, 100);
    EXPECT_EQ(uses("gui bar.png"), 1);
    bar.unload_resources();
    EXPECT_EQ(uses("gui bar.png"), 0);
    EXPECT_EQ(bar.fill->get_texture(), renderer.default_texture);

    const std::string n = "gui other.png";
    KC_GUI_PANEL9 panel(2, n, n, n, n, n, n, n, n, n);
    panel.load_resources();
    EXPECT_EQ(uses("gui other.png"), 9);
    EXPECT_EQ(panel.width, 60);  // two 30-wide corners
    panel.unload_resources();
    EXPECT_EQ(uses("gui other.png"), 0);
}

TEST_F(Resources, ImageRebuildsForANewName)
{
    KC_GUI_IMAGE image(1, std::string("gui strip.png"));
    image.load_resources();
    EXPECT_FLOAT_EQ(image.get_width(), 500);
    image.set_texture_name("gui other.png");
    EXPECT_EQ(uses("gui strip.png"), 0);
    EXPECT_EQ(uses("gui other.png"), 1);
    EXPECT_FLOAT_EQ(image.get_width(), 30);
    EXPECT_EQ(image.texture_name, "gui other.png");
}

TEST_F(Resources, WideLabelBuildsItsFontFromNames)
{
    KC_GUI_WLABEL label(1, "gui font.xml", "gui glyphs.png", L"50");
    label.load_resources();
    ASSERT_NE(label.font, nullptr);
    EXPECT_FLOAT_EQ(label.get_width(), 22);
    EXPECT_FLOAT_EQ(label.get_height(), 20);
    EXPECT_EQ(uses("gui glyphs.png"), 1);
    EXPECT_EQ(uses("gui font.xml"), 0);  // the description is read and given back
    label.unload_resources();
    EXPECT_EQ(uses("gui glyphs.png"), 0);
    label.load_resources();
    EXPECT_EQ(uses("gui glyphs.png"), 1);
    EXPECT_FLOAT_EQ(label.get_width(), 22);
}

// The template stays what the label was built with, whenever it is filled:
// before its font is built (the money counter once took "50" for its
// template here), after a rebuild, or never loaded at all.
TEST_F(Resources, WideLabelKeepsItsTemplateWhateverItShows)
{
    KC_GUI_WLABEL label(1, "gui font.xml", "gui glyphs.png", L"%i coins");
    label.set_text(L"50 coins");  // filled before the font is built
    EXPECT_EQ(label.get_template(), L"%i coins");
    label.load_resources();
    ASSERT_NE(label.font, nullptr);
    EXPECT_EQ(label.get_template(), L"%i coins");
    EXPECT_EQ(label.get_text(), L"50 coins");
    label.unload_resources();
    label.set_text(L"7 coins");
    label.load_resources();
    EXPECT_EQ(label.get_template(), L"%i coins");

    label.set_template(L"%i stars");
    EXPECT_EQ(label.get_text(), L"%i stars");
    EXPECT_EQ(label.get_template(), L"%i stars");

    KC_GUI_WLABEL bare(2);
    EXPECT_EQ(bare.get_template(), L"");
}

}  // namespace
