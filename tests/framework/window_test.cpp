// The window: reading its description, opening and closing with their
// hooks and movements, the background fade, slides, input and resources.
#include <gtest/gtest.h>

#include "window_test_support.h"

using namespace KIX;
using namespace KIX_GF;
using namespace window_test;

namespace {

struct Window : WindowFixture
{
    // Holds the hook and click entries of windows made with &log. Windows made without it record
    // nothing.
    Log log;
};

TEST_F(Window, ReadsItsDescriptionWithDefaults)
{
    auto plain = make_window("");
    // Without _name the window is called gWindow.
    EXPECT_EQ(plain->get_name(), "gWindow");
    EXPECT_EQ(plain->type_open, SH_MOVE_DOWN);
    EXPECT_EQ(plain->type_close, SH_MOVE_DOWN);
    EXPECT_EQ(plain->type_pos, POS_MIDDLE_SCREEN);
    // A show time of 0.5 s is five frames at the fixture's 0.1 s step.
    EXPECT_FLOAT_EQ(plain->time_show, 0.5f);
    EXPECT_FALSE(plain->is_modal());
    EXPECT_EQ(plain->get_layer(), 0u);
    EXPECT_EQ(plain->background, nullptr);
    EXPECT_EQ(plain->get_state(), WS_IDLE);
    EXPECT_FALSE(plain->is_open());
    EXPECT_FALSE(plain->is_closed());
    EXPECT_TRUE(plain->visible);

    // _modal accepts "yes", and layer has no leading underscore, unlike the other attributes.
    auto full = make_window(R"(_name="Dialog" _typeOpen="SH_FADE" _typeClose="SH_MOVE_UP" _timeShow="0.25"
        _modal="yes" layer="7")",
                            nullptr, R"(<GUI><IMAGE ID="4" TEXTURE="t"/></GUI>)");
    EXPECT_EQ(full->get_name(), "Dialog");
    EXPECT_EQ(full->type_open, SH_FADE);
    EXPECT_EQ(full->type_close, SH_MOVE_UP);
    EXPECT_FLOAT_EQ(full->time_show, 0.25f);
    EXPECT_TRUE(full->is_modal());
    EXPECT_EQ(full->get_layer(), 7u);
    ASSERT_NE(full->get_gui()->find_by_id(4), nullptr);

    // A null node gives the same defaults and an empty GUI.
    LoggingWindow none(pugi::xml_node(), nullptr);
    EXPECT_EQ(none.get_name(), "gWindow");
    EXPECT_EQ(none.get_gui()->object->children.size(), 0u);
}

TEST_F(Window, OpensAndClosesThroughItsHooksAndPlacements)
{
    // The two open hooks run inside open itself, before any update.
    auto w = make_window(R"(_name="W" _timeShow="0.5")", &log);
    w->open();
    EXPECT_EQ(log, (Log{"W:open_begin", "W:open_started"}));
    EXPECT_EQ(w->get_state(), WS_OPENING);
    EXPECT_TRUE(w->is_open());
    frames(*w, 4);
    EXPECT_EQ(w->get_state(), WS_OPENING);
    // Four frames in, the live y lies between the start -460.8 and the target 384.
    EXPECT_GT(w->live->pos.y, -460.8f);
    EXPECT_LT(w->live->pos.y, 384.0f);
    frames(*w, 2);
    EXPECT_EQ(w->get_state(), WS_OPENED);
    EXPECT_FLOAT_EQ(w->live->pos.y, 384.0f);
    EXPECT_EQ(log.back(), "W:opened");

    w->open();  // already open: nothing
    EXPECT_EQ(log.size(), 3u);

    w->close();
    EXPECT_EQ(w->get_state(), WS_CLOSING);
    EXPECT_FALSE(w->is_open());
    // update returns 2 while the window is shown, whether closing or opened, and 0 once it is idle
    // again.
    EXPECT_EQ(w->update(), 2);  // still on its way out
    frames(*w, 4);
    EXPECT_EQ(w->update(), 0);
    EXPECT_EQ(w->get_state(), WS_IDLE);
    EXPECT_TRUE(w->is_closed());
    EXPECT_FLOAT_EQ(w->live->pos.y, -460.8f);  // back on the start for the next opening
    EXPECT_EQ(log, (Log{"W:open_begin", "W:open_started", "W:opened", "W:close_begin", "W:close_started", "W:closed"}));
    w->close();  // not open: nothing
    EXPECT_EQ(log.size(), 6u);
}

