// The rest of the slider family: the twelve-cell slider, the simple slider's
// knob arithmetic and the inert scroll bar.
#include <gtest/gtest.h>

#include "engine/gui/scroll_bar.h"
#include "engine/gui/simple_slider.h"
#include "engine/gui/slider12.h"
#include "engine/platform/hooks.h"
#include "gui_test_support.h"

using namespace KIX;
using namespace gui_test;

namespace {

TEST(Slider12, CellsLayoutFramesAndRelease)
{
    Screen screen;
    KS_TEXTURE strip = texture_of(250, 20);  // cw 20
    g_on_release_resource = logging_callback<UP>();
    fired().clear();
    {
        // Cell width is the strip's 250 pixels over twelve cells, kept whole: 20. The track runs
        // from x 100 to 300, so the control's centre is at 200 and both points are 100 pixels from
        // it.
        KC_GUI_SLIDER12 slider(3, &strip, {100, 300}, {300, 300}, 15, 0, 100, 1, 0);
        EXPECT_FLOAT_EQ(slider.cell_width, 20);
        EXPECT_FLOAT_EQ(slider.distance_factor, 1.5f);
        EXPECT_FLOAT_EQ(slider.minus_transform->pos.x, -90);
        EXPECT_FLOAT_EQ(slider.start_cap_position.x, -70);  // -90 + 30 - 10
        EXPECT_FLOAT_EQ(slider.track_length, 122);          // 180 - 2 x 30 + 2
        EXPECT_FLOAT_EQ(slider.get_width(), 200);
        EXPECT_FLOAT_EQ(slider.get_height(), 20);

        // The frames follow the part states through the per-frame poll.
        screen.input.on_mouse_move(110, 300);
        // x 110 is the centre of the minus button in world terms (200 - 90). The poll therefore
        // reports entering it and the button shows its second cell, u = 1/12. Pressing then moves
        // it to the third cell, u = 2/12.
        EXPECT_EQ(slider.update()->code, EVT_ENTER);
        EXPECT_NEAR(slider.minus->quad[0].u, 1.0f / 12, 1e-5);
        screen.input.on_key_down(KEY_LBUTTON);
        EXPECT_EQ(slider.update()->code, EVT_PRESS);
        EXPECT_NEAR(slider.minus->quad[0].u, 2.0f / 12, 1e-5);
    }
    // Leaving the block destroys the slider, and its strip goes out through the release hook
    // exactly once.
    EXPECT_EQ(fired(), (std::vector<Fired>{{UP, &strip}}));
    // The hook came from logging_callback, so it is deleted and cleared here, leaving later code
    // with no hook.
    delete g_on_release_resource;
    g_on_release_resource = nullptr;

    KC_GUI_SLIDER12 short_form(4, &strip, 1.0f);
    EXPECT_FLOAT_EQ(short_form.track_length, 62);  // the default travel + 2
}

TEST(SimpleSlider, KnobStaysOnTheBarAndGivesPercent)
{
    Screen screen;
    KC_GUI_SIMPLE_SLIDER slider(5, "gui bar.png", "gui knob.png");
    slider.set_position(300, 50, 0);
    slider.bar_size = KS_VECTOR2(200, 20);
    slider.knob_size = KS_VECTOR2(20, 20);
    struct Case
    {
        int x;
        float percent;
    };
    // The bar spans x 200 to 400, and the knob's centre is held within 210 to 390. Percent is (x -
    // 210) / 200 × 100, so 300 gives 45 and 389 gives 89.5, while 390 and beyond give 100.
    for (const Case& k :
         {Case{150, 0}, Case{210, 0}, Case{300, 45}, Case{389, 89.5f}, Case{390, 100}, Case{900, 100}}) {
        slider.set_knob_x(k.x);
        EXPECT_FLOAT_EQ(slider.bar.get_percent(), k.percent) << k.x;
    }
    slider.set_value(50);  // 100 pixels right of the left end
    EXPECT_FLOAT_EQ(slider.bar.get_percent(), 50);
    // Not loaded: no knob, no zone, so a press does nothing.
    EXPECT_EQ(slider.on_key_down(), nullptr);
    EXPECT_EQ(slider.on_mouse_move(), nullptr);
    // With dragging set directly, a move to x 300 drags the knob to 45 percent, and the key
    // release ends the drag with a click.
    slider.dragging = true;
    screen.input.on_mouse_move(300, 0);
    EXPECT_EQ(slider.on_mouse_move()->code, EVT_DRAG);
    EXPECT_FLOAT_EQ(slider.bar.get_percent(), 45);
    EXPECT_EQ(slider.on_key_up()->code, EVT_CLICK);
    EXPECT_FALSE(slider.dragging);
}

TEST(ScrollBar12, ReactsToNothingAndReleasesItsTexture)
{
    Screen screen;
    KS_TEXTURE strip = texture_of(360, 30);
    g_on_release_resource = logging_callback<UP>();
    fired().clear();
    {
        KC_GUI_SCROLL_BAR12 bar(6, &strip);
        EXPECT_EQ(bar.update(), nullptr);
        EXPECT_EQ(bar.on_key_down(), nullptr);
        EXPECT_EQ(bar.on_key_up(), nullptr);
        EXPECT_EQ(bar.on_mouse_move(), nullptr);
        // The strip's 360 pixels over twelve cells give 30-pixel buttons.
        EXPECT_FLOAT_EQ(bar.minus->width(), 30);
        EXPECT_FLOAT_EQ(bar.track->height(), -90);  // parts on one point: a negative length
    }
    EXPECT_EQ(fired(), (std::vector<Fired>{{UP, &strip}}));
    delete g_on_release_resource;
    g_on_release_resource = nullptr;
}

}  // namespace
