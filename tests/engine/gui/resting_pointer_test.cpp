// Clicks with a pointer that stands still: a window's refresh resets its
// buttons under the pointer, or the move that brought the pointer onto a
// control ended at a sibling's leave, and the hand then clicks without
// moving. Every such click must act, for each kind of button the windows
// use: the push button and the check box, unticked and ticked.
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
