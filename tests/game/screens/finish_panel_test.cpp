// The finish panel: the results it shows, its stars and bursts, its two
// buttons and the comics bookkeeping after levels 15, 30 and 45.
#include "menu_fixture.h"

#include "game/screens/finish_panel.h"
#include "game/screens/window_levels.h"
#include "game/view/effects_manager.h"

using namespace menu_test;
using game::SG_FINISH_PANEL;

namespace {

struct Finish : MenuFixture
{
    SG_FINISH_PANEL* panel = nullptr;
    void SetUp() override
    {
        MenuFixture::SetUp();
        panel = game::find_window_as<SG_FINISH_PANEL>("WINDOW_FINISH");
        ASSERT_NE(panel, nullptr);
        panel->star_bursts->clear();  // bursts an earlier test left running
    }
    void show(int stars)
    {
        {
            // The scene's block goes away before the panel opens: the panel keeps a copy.
            game::gFinish_Results block{40, 25, 1234, 999, stars};
            panel->set_results(block);
        }
        open_fully("WINDOW_FINISH");
    }
    game::SG_WINDOW_LEVELS* levels() const { return game::find_window_as<game::SG_WINDOW_LEVELS>("WINDOW_LEVELS"); }
};

TEST_F(Finish, ShowsTheResultsAndOneBurstPerStarWon)
{
    show(1);
    EXPECT_EQ(text(panel, 5), L"Coins: 25 of 40");
    EXPECT_EQ(text(panel, 6), L"Score: 1234");
    EXPECT_EQ(text(panel, 7), L"Previous best: 999");  // as it stood before this play
    EXPECT_TRUE(shown(panel, 112));
    EXPECT_FALSE(shown(panel, 114));
    EXPECT_FALSE(shown(panel, 116));
    ASSERT_EQ(panel->star_bursts->effects().size(), 1u);
    auto* star = control<KIX::KC_GUI_IMAGE>(panel, 112);
    const game::gEffect& burst = *panel->star_bursts->effects().begin()->second;
    EXPECT_FLOAT_EQ(burst.x, star->transform->pos.x + 512.0f);
    EXPECT_FLOAT_EQ(burst.y, star->transform->pos.y + 384.0f);
    close_everything();
    show(3);
    EXPECT_TRUE(shown(panel, 116));
    EXPECT_EQ(panel->star_bursts->effects().size(), 4u);  // the first burst may still be running
}

// The best score shown is the one the level had when it started, whatever
// this play scored: a first clear reads 0 as a previous best.
TEST_F(Finish, TheBestScoreIsTheOneBeforeThisPlay)
{
    struct Case
    {
        int score, best_before;
        const wchar_t* shown;
    };
    const Case cases[] = {
        {350, 0, L"Previous best: 0"},  // a first clear
        {500, 999, L"Previous best: 999"},
        {999, 999, L"Previous best: 999"},
        {1200, 999, L"Previous best: 999"},
    };
    for (const Case& c : cases) {
        close_everything();
        panel->set_results(game::gFinish_Results{0, 0, c.score, c.best_before, 1});
        open_fully("WINDOW_FINISH");
        EXPECT_EQ(text(panel, 7), c.shown) << c.score << " after " << c.best_before;
    }
}

// Program text filled printf-style, cut to its own length and 50 more;
// text from elsewhere goes in through "%s" and is never read as a format.
TEST(WstringPrintf, FillsTheTemplateWithinItsLengthAndFiftyMore)
{
    EXPECT_EQ(game::wstring_printf(L"Coins: %i of %i", 25, 40), L"Coins: 25 of 40");
    EXPECT_EQ(game::wstring_printf(L"%05d|%s|%%", 42, L"50%s %n"), L"00042|50%s %n|%");
    EXPECT_EQ(game::wstring_printf(L""), L"");
    EXPECT_EQ(game::wstring_printf(nullptr), L"");
    const std::wstring long_name(200, L'x');
    EXPECT_EQ(game::wstring_printf(L"[%s]", long_name.c_str()), L"[" + std::wstring(53, L'x'));
    EXPECT_EQ(game::wstring_printf(L"%i", 1234567890), L"1234567890");
}

TEST_F(Finish, OnlyTheFirstLeavingClickCounts)
{
    game::g_current_level = 7;
    show(2);
    press_control(panel, 1);
    press_control(panel, 2);  // too late: the close has started
    frames(1);
    press_control(panel, 1);
    EXPECT_EQ(count("sound_button_click"), 1);
    until_closed(panel);
    EXPECT_EQ(calls, std::vector<std::string>{"leave_to_level_select"});
    // Reopened, the panel starts without a choice.
    show(2);
    EXPECT_EQ(panel->clicked_id, 0);
    panel->on_click(2);
    until_closed(panel);
    EXPECT_EQ(calls, (std::vector<std::string>{"leave_to_level_select", "next_level"}));
}

TEST_F(Finish, ComicsFollowTheFirstFinishOfLevels15And30And45)
{
    struct Case
    {
        int level, shown_before, button;
        std::vector<std::string> calls;
        int shown_after, world_after;
        bool request;
    };
    const Case cases[] = {
        {15, 1, 1, {"leave_to_level_select"}, 2, 2, true},
        {15, 1, 2, {"leave_to_level_select"}, 2, 2, true},
        {15, 2, 1, {"leave_to_level_select"}, 2, 1, false},
        {15, 2, 2, {"next_level"}, 2, 1, false},  // level 16 in world 1's music and world
        {30, 2, 2, {"leave_to_level_select"}, 3, 3, true},
        {30, 3, 2, {"next_level"}, 3, 1, false},
        {45, 3, 1, {"leave_level comics"}, 4, 1, false},
        {45, 4, 2, {"leave_level"}, 4, 1, false},
    };
    for (const Case& c : cases) {
        close_everything();
        calls.clear();
        levels()->comics_request = false;
        game::g_current_level = c.level;
        game::g_current_world = 1;
        profile->last_comics_showed = c.shown_before;
        show(3);
        panel->on_click(c.button);
        until_closed(panel);
        const std::string what =
            std::to_string(c.level) + "/" + std::to_string(c.shown_before) + "/" + std::to_string(c.button);
        EXPECT_EQ(calls, c.calls) << what;
        EXPECT_EQ(profile->last_comics_showed, c.shown_after) << what;
        EXPECT_EQ(game::g_current_world, c.world_after) << what;
        EXPECT_EQ(levels()->comics_request, c.request) << what;
    }
}

TEST_F(Finish, OtherIdsLeaveNothing)
{
    show(2);
    panel->on_click(5);
    EXPECT_TRUE(panel->is_open());
    EXPECT_TRUE(sounds.empty() || sounds.back() != "sound_button_click");
    panel->on_click(1);
    EXPECT_FALSE(panel->is_open());
}

}  // namespace
