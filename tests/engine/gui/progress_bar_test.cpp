// Progress bars: the value model, the fill's geometry and the filled event.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/gui/progress_bar.h"
#include "gui_test_support.h"

using namespace KIX;
using namespace gui_test;

namespace {

// The fixture builds a bar on a 200 x 20 strip with FILLED logged. It clears the log so counts
// start at zero.
struct Bar : ::testing::Test
{
    Screen screen;
    KS_TEXTURE strip = texture_of(200, 20);
    KC_GUI_PROGRESS_BAR bar{3, &strip};
    void SetUp() override
    {
        bar.on_filled = logging_callback<FILLED>();
        fired().clear();
    }
    // Only FILLED is logged, so the number of entries is the number of fillings.
    int filled_count() const { return static_cast<int>(fired().size()); }
};

TEST(ProgressModel, ClampsAndConverts)
{
    KS_TEXTURE strip = texture_of(200, 20);
    struct Case
    {
        float min, max;
        // Each case picks set_value or set_percent through a member pointer. Percent is (value -
        // min) / (max - min) x 100; for example, 15 in the range 10 to 20 gives 50.
        void (KC_BASEPROGRESS::*set)(float);
        float argument;
        float value, percent;
        bool full;
    };
    const Case cases[] = {
        {0, 100, &KC_BASEPROGRESS::set_value, 150, 100, 100, true},
        {0, 100, &KC_BASEPROGRESS::set_value, -5, 0, 0, false},
        {0, 100, &KC_BASEPROGRESS::set_percent, -20, 0, 0, false},
        {0, 100, &KC_BASEPROGRESS::set_percent, 250, 100, 100, true},
        {10, 20, &KC_BASEPROGRESS::set_value, 15, 15, 50, false},
        {10, 20, &KC_BASEPROGRESS::set_percent, 50, 15, 50, false},
        {20, 10, &KC_BASEPROGRESS::set_value, 0, 10, 100, true},  // min above max ends at max
        // An empty range shows empty instead of dividing by zero.
        {5, 5, &KC_BASEPROGRESS::set_value, 7, 5, 0, false},
    };
    for (const Case& k : cases) {
        // A fresh bar for each case keeps fullness and the filled event from carrying over between
        // cases.
        KC_GUI_PROGRESS_BAR bar(1, &strip);
        bar.set_range(k.min, k.max);
        (bar.*k.set)(k.argument);
        SCOPED_TRACE(k.argument);
        EXPECT_FLOAT_EQ(bar.get_value(), k.value);
        EXPECT_FLOAT_EQ(bar.get_percent(), k.percent);
        EXPECT_EQ(bar.full, k.full);
        // The fill's width derives from the percent, so this also covers the empty range.
        EXPECT_FALSE(std::isnan(bar.fill->width()));
    }
}

TEST(ProgressModel, AddPercentSteps)
{
    KS_TEXTURE strip = texture_of(200, 20);
    KC_GUI_PROGRESS_BAR bar(1, &strip);
    EXPECT_FLOAT_EQ(bar.get_value(), 0);
    // A new bar has the range 0 to 100 and the value 0.
    EXPECT_FLOAT_EQ(bar.get_max(), 100);
    bar.set_range(0, 200);
    for (int i = 0; i < 3; ++i)
        bar.add_percent(10);
    // Against a range of 200, each 10 percent adds 20, so three steps give 60. Adding -100 then
    // clamps at 0.
    EXPECT_FLOAT_EQ(bar.get_value(), 60);
    bar.add_value(-100);
    EXPECT_FLOAT_EQ(bar.get_value(), 0);
}

TEST_F(Bar, FillGrowsFromTheFramesLeftEdge)
{
    // The cell is half the strip: 200 / 2 = 100 wide and the full 20 high.
    EXPECT_EQ(bar.cell_width, 100);
    EXPECT_EQ(bar.cell_height, 20);
    EXPECT_FLOAT_EQ(bar.frame->width(), 100);
    EXPECT_FLOAT_EQ(bar.fill->width(), 0);  // until the first change
    bar.set_value(25);
    EXPECT_FLOAT_EQ(bar.fill->width(), 25);
    EXPECT_FLOAT_EQ(bar.fill->height(), 20);
    EXPECT_FLOAT_EQ(bar.fill->quad[0].u, 0.5f);
    // The fill samples the strip's right half. 25 of 200 pixels is 0.125 of the texture, so u runs
    // from 0.5 to 0.625.
    EXPECT_FLOAT_EQ(bar.fill->quad[1].u, 0.625f);
    // Both left edges lie 50 pixels left of the control's position.
    bar.set_position(300, 40, 0);
    const KS_TRANSFORM3 fill = bar.fill->get_transform()->world();
    const KS_TRANSFORM3 frame = bar.frame->get_transform()->world();
    // Both are 100 wide and centred on 300, so their left edges lie at 250.
    EXPECT_FLOAT_EQ(fill.pos.x - fill.pivot.x, 250);
    EXPECT_FLOAT_EQ(frame.pos.x - frame.pivot.x, 250);
}

TEST_F(Bar, OddTextureWidthRoundsTheCellDown)
{
    KS_TEXTURE odd = texture_of(101, 10);
    KC_GUI_PROGRESS_BAR narrow(1, &odd);
    // 101 / 2 in integer division gives 50.
    EXPECT_EQ(narrow.cell_width, 50);
}

TEST_F(Bar, FilledFiresOncePerFilling)
{
    bar.set_value(150);
    EXPECT_EQ(filled_count(), 1);
    EXPECT_EQ(fired()[0], (Fired{FILLED, &bar}));
    bar.set_value(100);
    bar.set_percent(100);
    // While the bar stays full, setting full again fires nothing.
    EXPECT_EQ(filled_count(), 1);
    bar.set_value(50);
    bar.set_value(100);
    // Dropping below full re-arms the event, so the next filling fires it again.
    EXPECT_EQ(filled_count(), 2);
}

TEST_F(Bar, SetSizeRefitsTheFill)
{
    bar.set_value(50);
    bar.set_size(300, 30);
    EXPECT_FLOAT_EQ(bar.frame->width(), 300);
    EXPECT_FLOAT_EQ(bar.fill->width(), 150);
    EXPECT_FLOAT_EQ(bar.fill->height(), 30);
    EXPECT_FLOAT_EQ(bar.get_width(), 0);  // the bar itself reports no size
}

TEST(ProgressUnloaded, ValueChangesTheModelOnly)
{
    // A bar given only a name is unbuilt. Its model changes, but FILLED does not fire and stays
    // armed. set_size writes the cell width directly, and draw runs without meshes.
    KC_GUI_PROGRESS_BAR bar(1, std::string("gui bar.png"));
    bar.on_filled = logging_callback<FILLED>();
    fired().clear();
    bar.set_value(100);
    EXPECT_TRUE(bar.full);
    EXPECT_TRUE(fired().empty());
    EXPECT_TRUE(bar.filled_armed);
    bar.set_size(80, 8);
    EXPECT_EQ(bar.cell_width, 80);
    bar.draw();
}

}  // namespace
