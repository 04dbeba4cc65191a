// Push buttons: size and hit area of a strip cell, the enter, press, click
// and leave sequences, the setter states and the two-cell button.
#include <gtest/gtest.h>

#include "engine/gui/button.h"
#include "engine/gui/button2.h"
#include "engine/gui/hit_zone.h"
#include "gui_test_support.h"

using namespace KIX;
using namespace gui_test;

namespace {

// Each test gets a fresh screen and a five-cell button with id 42 centred at (200, 100), added to
// the root, with its four callbacks logging into the shared list that log_callbacks empties.
struct Button5 : ::testing::Test
{
    Screen screen;
    KS_TEXTURE strip = texture_of(500, 60);  // five 100 x 60 cells
    KC_GUI_BUTTON5* button = new KC_GUI_BUTTON5(42, &strip);

    void SetUp() override
    {
        button->set_position(200, 100, 0);
        screen.root.add(button);
        log_callbacks(*button);
    }
    // Reads which of the five cells the sprite shows from the u of its top-left corner: u 0.2
    // gives 0.2 × 5 + 0.5 = 1.5, which truncates to cell 1.
    int cell() const { return shown_cell(button->sprite, 5); }
};

TEST_F(Button5, OneCellCentredOnItsPosition)
{
    EXPECT_FLOAT_EQ(button->get_width(), 100);
    EXPECT_FLOAT_EQ(button->get_height(), 60);
    EXPECT_TRUE(button->loaded);
    // One cell is 100 by 60, so centred on (200, 100) it spans x 150 to 250 and y 70 to 130;
    // points just inside the corners hit, while a point exactly on the left or bottom border
    // misses.
    EXPECT_TRUE(button->hit_zone->contains(150.5f, 70.5f));
    EXPECT_TRUE(button->hit_zone->contains(249.5f, 129.5f));
    EXPECT_FALSE(button->hit_zone->contains(150, 100));
    EXPECT_FALSE(button->hit_zone->contains(200, 130));
}

TEST_F(Button5, EnterPressClickLeave)
{
    // Moving onto the button returns the button's own event object, which is why a pointer
    // comparison works here.
    KS_GUI_EVENT* e = screen.move(200, 100);
    ASSERT_EQ(e, &button->event);
    EXPECT_EQ(e->code, EVT_ENTER);
    EXPECT_EQ(button->state, BUTTON_HOVER);
    EXPECT_EQ(cell(), 1);

    // The press shows only on the control: the root's key-down walk says nothing.
    EXPECT_EQ(screen.press(), nullptr);
    EXPECT_EQ(button->get_event_code(), EVT_PRESS);
    EXPECT_EQ(cell(), 2);

    e = screen.release();
    ASSERT_EQ(e, &button->event);
    EXPECT_EQ(e->code, EVT_CLICK);
    // The root remembers the last reported event, and its id is the 42 the button was built with.
    EXPECT_EQ(screen.root.last_event_id(), 42);
    // Hovered again at once, but the cell waits for the next move.
    EXPECT_EQ(button->state, BUTTON_HOVER);
    EXPECT_EQ(cell(), 0);
    // A further move inside the button reports nothing new, but it refreshes the hover cell.
    EXPECT_EQ(screen.move(201, 100), nullptr);
    EXPECT_EQ(cell(), 1);

    e = screen.move(400, 100);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->code, EVT_LEAVE);
    EXPECT_EQ(button->state, BUTTON_NORMAL);
    EXPECT_FALSE(button->focused);
    // Press and release log DOWN and UP, and every entry carries the button as its argument.
    EXPECT_EQ(fired(), (std::vector<Fired>{{ENTER, button}, {DOWN, button}, {UP, button}, {LEAVE, button}}));
}

TEST_F(Button5, APressMustBeginOverTheButton)
{
    // The press lands on empty screen, so the button never takes it as its own.
    screen.move(400, 100);
    screen.press();
    EXPECT_EQ(screen.move(200, 100)->code, EVT_ENTER);
    // Releasing over the button does not click, and the log shows neither DOWN nor UP.
    EXPECT_EQ(screen.release(), nullptr);
    EXPECT_EQ(button->state, BUTTON_HOVER);
    EXPECT_TRUE(fired() == (std::vector<Fired>{{ENTER, button}}));
}

