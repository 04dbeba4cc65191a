// The thirteen-cell slider: its layout after the first load, the fill that
// follows the value, the turned strip, events through the input walks and
// on_up fired twice by a release that reports, once by any other.
#include <gtest/gtest.h>

#include <numbers>

#include "engine/gui/slider13.h"
#include "gui_test_support.h"

using namespace KIX;
using namespace gui_test;

namespace {

struct Slider13 : ::testing::Test
{
    Screen screen;
    KS_TEXTURE strip = texture_of(520, 40);  // 40 x 40 cells
    KC_GUI_SLIDER13* slider = new KC_GUI_SLIDER13(6, &strip, {100, 300}, {500, 300}, 15, 1.5f, 0, 100, 1, 0);
    void SetUp() override { screen.root.add(slider); }
    float knob_x() const { return slider->knob_transform->pos.x; }
};

TEST_F(Slider13, LaysOutFromItsCells)
{
    EXPECT_FLOAT_EQ(slider->button_size, 40);
    EXPECT_FLOAT_EQ(slider->knob_offset, 60);
    EXPECT_FLOAT_EQ(slider->transform->pos.x, 300);
    EXPECT_FLOAT_EQ(slider->minus_transform->pos.x, -180);
    EXPECT_FLOAT_EQ(slider->plus_transform->pos.x, 180);
    EXPECT_FLOAT_EQ(knob_x(), -120);
    EXPECT_FLOAT_EQ(slider->start_cap_position.x, -140);
    EXPECT_FLOAT_EQ(slider->end_cap_position.x, 140);
    EXPECT_FLOAT_EQ(slider->fill_length, 0);
    EXPECT_FLOAT_EQ(slider->get_width(), 400);
    EXPECT_FLOAT_EQ(slider->get_height(), 40);
    slider->set_value(100);
    EXPECT_FLOAT_EQ(knob_x(), 120);
    EXPECT_FLOAT_EQ(slider->fill_length, 240);
    EXPECT_FLOAT_EQ(slider->fill->height(), 240);
}

TEST(Slider13Cells, CellWidthIsAWholeDivision)
{
    KS_TEXTURE strip = texture_of(250, 10);
    KC_GUI_SLIDER13 slider(1, &strip, {0, 0}, {300, 0}, 15, 1, 0, 10, 1, 0);
    EXPECT_FLOAT_EQ(slider.cell_width, 19);
}

TEST(Slider13Angle, FollowsTheTrackDirection)
{
    KS_TEXTURE strip = texture_of(520, 40);
    const float pi = std::numbers::pi_v<float>;
    struct Case
    {
        KS_VECTOR2 start, end;
        float angle;
    };
    for (const Case& k : {Case{{0, 0}, {0, 400}, pi / 2}, Case{{0, 400}, {0, 0}, 3 * pi / 2}}) {
        KC_GUI_SLIDER13 slider(1, &strip, k.start, k.end, 15, 1.5f, 0, 100, 1, 0);
        EXPECT_NEAR(slider.knob_transform->rotation.z, k.angle, 1e-5);
        EXPECT_NEAR(slider.fill->get_transform()->rotation.z, k.angle - pi / 2, 1e-5);
        EXPECT_NEAR(slider.get_width(), 40, 1e-3);
    }
}

TEST_F(Slider13, DragThroughTheWalksMovesTheFill)
{
    slider->on_up = logging_callback<UP>();
    fired().clear();
    EXPECT_EQ(slider->update(), nullptr);
    screen.move(180, 300);  // the knob, at the start of its travel
    EXPECT_EQ(slider->knob_state, SLIDER_PART_HOVER);
    EXPECT_NEAR(slider->knob->quad[0].u, 7.0f / 13, 1e-5);  // hovered knob cell
    screen.press();
    EXPECT_EQ(slider->get_event_code(), EVT_PRESS);
    KS_GUI_EVENT* e = screen.move(301, 300);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->code, EVT_CHANGED);
    EXPECT_FLOAT_EQ(slider->get_value(), 50);
    EXPECT_FLOAT_EQ(slider->fill_length, 121);  // the fill follows the knob under the mouse
    e = screen.release();
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->code, EVT_CHANGED);
    EXPECT_FLOAT_EQ(slider->fill_length, 120);      // snapped to the value
    EXPECT_EQ(fired().size(), 2u);                  // a release with an event: twice
    EXPECT_EQ(screen.release(KEY_SPACE), nullptr);  // a release with no event: once
    EXPECT_EQ(fired().size(), 3u);
}

TEST(Slider13Window, SeesTheMouseWhereverItsWindowSits)
{
    // Its points are relative once fitted: the near-track test adds the
    // control's world position even when no parent moves it.
    Screen screen;
    KS_TEXTURE strip = texture_of(520, 40);
    KC_GUI_SLIDER13 slider(1, &strip, {100, 300}, {500, 300}, 15, 1.5f, 0, 100, 1, 0);
    screen.input.on_mouse_move(300, 300);
    EXPECT_TRUE(slider.near_track());
    KC_GUI_OBJECT window(0);
    window.set_position(50, 0, 0);
    slider.transform->parent = window.transform;
    screen.input.on_mouse_move(350, 300);
    EXPECT_TRUE(slider.near_track());
    screen.input.on_mouse_move(350, 360);
    EXPECT_FALSE(slider.near_track());
}

TEST_F(Slider13, RelayoutPutsTheButtonsAtTheGivenPoints)
{
    // The list box hands points relative to itself; the control moves to
    // the middle of the fitted track and the buttons land on the points.
    slider->relayout({0, -100}, {0, 100});
    EXPECT_FLOAT_EQ(slider->transform->pos.y, 0);
    EXPECT_FLOAT_EQ(slider->minus_transform->pos.y, -100);
    EXPECT_FLOAT_EQ(slider->plus_transform->pos.y, 100);
    EXPECT_FLOAT_EQ(slider->start_cap->get_transform()->pos.y, -58);  // 40 + 2 past the minus button
    EXPECT_FLOAT_EQ(slider->end_cap->get_transform()->pos.y, 58);
    EXPECT_NEAR(slider->knob_transform->rotation.z, std::numbers::pi_v<float> / 2, 1e-5);
}

TEST(Slider13Named, InertUntilLoaded)
{
    Screen screen;
    KC_GUI_SLIDER13 slider(1, "gui slider.png", {100, 300}, {500, 300}, 15, 1.5f, 0, 100, 1, 0);
    EXPECT_FALSE(slider.loaded);
    EXPECT_EQ(slider.fill, nullptr);
    slider.draw();
    slider.unload_resources();
    EXPECT_FLOAT_EQ(slider.get_height(), 0);
    slider.set_value(40);
    EXPECT_FLOAT_EQ(slider.get_value(), 40);
}

}  // namespace
