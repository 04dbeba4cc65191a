// Check boxes: the five-cell box's toggling rules and the sliding switch.
#include <gtest/gtest.h>

#include "engine/gui/checkbox.h"
#include "engine/gui/checkbox_switch.h"
#include "engine/gui/hit_zone.h"
#include "engine/platform/timer.h"
#include "gui_test_support.h"

using namespace KIX;
using namespace gui_test;

namespace {

// A five-cell check box with id 7 at (100, 100), its callbacks logging; click moves over it, then
// presses and releases the left button in one go.
struct Box : ::testing::Test
{
    Screen screen;
    KS_TEXTURE strip = texture_of(200, 40);  // 40 x 40 cells
    KC_GUI_CHECKBOX5* box = new KC_GUI_CHECKBOX5(7, &strip);
    void SetUp() override
    {
        box->set_position(100, 100, 0);
        screen.root.add(box);
        log_callbacks(*box);
    }
    void click()
    {
        screen.move(100, 100);
        screen.press();
        screen.release();
    }
};

TEST_F(Box, ClickChecksAndClickAgainUnchecks)
{
    // 40 is one cell of the 200-wide strip.
    EXPECT_FLOAT_EQ(box->get_width(), 40);
    click();
    EXPECT_TRUE(box->is_checked());
    // A click reports EVT_CLICK to the root whichever way it toggles the box.
    EXPECT_EQ(screen.root.last_event_code(), EVT_CLICK);
    screen.move(101, 100);  // over the checked box: hover, nothing reported
    EXPECT_TRUE(box->hover);
    EXPECT_EQ(screen.root.last_event, nullptr);
    click();
    EXPECT_FALSE(box->is_checked());
    // After unchecking, the box shows hover because the mouse is still on it.
    EXPECT_EQ(box->state, CHECKBOX_HOVER);
    EXPECT_EQ(screen.root.last_event_code(), EVT_CLICK);
    // There is one ENTER for both clicks because the mouse never leaves, and one DOWN and one UP
    // per click.
    EXPECT_EQ(fired(), (std::vector<Fired>{{ENTER, box}, {DOWN, box}, {UP, box}, {DOWN, box}, {UP, box}}));
}

TEST_F(Box, ReleaseAwayFromTheBoxStillCounts)
{
    // Unchecked: press on it, leave, release elsewhere: checked.
    screen.move(100, 100);
    screen.press();
    EXPECT_EQ(screen.move(300, 300), nullptr);  // a pressed box does not report leaving
    // The release away from the box still reports, and it checks the box.
    EXPECT_NE(screen.release(), nullptr);
    EXPECT_TRUE(box->is_checked());
    // Checked: the same leaves it checked (leaving clears the press).
    screen.move(100, 100);
    screen.press();
    screen.move(300, 300);
    // Here the release reports nothing, so the box is not toggled back.
    EXPECT_EQ(screen.release(), nullptr);
    EXPECT_TRUE(box->is_checked());
}

TEST_F(Box, AnyKeyReleaseCompletesThePress)
{
    screen.move(100, 100);
    // Space starts the press just as the left button does, and the right button's release then
    // ends it.
    screen.press(KEY_SPACE);
    EXPECT_EQ(box->state, CHECKBOX_PRESSED);
    screen.release(KEY_RBUTTON);
    EXPECT_TRUE(box->is_checked());
}

TEST_F(Box, SetCheckedShowsAtOnce)
{
    box->set_checked(true, false);
    EXPECT_TRUE(box->is_checked());
    // Checked shows cell 3 at once, and unchecked goes back to cell 0 at once, for either value of
    // the second argument.
    EXPECT_EQ(shown_cell(box->sprite, 5), 3);
    box->set_checked(false, true);
    EXPECT_EQ(shown_cell(box->sprite, 5), 0);
    // set_size changes the box and its hit zone together.
    box->set_size(60, 30);
    EXPECT_FLOAT_EQ(box->get_width(), 60);
    EXPECT_FLOAT_EQ(box->hit_zone->width, 60);
}

// A switch with id 9 at (500, 300), with the mouse already over it; a 41-wide knob moves on a
// 100-wide back.
struct Switch : ::testing::Test
{
    Screen screen;
    KS_TEXTURE back = texture_of(100, 40);
    KS_TEXTURE knob_texture = texture_of(41, 40);
    KC_GUI_CHECKBOX_IOS* sw = new KC_GUI_CHECKBOX_IOS(9, &back, &knob_texture);
    void SetUp() override
    {
        sw->set_position(500, 300, 0);
        screen.root.add(sw);
        screen.move(500, 300);
    }
    // The knob's local x, relative to the switch.
    float knob_x() const { return sw->knob->get_transform()->pos.x; }
    // Sets the global frame time, then runs n updates of the tree, which move the knob along by
    // that time.
    void run_frames(int n, float step)
    {
        g_frame_time = step;
        for (int i = 0; i < n; ++i)
            screen.root.update();
    }
};

TEST_F(Switch, StartsCheckedWithTheKnobAtItsEnd)
{
    // For these sizes the knob rests 29 to the right when unchecked and 29 to the left when
    // checked.
    EXPECT_EQ(sw->unchecked_x, 29);
    EXPECT_EQ(sw->checked_x, -29);
    EXPECT_TRUE(sw->is_checked());
    EXPECT_FLOAT_EQ(knob_x(), -29);
    // The knob hangs on the switch: it follows the switch's position.
    EXPECT_FLOAT_EQ(sw->knob->get_transform()->world().pos.x, 500 - 29);
}

TEST_F(Switch, RefusesAToggleWhileTheKnobMoves)
{
    screen.press();
    // Unlike a button, the switch toggles and reports EVT_CLICK on key down, and ready drops to 0
    // while the knob travels.
    EXPECT_EQ(sw->get_event_code(), EVT_CLICK);
    EXPECT_FALSE(sw->is_checked());
    EXPECT_EQ(sw->ready, 0);
    run_frames(1, 0.1f);

    // Clears the last report, so the next check passes only if the second press reports again.
    sw->event.code = EVT_NONE;
    screen.press();  // within the 0.3 s: reported, but nothing changes
    EXPECT_EQ(sw->get_event_code(), EVT_CLICK);
    EXPECT_FALSE(sw->is_checked());

    // After five frames of 0.1 s in all, the move is over, ready is back to 1 and the knob sits at
    // the unchecked end.
    run_frames(4, 0.1f);
    EXPECT_EQ(sw->ready, 1);
    EXPECT_FLOAT_EQ(knob_x(), 29);
    // Once the knob is ready, a press toggles again.
    screen.press();
    EXPECT_TRUE(sw->is_checked());
}

TEST_F(Switch, SetCheckedImmediateOrUnchanged)
{
    sw->set_checked(true, false);  // same value: no move
    EXPECT_EQ(sw->ready, 1);
    // An unchanged value queues nothing in bots.
    EXPECT_EQ(sw->bots.size(), 0u);
    // With the second argument true, the knob jumps straight to the unchecked end and ready stays
    // 1.
    sw->set_checked(false, true);
    EXPECT_EQ(sw->ready, 1);
    EXPECT_FLOAT_EQ(knob_x(), 29);
    screen.move(0, 0);
    screen.press();  // away from the switch: nothing
    EXPECT_FALSE(sw->is_checked());
}

// A switch made from names and never loaded starts checked, ignores set_checked and key down, and
// its static knob callback returns 0 for null arguments.
TEST(SwitchUnloaded, IgnoresSetCheckedUntilBuilt)
{
    Screen screen;
    KC_GUI_CHECKBOX_IOS sw(1, "gui back.png", "gui knob.png");
    sw.set_checked(false, false);
    EXPECT_TRUE(sw.is_checked());
    EXPECT_EQ(sw.on_key_down(), nullptr);
    EXPECT_EQ(KC_GUI_CHECKBOX_IOS::on_knob_moved(nullptr, nullptr), 0);
}

}  // namespace