TEST_F(Window, MomentalAndFadeShowInPlace)
{
    // SH_MOMENTAL sets the live transform on the target within open, with no update.
    auto jump = make_window(R"(_typeOpen="SH_MOMENTAL" _typeClose="SH_MOMENTAL")");
    jump->open();
    EXPECT_FLOAT_EQ(jump->live->pos.y, 384);
    auto fade = make_window(R"(_typeOpen="SH_FADE" _typeClose="SH_FADE" _typePos="POS_IN_PIX" _position="30 40")");
    fade->open();
    // A fade moves nothing: the pixel window stays on (30, 40) throughout.
    frames(*fade, 6);
    EXPECT_FLOAT_EQ(fade->live->pos.x, 30);
    EXPECT_FLOAT_EQ(fade->live->pos.y, 40);
    EXPECT_EQ(fade->get_state(), WS_OPENED);
}

// Mended: a show time of 0 finishes the whole transition at once, the
// movement included, instead of crawling at the fallback speed.
TEST_F(Window, ZeroShowTimeFinishesAtOnce)
{
    auto w = make_window(R"(_timeShow="0" _typeOpen="SH_MOVE_LEFT" _typeClose="SH_MOVE_RIGHT")");
    w->open();
    // With a show time of 0 the live x is already on the target 512 when open returns, although
    // SH_MOVE_LEFT starts at 2 * 0.5 * 1024 = 1024.
    EXPECT_FLOAT_EQ(w->live->pos.x, 512);
    w->update();
    EXPECT_EQ(w->get_state(), WS_OPENED);
    w->close();
    // close likewise jumps straight to the SH_MOVE_RIGHT end, 2 * 0.5 * 1024 = 1024, and the next
    // update finds the window idle.
    EXPECT_FLOAT_EQ(w->live->pos.x, 1024);
    EXPECT_EQ(w->update(), 0);
}

TEST_F(Window, BackgroundFadesOnlyBetweenDifferentColours)
{
    auto w =
        make_window("", nullptr, R"(<background START_COLOR="0 0 0 0" END_COLOR="200 0 0 0">shade.png</background>)");
    w->open();
    frames(*w, 3);
    // The top byte of argb is the alpha, which is partway after three of the five frames.
    const u32 halfway = w->background->get_color().argb() >> 24;
    EXPECT_GT(halfway, 0u);
    EXPECT_LT(halfway, 200u);
    frames(*w, 4);
    EXPECT_EQ(w->background->get_color().argb(), 0xC8000000u);
    w->close();
    // Seven frames outlast the 0.5 s close, so the alpha is back to START_COLOR's 0.
    frames(*w, 7);
    EXPECT_EQ(w->background->get_color().argb(), 0x00000000u);

    // A START_COLOR of three numbers is not read, so the background keeps its white. With no
    // END_COLOR, opening runs no fade either.
    auto same = make_window("", nullptr, R"(<background START_COLOR="1 2 3">shade.png</background>)");
    EXPECT_EQ(same->background->get_color().argb(), 0xFFFFFFFFu);  // too few numbers: white stays
    same->background->set_color(0x12345678u);
    same->open();
    EXPECT_EQ(same->background->get_color().argb(), 0x12345678u);  // no fade, colour never reset
}

// Mended: opening during the close ends the close, so the window stays open.
TEST_F(Window, ReopenedDuringItsCloseStaysOpen)
{
    auto w = make_window(R"(_name="W")", &log);
    w->open();
    frames(*w, 6);
    w->close();
    // Two frames into the close, the window has moved from 384 toward its SH_MOVE_DOWN end at 768.
    frames(*w, 2);
    const float left_at = w->live->pos.y;
    log.clear();
    // Reopening mid-close runs only the open hooks, and closed never follows.
    w->open();
    EXPECT_EQ(log, (Log{"W:open_begin", "W:open_started"}));
    frames(*w, 10);
    EXPECT_EQ(w->update(), 2);
    EXPECT_EQ(w->get_state(), WS_OPENED);
    EXPECT_FALSE(w->is_closed());
    EXPECT_FLOAT_EQ(w->live->pos.y, 384);  // came back from where the close had taken it
    EXPECT_GT(left_at, 384);
    EXPECT_EQ(log, (Log{"W:open_begin", "W:open_started", "W:opened"}));
}

