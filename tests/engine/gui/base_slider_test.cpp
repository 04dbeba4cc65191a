// The base slider: track geometry, value model, knob snapping while
// dragging, the button steps, the near-track test and the per-frame poll.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/gui/base_slider.h"
#include "gui_test_support.h"

using namespace KIX;
using namespace gui_test;

namespace {

// Track from (100, 300) to (300, 300), buttons 20, knob offset 20: the
// knob travels 140 pixels, from x 130 to 270 on screen.
struct Slider : ::testing::Test
{
    Screen screen;
    KC_BASESLIDER* slider = new KC_BASESLIDER(8, {100, 300}, {300, 300}, 20, 15, 1, 0, 100, 1, 0);
    void SetUp() override { screen.root.add(slider); }
    float knob_x() const { return slider->knob_transform->world().pos.x; }
    void grab_knob()
    {
        screen.move(static_cast<int>(knob_x()), 300);
        screen.press();
        ASSERT_EQ(slider->knob_state, SLIDER_PART_PRESSED);
    }
};

TEST(SliderGeometry, ShortFormTrack)
{
    Screen screen;
    KC_BASESLIDER slider(1, 20, 1.5f);
    EXPECT_EQ(slider.type, GUI_TYPE_SLIDER);
    EXPECT_FLOAT_EQ(slider.minus_transform->pos.x, -50);
    EXPECT_FLOAT_EQ(slider.plus_transform->pos.x, 50);
    EXPECT_FLOAT_EQ(slider.knob_offset, 30);
    EXPECT_FLOAT_EQ(slider.step_vector.x, 0.4f);  // 40 pixels of travel for 100 units
    EXPECT_FLOAT_EQ(slider.knob_transform->pos.x, -20);
    EXPECT_FLOAT_EQ(slider.get_radius(), 15);
    EXPECT_EQ(slider.box_min.x, -65);
    EXPECT_EQ(slider.box_max.y, 15);
    // Its stored points are both (0, 0): it reacts to nothing but that point.
    screen.input.on_mouse_move(0, 0);
    EXPECT_TRUE(slider.near_track());
    screen.input.on_mouse_move(1, 0);
    EXPECT_EQ(slider.on_mouse_move(), nullptr);
    EXPECT_FALSE(slider.focused);
}

// A radius far past what an int holds (a damaged window description) gives
// a box held at the int range, built and rebuilt alike.
TEST(SliderGeometry, RadiusPastTheIntRangeHoldsTheBox)
{
    Screen screen;
    constexpr int MAX = std::numeric_limits<int>::max();
    constexpr int MIN = std::numeric_limits<int>::min();
    const struct
    {
        float radius;
        int min_x, min_y, max_x, max_y;
    } cases[] = {
        {2147483648.0f, MIN, MIN + 1, MAX, MAX},
        {1e30f, MIN, MIN + 1, MAX, MAX},
        {INFINITY, MIN, MIN + 1, MAX, MAX},
        {-1e30f, MAX - 89, MAX, MIN + 90, MIN},  // a negative radius turns the box inside out
        {NAN, -90, 0, 90, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.radius);
        KC_BASESLIDER built(1, {100, 300}, {300, 300}, 20, c.radius, 1, 0, 100, 1, 0);
        KC_BASESLIDER changed(2, {100, 300}, {300, 300}, 20, 15, 1, 0, 100, 1, 0);
        changed.set_radius(c.radius);
        for (const KC_BASESLIDER* slider : {&built, &changed}) {
            EXPECT_EQ(slider->box_min.x, c.min_x);
            EXPECT_EQ(slider->box_min.y, c.min_y);
            EXPECT_EQ(slider->box_max.x, c.max_x);
            EXPECT_EQ(slider->box_max.y, c.max_y);
        }
    }
}

TEST_F(Slider, LongFormCentresTheControl)
{
    EXPECT_FLOAT_EQ(slider->transform->pos.x, 200);
    EXPECT_FLOAT_EQ(slider->transform->pos.y, 300);
    EXPECT_FLOAT_EQ(slider->minus_transform->pos.x, -90);
    EXPECT_FLOAT_EQ(slider->plus_transform->pos.x, 90);
    EXPECT_FLOAT_EQ(knob_x(), 130);
    EXPECT_FLOAT_EQ(slider->get_length(), 200);
}

TEST_F(Slider, SetValueClampsAndFires)
{
    slider->on_value_changed = logging_callback<FILLED>();
    fired().clear();
    slider->set_value(130);
    EXPECT_FLOAT_EQ(slider->get_value(), 100);
    EXPECT_FLOAT_EQ(knob_x(), 270);
    slider->set_value(-5);
    EXPECT_FLOAT_EQ(slider->get_value(), 0);
    EXPECT_EQ(fired().size(), 2u);
    slider->set_range(-50, 50);
    slider->set_value(0);
    EXPECT_FLOAT_EQ(knob_x(), 200);
}

TEST_F(Slider, DraggingSnapsToWholeSteps)
{
    struct Case
    {
        float min, max, step;
        int mouse_x;
        float value;
        float knob;  // screen x after the drag step; 0: wherever the mouse put it
    };
    const Case cases[] = {
        {0, 100, 5, 196, 45, 196},     // raw 47
        {0, 100, 5, 269, 95, 269},     // raw 99
        {0, 100, 5, 271, 100, 270},    // raw 100: the end of the travel
        {0, 100, 5, 126, 0, 130},      // below one step: the start of the travel
        {-50, 50, 5, 191, -5, 191},    // raw -7 rounds towards 0
        {0, 98, 5, 268, 98, 270},      // raw 96 lies above max - step
        {0, 100, 0.5f, 196, 47, 196},  // a step below 1 keeps the raw value
        {7, 7, 1, 250, 7, 130},        // an empty range: the minimum
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.mouse_x);
        slider->step_size = k.step;
        slider->set_range(k.min, k.max);
        slider->set_value(k.min);
        grab_knob();
        KS_GUI_EVENT* e = screen.move(k.mouse_x, 300);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->code, EVT_CHANGED);
        EXPECT_FLOAT_EQ(slider->get_value(), k.value);
        EXPECT_FLOAT_EQ(knob_x(), k.knob);
        EXPECT_EQ(screen.release()->code, EVT_CHANGED);
        EXPECT_EQ(slider->knob_state, SLIDER_PART_HOVER);
        screen.move(0, 0);
    }
}

