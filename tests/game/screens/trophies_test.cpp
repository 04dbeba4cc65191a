// The trophies window: ranks from the statistics against the conditions,
// cups, pips, reward and progress labels, the pack trophies, the pages, and
// the new flags cleared on opening.
#include "tests/game/screens/screens_fixture.h"

#include "engine/gui/button.h"
#include "engine/gui/wide_label.h"
#include "game/model/trophy_ranks.h"
#include "game/model/unlock_switch.h"
#include "game/screens/window_trophies.h"

namespace {

using namespace game;
using screens_test::ScreensTest;

// Trophy 4: three ranks at 10, 50, 100; trophy 6: one rank at 5; trophy 7:
// two ranks at 3 and 8; trophy 1: the first pack; trophy 9 has no keys.
const char* const kConfig = R"(
  <maximumNumberOfDestructionBonus text="3"/><maximumNumberOfCompletionBonus text="3"/>
  <trophy_1_numberOfRanks text="1"/><trophy_1_rank1_condition text="1"/><trophy_1_rank1_reward text="100"/>
  <trophy_4_numberOfRanks text="3"/>
  <trophy_4_rank1_condition text="10"/><trophy_4_rank1_reward text="5"/>
  <trophy_4_rank2_condition text="50"/><trophy_4_rank2_reward text="15"/>
  <trophy_4_rank3_condition text="100"/><trophy_4_rank3_reward text="30"/>
  <trophy_6_numberOfRanks text="1"/><trophy_6_rank1_condition text="5"/><trophy_6_rank1_reward text="7"/>
  <trophy_7_numberOfRanks text="2"/>
  <trophy_7_rank1_condition text="3"/><trophy_7_rank1_reward text="1"/>
  <trophy_7_rank2_condition text="8"/><trophy_7_rank2_reward text="2"/>)";

// Each test loads kConfig and the text templates, adds the current profile "Winner", and loads the
// shipped trophies.xml window over them.
struct TrophiesTest : ScreensTest
{
    void SetUp() override
    {
        ScreensTest::SetUp();
        start(kConfig, {{"trophies_page", "%i/%i"},
                        {"trophies_reward", "R %i"},
                        {"trophies_progress", "%i of %i"},
                        {"trophy_4_description", "Use %i"},
                        {"trophy_9_description", "Stars %i"}});
        set_unlock_all_levels(false);
        profile = add_current(L"Winner");
        ASSERT_NE(profile, nullptr);
        window = shipped_window<SG_WINDOW_TROPHIES>("trophies.xml");
        ASSERT_NE(window, nullptr);
    }
    // A control that is missing reads as hidden or disabled instead of failing.
    bool shown(int id)
    {
        auto* c = find_control<KIX::KC_GUI_OBJECT>(*window, id);
        return c && c->visible;
    }
    bool enabled(int id)
    {
        auto* c = find_control<KIX::KC_GUI_OBJECT>(*window, id);
        return c && c->enabled;
    }
    // These two dereference without a check, so the id must exist in the shipped window.
    std::wstring text(int id) { return find_control<KIX::KC_GUI_WLABEL>(*window, id)->get_text(); }
    int button_state(int id) { return find_control<KIX::KC_GUI_BUTTON5>(*window, id)->get_state(); }

    gPlayer_Flumo* profile = nullptr;
    std::unique_ptr<SG_WINDOW_TROPHIES> window;
};

TEST_F(TrophiesTest, RanksTargetsAndRewards)
{
    struct Case
    {
        int trophy, statistic, reached, target, reward, progress;
    } cases[] = {
        {4, 0, 0, 10, 5, 0},       {4, 49, 1, 50, 15, 49},      {4, 50, 2, 100, 30, 50},
        {4, 100, 3, 100, 30, 100}, {4, 5000, 3, 100, 30, 5000}, {6, 4, 0, 5, 7, 4},
        {6, 5, 1, 5, 7, 5},        {7, 5, 1, 8, 2, 5},          {9, 12, 0, 0, 0, 12},
    };
    // For trophy 4: at 49 only the rank at 10 is passed, so the target is 50 with reward 15. At 50
    // the next target is 100. At 100 or more all three ranks are reached, and the target and
    // reward stay at the last rank. The progress is the raw statistic, even 5000. Trophy 9 has no
    // keys, so everything is 0 except progress.
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "trophy " << c.trophy << " at " << c.statistic);
        // Statistics are indexed from zero: trophy n is stored at n − 1.
        profile->trophy_stats[static_cast<size_t>(c.trophy - 1)] = c.statistic;
        const gTrophy_Rank rank = trophy_rank(*profile, c.trophy);
        EXPECT_EQ(rank.reached, c.reached);
        EXPECT_EQ(rank.target, c.target);
        EXPECT_EQ(rank.reward, c.reward);
        EXPECT_EQ(rank.progress, c.progress);
    }
    // Trophies 0 and 19 lie outside 1 to 18 and report no ranks.
    EXPECT_EQ(trophy_rank(*profile, 0).ranks, 0);
    EXPECT_EQ(trophy_rank(*profile, 19).ranks, 0);
    EXPECT_EQ(trophy_key(L"15"), L"trophy_15");
}