TEST_F(Window, ClosedDuringItsOpeningNeverReportsOpened)
{
    auto w = make_window(R"(_name="W")", &log);
    w->open();
    frames(*w, 2);
    w->close();
    // Eight frames outlast the 0.5 s close, so the close has ended.
    frames(*w, 8);
    EXPECT_TRUE(w->is_closed());
    // close_begin follows open_started with no opened between them.
    EXPECT_EQ(log, (Log{"W:open_begin", "W:open_started", "W:close_begin", "W:close_started", "W:closed"}));
}

TEST_F(Window, SlidesFromItsTargetAndBack)
{
    auto w = make_window("");
    w->open();
    frames(*w, 6);
    // The slide is relative to where the window stands: 200 up over 0.5 s.
    w->slide(-200, 0.5f);
    EXPECT_EQ(w->get_state(), WS_SLIDING);
    w->update();  // the first sliding update takes the start
    EXPECT_FLOAT_EQ(w->live->pos.y, 384);
    frames(*w, 5);
    // Five frames of 0.1 s cover the 0.5 s, giving 384 - 200 = 184.
    EXPECT_NEAR(w->live->pos.y, 184, 1e-3);
    w->update();
    // The update after the slide ends it. The window goes idle but stays open.
    EXPECT_EQ(w->get_state(), WS_IDLE);
    EXPECT_TRUE(w->is_open());
    w->move_to_target();
    EXPECT_FLOAT_EQ(w->live->pos.y, 384);

    w->slide(50, 0);  // mended: no duration ends at once instead of dividing by 0
    w->update();
    EXPECT_EQ(w->get_state(), WS_IDLE);
    // 384 + 50 = 434, reached in a single update.
    EXPECT_FLOAT_EQ(w->live->pos.y, 434);
}

TEST_F(Window, KeyReleaseReportsTheClickedControl)
{
    auto w = make_window(R"(_name="W")", &log);
    auto* quiet = new Probe(5);
    auto* button = new Probe(9);
    // Both probes answer EVT_NONE until a test scripts a code.
    w->get_gui()->add(quiet);
    w->get_gui()->add(button);
    EXPECT_EQ(w->on_key_up(1), nullptr);
    EXPECT_TRUE(log.empty());  // nothing reacted: no click
    button->up_code = EVT_CLICK;
    // A click answer from control 9 is handed to the window's on_click with that id.
    ASSERT_NE(w->on_key_up(1), nullptr);
    EXPECT_EQ(log, (Log{"W:click9"}));
    button->down_code = EVT_PRESS;
    EXPECT_EQ(w->on_key_down(1), nullptr);  // a press ends the walk only for a control that asks
    button->stop_key_walk = true;
    ASSERT_NE(w->on_key_down(1), nullptr);
    // The walk returns the control that stopped it.
    EXPECT_EQ(w->on_key_down(1)->id, 9);
    EXPECT_EQ(log.size(), 1u);  // a press is no click
    // move_code is still EVT_NONE on both probes.
    EXPECT_EQ(w->on_mouse_move(), nullptr);
}

TEST_F(Window, ResourcesLoadOnceAndInputHooksRun)
{
    auto w = make_window(R"(_name="W")", &log);
    auto* probe = new Probe(1);
    w->get_gui()->add(probe);
    // A second load_resources while already loaded leaves is_loaded true.
    w->load_resources();
    w->load_resources();
    EXPECT_TRUE(w->is_loaded());
    w->unload_resources();
    EXPECT_FALSE(w->is_loaded());
    w->enable_input();
    EXPECT_TRUE(w->is_input_enabled());
    EXPECT_EQ(probe->calls, 1);  // the controls re-test the hover state
    w->disable_input();
    EXPECT_FALSE(w->is_input_enabled());
    // Loading and unloading add no entries; only the input hooks log here.
    EXPECT_EQ(log, (Log{"W:input_on", "W:input_off"}));
}

}  // namespace
