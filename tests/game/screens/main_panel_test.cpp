// The main panel and its worlds page: pages and their buttons, the star
// counter and its bar, the new-trophy mark, the music, and the worlds'
// locks, marks and choice.
#include "menu_fixture.h"

#include "engine/PRIMITIVES/mesh.h"
#include "game/screens/main_panel.h"
#include "game/screens/window_worlds.h"

using namespace menu_test;
using game::SG_MAIN_PANEL;

namespace {

struct MainPanel : MenuFixture
{
    SG_MAIN_PANEL* panel = nullptr;

    // Opens the panel on a page and lets both windows finish opening.
    void open_on(int page)
    {
        panel = game::find_window_as<SG_MAIN_PANEL>("WINDOW_MAIN_PANEL");
        ASSERT_NE(panel, nullptr);
        KIX_GF::fGetWindows()->open("WINDOW_MAIN_PANEL");
        panel->show_page(page);
        frames(10);
        sounds.clear();
    }
};

TEST_F(MainPanel, PagesOpenTheirWindowsAndSelectTheirButton)
{
    open_on(1);
    EXPECT_TRUE(open("WINDOW_WORLDS"));
    EXPECT_EQ(button_state(panel, 5), KIX::BUTTON_SELECTED);
    panel->on_click(7);  // shop: the shop window belongs to another screen; the page still turns
    EXPECT_EQ(panel->current_page, 3);
    EXPECT_FALSE(open("WINDOW_WORLDS"));
    EXPECT_EQ(button_state(panel, 5), KIX::BUTTON_NORMAL);
    EXPECT_EQ(button_state(panel, 7), KIX::BUTTON_SELECTED);
    panel->show_page(2);
    EXPECT_TRUE(open("WINDOW_LEVELS"));
    for (int id : {5, 6, 7})
        EXPECT_EQ(button_state(panel, id), KIX::BUTTON_NORMAL) << id;
}

TEST_F(MainPanel, ClicksWaitForTheCurrentPageAndForOpenComics)
{
    panel = game::find_window_as<SG_MAIN_PANEL>("WINDOW_MAIN_PANEL");
    KIX_GF::fGetWindows()->open("WINDOW_MAIN_PANEL");
    panel->show_page(2);  // the levels page is still opening
    sounds.clear();
    for (int id : {5, 6, 7, 8})
        panel->on_click(id);
    EXPECT_TRUE(sounds.empty());
    EXPECT_EQ(panel->current_page, 2);
    frames(10);
    open_fully("WINDOW_COMICS1");
    sounds.clear();
    panel->on_click(8);
    EXPECT_TRUE(sounds.empty());
    EXPECT_TRUE(panel->is_open());
}

TEST_F(MainPanel, StarCounterAndBarFollowThePage)
{
    game::g_current_world = 2;
    progress(30, {{16, 3}, {17, 3}, {18, 3}, {19, 3}, {20, 3}, {21, 3}, {22, 2}, {3, 1}});  // 20 in world 2, 21 in all
    open_on(2);
    EXPECT_EQ(text(panel, 4), L"Stars won: 20 of 45");
    auto* bar = control<KIX::KC_GUI_IMAGE>(panel, 2);
    ASSERT_NE(bar, nullptr);
    ASSERT_NE(bar->sprite, nullptr);
    EXPECT_GT(panel->bar_full_width, 0);
    const float f = 20.0f / 45.0f;
    EXPECT_EQ(static_cast<int>(bar->get_width()), static_cast<int>(f * static_cast<float>(panel->bar_full_width)));
    EXPECT_NEAR(bar->sprite->quad[1].u - bar->sprite->quad[0].u, f, 1e-4);
    panel->on_click(5);  // to the worlds page: every world's stars
    frames(10);
    EXPECT_EQ(text(panel, 4), L"Stars won: 21 of 135");
}

// The star counter's row inside its cream box of the top bar (the box of
// the bar's picture spans 70 to 460 pixels right of the bar's centre): the
// star wholly inside, the widest count neither over the star nor over the
// bar's well. The panel is centred at both screen widths.
TEST_F(MainPanel, TheStarCounterRowFitsItsBox)
{
    std::vector<std::pair<int, int>> all_stars;
    for (int level = 1; level <= game::LEVEL_COUNT; ++level)
        all_stars.push_back({level, 3});
    progress(game::LEVEL_COUNT, all_stars);
    open_on(1);
    ASSERT_EQ(text(panel, 4), L"Stars won: 135 of 135");
    struct Span
    {
        float left, right;
    };
    const auto span = [&](int id) {
        auto* c = control<KIX::KC_GUI_OBJECT>(panel, id);
        EXPECT_NE(c, nullptr) << id;
        const float x = c ? c->transform->pos.x : 0.0f;
        const float w = c ? c->get_width() : 0.0f;
        return Span{x - w / 2.0f, x + w / 2.0f};
    };
    constexpr float kBoxLeft = 70.0f, kBoxRight = 460.0f, kStroke = 3.0f;
    const Span star = span(52), count = span(4), well = span(53);
    EXPECT_GT(star.right - star.left, 0.0f);
    EXPECT_GE(star.left, kBoxLeft + kStroke);
    EXPECT_LE(well.right, kBoxRight - kStroke);
    EXPECT_GT(count.left, star.right) << "the count runs over the star";
    EXPECT_LT(count.right, well.left) << "the count runs under the well";
}

TEST_F(MainPanel, NewTrophyMarkAndTheTrophiesButton)
{
    profile->flag_new_trophy(4);
    open_on(1);
    EXPECT_TRUE(panel->new_trophy_marker);
    EXPECT_TRUE(shown(panel, 9));
    panel->on_click(6);
    EXPECT_FALSE(shown(panel, 9));
    EXPECT_EQ(panel->current_page, 4);
    profile->clear_new_trophies();
    close_everything();
    open_on(1);
    EXPECT_FALSE(shown(panel, 9));
}

TEST_F(MainPanel, BackStopsTheWorldsMusicAndReturnsToTheTitle)
{
    game::g_current_world = 2;
    open_on(2);
    playing = {"music_track2"};
    panel->on_click(8);
    EXPECT_FALSE(open("WINDOW_LEVELS"));
    EXPECT_FALSE(panel->is_open());
    EXPECT_EQ(sounds, (std::vector<std::string>{"sound_button_click", "stop music_track2", "music_title (loop)"}));
    until_closed(panel);
    EXPECT_EQ(calls, std::vector<std::string>{"show_title"});
    EXPECT_EQ(panel->clicked_id, 0);

    // With the title music playing already, the music is left alone.
    open_on(2);
    playing = {"music_title"};
    panel->on_click(8);
    EXPECT_EQ(sounds, std::vector<std::string>{"sound_button_click"});
}

// --- the worlds page ---------------------------------------------------------

struct Worlds : MenuFixture
{
    game::SG_WINDOW_WORLDS* worlds = nullptr;
    void SetUp() override
    {
        MenuFixture::SetUp();
        worlds = game::find_window_as<game::SG_WINDOW_WORLDS>("WINDOW_WORLDS");
        ASSERT_NE(worlds, nullptr);
    }
    int marks(int w) const
    {
        int n = 0;
        for (int m : {12, 14, 16})
            n += shown(worlds, 100 * w + m) ? 1 : 0;
        return n;
    }
};

TEST_F(Worlds, LocksFollowTheLevelsReached)
{
    EXPECT_EQ(worlds->count_world_buttons(), 3);
    struct Case
    {
        int reached;
        bool open2, open3;
    };
    for (const Case c : {Case{1, false, false}, Case{15, false, false}, Case{16, true, false}, Case{31, true, true}}) {
        progress(c.reached);
        worlds->refresh();
        EXPECT_EQ(button_state(worlds, 1), KIX::BUTTON_NORMAL) << c.reached;
        EXPECT_EQ(button_state(worlds, 2) != KIX::BUTTON_DISABLED, c.open2) << c.reached;
        EXPECT_EQ(button_state(worlds, 3) != KIX::BUTTON_DISABLED, c.open3) << c.reached;
        EXPECT_EQ(marks(2) + marks(3), 0) << c.reached;
    }
}

TEST_F(Worlds, MarksCountFifteenStarsEach)
{
    for (auto [stars, expected] : {std::pair{14, 0}, {15, 1}, {30, 2}, {45, 3}}) {
        std::vector<std::pair<int, int>> levels;
        for (int n = 1, left = stars; left > 0; ++n, left -= 3)
            levels.push_back({n, std::min(3, left)});
        progress(15, levels);
        worlds->refresh();
        EXPECT_EQ(marks(1), expected) << stars;
    }
}

TEST_F(Worlds, OpeningStopsTheWorldsTrackAndChoosingStartsOne)
{
    game::g_current_world = 2;
    progress(45);
    open_fully("WINDOW_WORLDS");
    EXPECT_EQ(sounds.front(), "stop music_track2");
    EXPECT_EQ(game::g_current_world, 0);
    KIX_GF::fGetWindows()->open("WINDOW_MAIN_PANEL");
    sounds.clear();
    worlds->on_click(3);
    EXPECT_EQ(game::g_current_world, 3);
    EXPECT_EQ(sounds, (std::vector<std::string>{"sound_button_click", "sound_gui_window", "music_track3 (loop)",
                                                "stop music_title"}));
    until_closed(worlds);
    EXPECT_TRUE(open("WINDOW_LEVELS"));  // the main panel turned to page 2
    EXPECT_EQ(game::find_window_as<SG_MAIN_PANEL>("WINDOW_MAIN_PANEL")->current_page, 2);
}

TEST_F(Worlds, LeavingWithoutAChoiceOpensNoLevels)
{
    open_fully("WINDOW_WORLDS");
    KIX_GF::fGetWindows()->close("WINDOW_WORLDS");
    until_closed(worlds);
    EXPECT_FALSE(open("WINDOW_LEVELS"));
}

}  // namespace