// However the pointer leaves the track while the knob is dragged, the knob
// lets go there: it snaps to the value the drag had reached and reports the
// change; the pointer coming back does not drag it again.
TEST_F(Slider, LeavingTheTrackReleasesTheKnob)
{
    struct Leave
    {
        int x, y;
    };
    const Leave leaves[] = {{196, 500}, {196, 260}, {600, 300}, {-80, 300}};
    for (const Leave& l : leaves) {
        SCOPED_TRACE(::testing::Message() << l.x << ", " << l.y);
        slider->set_value(0);
        grab_knob();
        ASSERT_EQ(screen.move(196, 300)->code, EVT_CHANGED);
        ASSERT_FLOAT_EQ(slider->get_value(), 47);
        KS_GUI_EVENT* e = screen.move(l.x, l.y);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->id, 8);
        EXPECT_EQ(e->code, EVT_CHANGED);
        EXPECT_FALSE(slider->dragging);
        EXPECT_EQ(slider->knob_state, SLIDER_PART_HOVER);
        EXPECT_FALSE(slider->focused);
        EXPECT_FLOAT_EQ(slider->get_value(), 47);
        EXPECT_NEAR(knob_x(), 130 + 47 * 1.4f, 1e-3);
        // Back on the track: the knob is only hovered, then left.
        e = screen.move(250, 300);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->code, EVT_LEAVE);
        EXPECT_EQ(screen.move(260, 300), nullptr);
        EXPECT_FLOAT_EQ(slider->get_value(), 47);
        EXPECT_EQ(screen.release(), nullptr);  // nothing pressed any more
    }
}