TEST_F(TrophiesTest, CupsPipsAndLabelsFollowTheRank)
{
    // In the control ids checked here, the hundreds digit is the trophy number: 4xx for trophy 4,
    // 6xx for 6, 9xx for 9.
    profile->trophy_stats[3] = 49;  // trophy 4: rank 1 of 3
    profile->trophy_stats[5] = 5;   // trophy 6: its one rank
    window->refresh();
    // The description shows the next target, 50, and not the statistic.
    EXPECT_EQ(text(401), L"Use 50");
    EXPECT_EQ(text(402), L"R 15");
    EXPECT_EQ(text(403), L"49 of 50");
    EXPECT_TRUE(shown(405));
    EXPECT_TRUE(shown(406));
    for (int id : {404, 407, 408, 414, 416})
        EXPECT_FALSE(shown(id)) << id;
    EXPECT_TRUE(shown(412));
    EXPECT_TRUE(shown(608));
    EXPECT_FALSE(shown(604));
    EXPECT_TRUE(shown(612));
    EXPECT_FALSE(shown(602));
    EXPECT_FALSE(shown(605));

    // With every rank reached, the description shows the last condition (100), and the reward and
    // progress labels are hidden.
    profile->trophy_stats[3] = 100;  // all three ranks; the template is not consumed
    window->refresh();
    EXPECT_EQ(text(401), L"Use 100");
    for (int id : {408, 412, 414, 416})
        EXPECT_TRUE(shown(id)) << id;
    for (int id : {402, 403, 404, 405, 406, 407})
        EXPECT_FALSE(shown(id)) << id;

    // Without keys: no rank to reach, the description gets 0.
    EXPECT_EQ(text(901), L"Stars 0");
    EXPECT_FALSE(shown(902));
    EXPECT_FALSE(shown(905));
}

TEST_F(TrophiesTest, PackTrophyCountsFinishedPacks)
{
    // Five levels finished: level 6 is reached, one pack is done.
    gTrophy_Rank rank = trophy_rank(*profile, TROPHY_PACK_1);
    EXPECT_EQ(rank.reached, 0);
    EXPECT_EQ(rank.progress, 0);
    // Each result is recorded against the global g_current_level, which is set per level and put
    // back to 1 afterwards.
    for (int level = 1; level <= 5; ++level) {
        g_current_level = level;
        profile->record_level_result(100, 3, false, false);
    }
    g_current_level = 1;
    rank = trophy_rank(*profile, TROPHY_PACK_1);
    EXPECT_EQ(rank.reached, 1);
    EXPECT_EQ(rank.progress, 1);
}

TEST_F(TrophiesTest, OpeningClearsTheNewFlagsAndStartsOnPageOne)
{
    // Flags are set for trophies 4 and 18, and the window is left on page 3. Opening must clear
    // every flag and return to page 1.
    profile->flag_new_trophy(4);
    profile->flag_new_trophy(18);
    window->page = 3;
    window->on_open_begin();
    EXPECT_FALSE(profile->has_new_trophies());
    EXPECT_EQ(window->page, 1);
    // There are 18 trophies, six per page, which makes three pages: "1/3".
    EXPECT_EQ(text(PAGE_LABEL), L"1/3");

    // Page p shows and enables trophies 6(p − 1) + 1 to 6p. Every other trophy is hidden and
    // disabled.
    const int pages[][2] = {{1, 6}, {7, 12}, {13, 18}};
    for (int page = 1; page <= 3; ++page) {
        SCOPED_TRACE(page);
        for (int t = 1; t <= 18; ++t) {
            const bool on_page = t >= pages[page - 1][0] && t <= pages[page - 1][1];
            EXPECT_EQ(shown(t), on_page) << t;
            EXPECT_EQ(enabled(t), on_page) << t;
        }
        EXPECT_EQ(button_state(PAGE_PREVIOUS), page == 1 ? KIX::BUTTON_DISABLED : KIX::BUTTON_NORMAL);
        EXPECT_EQ(button_state(PAGE_NEXT), page == 3 ? KIX::BUTTON_DISABLED : KIX::BUTTON_NORMAL);
        // On page 3 this click is the one that must not go past the last page.
        window->on_click(PAGE_NEXT);
    }
    EXPECT_EQ(window->page, 3);  // never past the last page
    window->on_click(PAGE_PREVIOUS);
    EXPECT_EQ(window->page, 2);
}

}  // namespace