TEST_F(Button5, LeavingWhilePressedLosesTheClick)
{
    screen.move(200, 100);
    screen.press();
    EXPECT_EQ(screen.move(400, 100)->code, EVT_LEAVE);
    // Leaving drops the press, so coming back with the key still held cannot complete a click.
    EXPECT_FALSE(button->pressed);
    EXPECT_EQ(screen.move(200, 100)->code, EVT_ENTER);  // back, still held
    EXPECT_EQ(screen.release(), nullptr);
    EXPECT_EQ(button->state, BUTTON_HOVER);
}

TEST_F(Button5, SelectedAndDisabledShowTheirCellAndReportNothing)
{
    // Each state shows the cell of its own number.
    for (int state : {BUTTON_SELECTED, BUTTON_DISABLED}) {
        // Each pass sets one state and checks that moves, press and release report nothing; it
        // then returns to normal and leaves, so the next pass starts outside and unhovered.
        if (state == BUTTON_SELECTED)
            button->set_selected();
        else
            button->set_disabled();
        EXPECT_EQ(cell(), state);
        EXPECT_EQ(screen.move(200, 100), nullptr);
        screen.press();
        EXPECT_EQ(button->get_event_code(), EVT_NONE);
        EXPECT_EQ(screen.release(), nullptr);
        EXPECT_EQ(screen.move(400, 100), nullptr);
        EXPECT_EQ(cell(), state);
        EXPECT_TRUE(button->enabled);  // the walks' gate is another matter
        button->set_normal();
        // After set_normal, the same move reports an enter again.
        EXPECT_EQ(screen.move(200, 100)->code, EVT_ENTER);
        screen.move(400, 100);
    }
}

// With nothing loaded from the name, the button has zero width, so it gets no hit even at its own
// position (0, 0), and draw has nothing to hand over.
TEST(Button5Unloaded, HasNoSizeAndNeverReacts)
{
    Screen screen;
    auto* button = new KC_GUI_BUTTON5(1, std::string("gui missing.png"));
    screen.root.add(button);
    EXPECT_FLOAT_EQ(button->get_width(), 0);
    EXPECT_EQ(screen.move(0, 0), nullptr);
    button->draw();  // nothing to draw, and no crash
}

// The two-cell button reports through the root's update rather than through the mouse and key
// walks; x 0 is over it and x 100 is off it.
TEST(Button2, ClicksOnReleaseOrOnLeavingWhileHeld)
{
    Screen screen;
    KS_TEXTURE strip = texture_of(101, 40);
    auto* button = new KC_GUI_BUTTON2(5, &strip);
    screen.root.add(button);
    EXPECT_FLOAT_EQ(button->get_width(), 50);  // half of 101, rounded down

    struct Step
    {
        int x;
        bool press, release;
        int32_t code;
    };
    // Traced: hovering reports nothing, a press reports EVT_PRESS, holding reports nothing and the
    // release clicks; a second press followed by moving off while held also clicks, and then
    // coming back or pressing away reports nothing.
    const Step steps[] = {
        {0, false, false, EVT_NONE}, {0, true, false, EVT_PRESS},  {0, false, false, EVT_NONE},
        {0, false, true, EVT_CLICK}, {0, true, false, EVT_PRESS},  {100, false, false, EVT_CLICK},
        {0, false, false, EVT_NONE}, {100, true, false, EVT_NONE},
    };
    for (const Step& s : steps) {
        screen.input.on_mouse_move(s.x, 0);
        if (s.press)
            screen.input.on_key_down(KEY_LBUTTON);
        if (s.release)
            screen.input.on_key_up(KEY_LBUTTON);
        // A null result from update counts as EVT_NONE.
        KS_GUI_EVENT* e = screen.root.update();
        EXPECT_EQ(e ? e->code : EVT_NONE, s.code) << "x " << s.x;
        // Ageing the keys after each step keeps a press from reading as fresh on the next step.
        screen.input.end_frame();
    }
}

}  // namespace
