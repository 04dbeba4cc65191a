// The pause and credits windows: which click does what, and when.
#include "menu_fixture.h"

#include "game/screens/window_credits.h"
#include "game/screens/window_pause.h"

using namespace menu_test;

namespace {

// The shared menu windows, with the pause window looked up by name; the test stops at once if it
// is missing.
struct Pause : MenuFixture
{
    game::SG_WINDOW_PAUSE* pause = nullptr;
    void SetUp() override
    {
        MenuFixture::SetUp();
        pause = game::find_window_as<game::SG_WINDOW_PAUSE>("WINDOW_PAUSE");
        ASSERT_NE(pause, nullptr);
    }
};

TEST_F(Pause, LeavingButtonsActOnlyAfterTheClose)
{
    struct Case
    {
        int id;
        std::vector<std::string> calls;
    };
    // Each clicked id with the calls it must cause once the close has run: 1 resumes and then
    // restarts, 4 leaves to the level select, 5 resumes.
    for (const Case& c :
         {Case{1, {"resume_level", "restart_level"}}, {4, {"leave_to_level_select"}}, {5, {"resume_level"}}}) {
        calls.clear();
        KIX_GF::fGetWindows()->open("WINDOW_PAUSE");
        frames(1);  // still opening: the click counts all the same
        ASSERT_EQ(pause->get_state(), KIX_GF::WS_OPENING);
        pause->on_click(c.id);
        // The click starts the close at once, but its action waits.
        EXPECT_FALSE(pause->is_open()) << c.id;
        EXPECT_TRUE(calls.empty()) << c.id;
        until_closed(pause);
        // Only after the close ends do the calls run, in this order.
        EXPECT_EQ(calls, c.calls) << c.id;
    }
}

TEST_F(Pause, OptionsAndHelpOpenOverThePauseWindow)
{
    open_fully("WINDOW_PAUSE");
    // Ids 2 and 3 open other windows over the pause window, which stays open; each plays one click
    // sound.
    pause->on_click(2);
    pause->on_click(3);
    EXPECT_TRUE(pause->is_open());
    EXPECT_EQ(count("sound_button_click"), 2);
    pause->on_click(5);
    // clicked_id keeps the id whose action runs when the close ends.
    EXPECT_EQ(pause->clicked_id, 5);
    until_closed(pause);
    EXPECT_EQ(calls, std::vector<std::string>{"resume_level"});
}

TEST_F(Pause, ASecondClickDuringTheCloseChangesNothing)
{
    open_fully("WINDOW_PAUSE");
    press_control(pause, 5);
    press_control(pause, 4);  // would leave the level with the pause window gone
    frames(1);
    press_control(pause, 2);
    // The first press wins: later presses neither replace clicked_id nor play a sound.
    EXPECT_EQ(pause->clicked_id, 5);
    EXPECT_EQ(count("sound_button_click"), 1);
    until_closed(pause);
    EXPECT_EQ(calls, std::vector<std::string>{"resume_level"});
    // Closed from outside (a level start closes every window), nothing runs again.
    calls.clear();
    open_fully("WINDOW_PAUSE");
    // Closed without a click, the window runs no action.
    close_everything();
    EXPECT_TRUE(calls.empty());
}

TEST_F(Pause, CreditsCloseOnlyWhenFullyOpen)
{
    auto* credits = game::find_window_as<game::SG_WINDOW_CREDITS>("Credits");
    ASSERT_NE(credits, nullptr);
    KIX_GF::fGetWindows()->open("Credits");
    // The credits are still opening, so this click is ignored. After ten frames id 2 does not
    // close them and id 1 does, with one click sound and then the window sound.
    credits->on_click(1);
    EXPECT_TRUE(credits->is_open());
    frames(10);
    credits->on_click(2);
    EXPECT_TRUE(credits->is_open());
    credits->on_click(1);
    EXPECT_FALSE(credits->is_open());
    EXPECT_EQ(sounds, (std::vector<std::string>{"sound_button_click", "sound_gui_window"}));
}

}  // namespace