// The mouse-move walk asks the children in their order, a dragged knob
// included: an earlier sibling that reacts takes the move, and the drag
// goes on with the first move that sibling lets pass.
TEST_F(Slider, MovesGoToTheChildrenInTheirOrder)
{
    auto* above = new KC_BASESLIDER(9, {100, 280}, {300, 280}, 20, 15, 1, 0, 100, 1, 0);
    screen.root.object->insert_child(above, 0);
    grab_knob();
    KS_GUI_EVENT* e = screen.move(140, 285);  // near this track, on the other knob
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->id, 9);
    EXPECT_EQ(e->code, EVT_ENTER);
    EXPECT_FLOAT_EQ(slider->get_value(), 0);
    EXPECT_FLOAT_EQ(knob_x(), 130);
    e = screen.move(200, 300);  // the other knob is left
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->id, 9);
    EXPECT_EQ(e->code, EVT_LEAVE);
    EXPECT_FLOAT_EQ(knob_x(), 130);
    e = screen.move(210, 300);  // passed on to the dragged knob
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->id, 8);
    EXPECT_EQ(e->code, EVT_CHANGED);
    EXPECT_FLOAT_EQ(knob_x(), 210);
    EXPECT_EQ(above->knob_state, SLIDER_PART_IDLE);
    e = screen.release();
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->id, 8);
    EXPECT_FLOAT_EQ(slider->get_value(), 57);
}

TEST_F(Slider, ButtonReleaseStepsWhereverTheMouseIs)
{
    slider->set_value(50);
    screen.move(110, 300);  // the minus button
    EXPECT_EQ(slider->minus_state, SLIDER_PART_HOVER);
    screen.press();
    EXPECT_EQ(slider->get_event_code(), EVT_PRESS);
    screen.input.on_mouse_move(600, 600);  // far away, without a walk
    EXPECT_EQ(screen.release()->code, EVT_CHANGED);
    EXPECT_FLOAT_EQ(slider->get_value(), 49);
    screen.move(290, 300);  // leaving the minus button ends this pass
    screen.move(290, 300);
    EXPECT_EQ(slider->plus_state, SLIDER_PART_HOVER);
    screen.press();
    screen.release();
    EXPECT_FLOAT_EQ(slider->get_value(), 50);
}

TEST_F(Slider, NearTrackIsAnEllipseAroundTheEnds)
{
    struct Point
    {
        int x, y;
        bool near;
    };
    const Point points[] = {{200, 332, true},  {200, 333, false}, {200, 268, true}, {305, 300, true},
                            {306, 300, false}, {95, 300, true},   {94, 300, false}};
    for (const Point& p : points) {
        screen.input.on_mouse_move(p.x, p.y);
        EXPECT_EQ(slider->near_track(), p.near) << p.x << ", " << p.y;
    }
}

TEST_F(Slider, FramePollPressesStepsAndHolds)
{
    slider->set_value(50);
    auto frame = [&](int x, bool down, bool up) {
        screen.input.on_mouse_move(x, 300);
        if (down)
            screen.input.on_key_down(KEY_LBUTTON);
        if (up)
            screen.input.on_key_up(KEY_LBUTTON);
        KS_GUI_EVENT* e = slider->update();
        screen.input.end_frame();
        return e ? e->code : -1;
    };
    EXPECT_EQ(frame(290, false, false), EVT_ENTER);
    EXPECT_EQ(frame(290, true, false), EVT_PRESS);
    EXPECT_EQ(frame(290, false, false), EVT_NONE);  // held: a record with code 0
    EXPECT_EQ(frame(290, false, true), EVT_CHANGED);
    EXPECT_FLOAT_EQ(slider->get_value(), 51);
    EXPECT_EQ(frame(290, true, false), EVT_PRESS);
    EXPECT_EQ(frame(250, false, true), EVT_NONE);  // released off the button: no step
    EXPECT_FLOAT_EQ(slider->get_value(), 51);
    EXPECT_EQ(frame(160, false, false), EVT_LEAVE);  // the plus button, still hovered
    EXPECT_EQ(frame(160, false, false), -1);

    // A knob pressed in the poll drags along the track; off it the poll
    // sees nothing, and the release back on the track lets the knob go.
    slider->set_value(0);
    EXPECT_EQ(frame(130, false, false), EVT_ENTER);
    EXPECT_EQ(frame(130, true, false), EVT_PRESS);
    EXPECT_EQ(frame(196, false, false), EVT_CHANGED);
    EXPECT_FLOAT_EQ(slider->get_value(), 47);
    screen.input.on_mouse_move(500, 420);
    EXPECT_EQ(slider->update(), nullptr);
    screen.input.end_frame();
    EXPECT_TRUE(slider->dragging);
    EXPECT_FLOAT_EQ(slider->get_value(), 47);
    EXPECT_EQ(frame(210, false, true), EVT_CHANGED);
    EXPECT_FALSE(slider->dragging);
    EXPECT_FLOAT_EQ(slider->get_value(), 57);
}

}  // namespace
