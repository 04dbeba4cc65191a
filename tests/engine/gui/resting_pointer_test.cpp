// Clicks with a pointer that stands still: a window's refresh resets its
// buttons under the pointer, or the move that brought the pointer onto a
// control ended at a sibling's leave, and the hand then clicks without
// moving. Every such click must act, for each kind of button the windows
// use: the push button and the check box, unticked and ticked; and a click
// away from a control whose hover is older than the pointer's last move
// must not.
#include <gtest/gtest.h>

#include <functional>

#include "engine/gui/button.h"
#include "engine/gui/checkbox.h"
#include "gui_test_support.h"

using namespace KIX;
using namespace gui_test;

namespace {

struct Kind
{
    const char* name;
    std::function<KC_GUI_OBJECT*(KS_TEXTURE*)> make;
    // What a window's refresh does to the control.
    std::function<void(KC_GUI_OBJECT*)> reset;
};

const Kind kKinds[] = {
    {"push button", [](KS_TEXTURE* t) { return new KC_GUI_BUTTON5(1, t); },
     [](KC_GUI_OBJECT* c) { static_cast<KC_GUI_BUTTON5*>(c)->set_normal(); }},
    {"check box, unticked", [](KS_TEXTURE* t) { return new KC_GUI_CHECKBOX5(1, t); },
     [](KC_GUI_OBJECT* c) { static_cast<KC_GUI_CHECKBOX5*>(c)->set_checked(false, true); }},
    {"check box, ticked", [](KS_TEXTURE* t) { return new KC_GUI_CHECKBOX5(1, t); },
     [](KC_GUI_OBJECT* c) { static_cast<KC_GUI_CHECKBOX5*>(c)->set_checked(true, true); }},
};

// A click without a move: the release's report of the control, or none.
int click_in_place(Screen& screen)
{
    screen.press();
    const KS_GUI_EVENT* e = screen.release();
    return e ? e->code : EVT_NONE;
}

TEST(RestingPointer, AClickAfterAResetActsWithoutAMove)
{
    for (const Kind& kind : kKinds) {
        SCOPED_TRACE(kind.name);
        Screen screen;
        KS_TEXTURE strip = texture_of(500, 60);
        KC_GUI_OBJECT* control = kind.make(&strip);
        control->set_position(200, 100, 0);
        screen.root.add(control);
        screen.move(200, 100);
        EXPECT_EQ(click_in_place(screen), EVT_CLICK);
        for (int round = 0; round < 3; ++round) {
            kind.reset(control);
            EXPECT_EQ(click_in_place(screen), EVT_CLICK) << "round " << round;
            EXPECT_EQ(screen.root.last_event_id(), 1);
        }
        screen.move(400, 300);  // away: a press there acts on nothing
        kind.reset(control);
        EXPECT_EQ(click_in_place(screen), EVT_NONE);
    }
}

// One control of the kind at (200, 100), alone on its screen, as a window's
// refresh leaves it.
struct Placed
{
    Screen screen;
    KS_TEXTURE strip = texture_of(500, 60);
    KC_GUI_OBJECT* control;
    KC_GUI_CHECKBOX5* box;  // null for a push button
    explicit Placed(const Kind& kind) : control(kind.make(&strip)), box(dynamic_cast<KC_GUI_CHECKBOX5*>(control))
    {
        control->set_position(200, 100, 0);
        screen.root.add(control);
        kind.reset(control);
    }
};

// The hand clicks again and again without moving: each click acts, and a
// check box turns its tick each time.
TEST(RestingPointer, EveryClickInPlaceActs)
{
    for (const Kind& kind : kKinds) {
        SCOPED_TRACE(kind.name);
        Placed placed(kind);
        Screen& screen = placed.screen;
        KC_GUI_CHECKBOX5* box = placed.box;
        screen.move(200, 100);
        for (int click = 1; click <= 4; ++click) {
            const bool ticked = box && box->is_checked();
            EXPECT_EQ(click_in_place(screen), EVT_CLICK) << "click " << click;
            if (box) {
                EXPECT_NE(box->is_checked(), ticked) << "click " << click;
            }
        }
    }
}

// A control keeps the hover of a click that closed its window: a closed
// window is told of no moves. Opened again, with the pointer elsewhere, a
// press there must not act on it.
TEST(RestingPointer, AHoverFromBeforeThePointerMovedUnseenTakesNoClick)
{
    for (const Kind& kind : kKinds) {
        SCOPED_TRACE(kind.name);
        Placed placed(kind);
        Screen& screen = placed.screen;
        KC_GUI_CHECKBOX5* box = placed.box;
        screen.move(200, 100);
        EXPECT_EQ(click_in_place(screen), EVT_CLICK);
        const bool ticked = box && box->is_checked();
        screen.input.on_mouse_move(400, 300);  // the window is away: no walk
        EXPECT_EQ(click_in_place(screen), EVT_NONE);
        if (box) {
            EXPECT_EQ(box->is_checked(), ticked);
        }
        screen.move(200, 100);  // back on it, seen
        EXPECT_EQ(click_in_place(screen), EVT_CLICK);
    }
}

TEST(RestingPointer, AMoveThatASiblingsLeaveEndedStillLeadsToAClick)
{
    for (const Kind& kind : kKinds) {
        SCOPED_TRACE(kind.name);
        Screen screen;
        KS_TEXTURE strip = texture_of(500, 60);
        auto* before = new KC_GUI_BUTTON5(2, &strip);  // earlier in the walk
        before->set_position(200, 300, 0);
        screen.root.add(before);
        KC_GUI_OBJECT* control = kind.make(&strip);
        control->set_position(200, 100, 0);
        screen.root.add(control);
        kind.reset(control);
        screen.move(200, 300);
        const KS_GUI_EVENT* left = screen.move(200, 100);  // straight from one onto the other
        ASSERT_NE(left, nullptr);
        EXPECT_EQ(left->id, 2);
        EXPECT_EQ(left->code, EVT_LEAVE);
        EXPECT_EQ(click_in_place(screen), EVT_CLICK);
        EXPECT_EQ(screen.root.last_event_id(), 1);
    }
}

}  // namespace
