// The levels page: which levels are playable for the levels reached, their
// numbers and stars, the pack marks, the comics band and starting a level.
#include "menu_fixture.h"

#include "engine/core/transform.h"
#include "game/screens/main_panel.h"
#include "game/screens/window_levels.h"

using namespace menu_test;
using game::SG_WINDOW_LEVELS;

namespace {

struct Levels : MenuFixture
{
    SG_WINDOW_LEVELS* levels = nullptr;
    void SetUp() override
    {
        MenuFixture::SetUp();
        levels = game::find_window_as<SG_WINDOW_LEVELS>("WINDOW_LEVELS");
        ASSERT_NE(levels, nullptr);
    }
    int playable() const
    {
        int n = 0;
        for (int i = 1; i <= 15; ++i) {
            const bool button = shown(levels, i) && button_state(levels, i) == KIX::BUTTON_NORMAL;
            EXPECT_NE(button, shown(levels, 10000 + i)) << "level " << i << ": exactly one look";
            n += button ? 1 : 0;
        }
        return n;
    }
    std::vector<int> marks() const
    {
        std::vector<int> ids;
        for (int id = 31; id <= 49; ++id)
            if (shown(levels, id))
                ids.push_back(id);
        return ids;
    }
};

TEST_F(Levels, PlayableLevelsAndPackMarksByLevelsReached)
{
    struct Case
    {
        int reached, world, playable;
        std::vector<int> marks;
    };
    const Case cases[] = {
        {1, 1, 1, {31, 42, 43}},                              // a new profile
        {15, 1, 15, {31, 32, 33}}, {15, 2, 0, {44, 45, 46}},  // world 2 not reached: nothing playable
        {16, 2, 1, {34, 45, 46}},  {45, 3, 15, {37, 38, 39}},
        {1, 3, 0, {47, 48, 49}},  // far from world 3: the count stays at 0, never below
    };
    for (const Case& c : cases) {
        progress(c.reached);
        game::g_current_world = c.world;
        levels->refresh();
        EXPECT_EQ(playable(), c.playable) << "r " << c.reached << " w " << c.world;
        EXPECT_EQ(marks(), c.marks) << "r " << c.reached << " w " << c.world;
    }
    for (int i = 1; i <= 15; ++i)
        EXPECT_EQ(text(levels, 100 * i + 1), std::to_wstring(30 + i));  // world 3 numbers levels 31 to 45
}

TEST_F(Levels, CountOfPlayableLevelsIsClampedToAWorld)
{
    for (auto [reached, world, expected] :
         {std::tuple{1, 1, 1}, {15, 1, 15}, {16, 1, 15}, {15, 2, 0}, {16, 2, 1}, {45, 3, 15}, {1, 3, 0}, {45, 0, 0}})
        EXPECT_EQ(game::playable_levels_in_world(reached, world), expected) << reached << " " << world;
    for (auto [reached, packs] : {std::pair{0, 0}, {1, 1}, {5, 1}, {6, 2}, {45, 9}})
        EXPECT_EQ(game::open_packs(reached), packs) << reached;
}

TEST_F(Levels, StarsOfEachLevel)
{
    progress(3, {{1, 3}, {2, 2}});
    levels->refresh();
    const std::vector<std::vector<bool>> expected = {{true, true, true}, {true, true, false}, {false, false, false}};
    for (int i = 1; i <= 3; ++i)
        for (int s = 1; s <= 3; ++s)
            EXPECT_EQ(shown(levels, 100 * i + 10 + 2 * s), expected[i - 1][s - 1]) << "level " << i << " star " << s;
}

TEST_F(Levels, ThePressBandAboveTheFirstPackMarkOpensTheWorldsComics)
{
    game::g_current_world = 2;
    progress(20);
    open_fully("WINDOW_LEVELS");
    auto* mark = control<KIX::KC_GUI_IMAGE>(levels, 31);
    ASSERT_NE(mark, nullptr);
    const int edge = static_cast<int>(384.0f + mark->transform->pos.y + mark->get_height() / 2.0f);
    world().input.mouse = {900, edge + 1};  // just below: nothing
    levels->on_key_down(KIX::KEY_LBUTTON);
    EXPECT_FALSE(open("WINDOW_COMICS2"));
    world().input.mouse = {5, edge};  // on the edge, far beside the window
    levels->on_key_down(KIX::KEY_RBUTTON);
    EXPECT_FALSE(open("WINDOW_COMICS2"));  // only the left button
    levels->on_key_down(KIX::KEY_LBUTTON);
    EXPECT_TRUE(open("WINDOW_COMICS2"));
    EXPECT_EQ(count("sound_button_click"), 1);
    // While a comic is open, level clicks do nothing.
    levels->on_click(3);
    EXPECT_EQ(levels->clicked_id, 0);
    EXPECT_TRUE(levels->is_open());
}

TEST_F(Levels, ALevelClickClosesThePanelSilentlyAndStartsTheLevelAfterTheClose)
{
    game::g_current_world = 2;
    progress(20);
    KIX_GF::fGetWindows()->open("WINDOW_MAIN_PANEL");
    auto* panel = game::find_window_as<game::SG_MAIN_PANEL>("WINDOW_MAIN_PANEL");
    panel->show_page(2);
    frames(10);
    levels->on_click(10003);  // a locked look does nothing
    EXPECT_TRUE(levels->is_open());
    levels->on_click(3);
    EXPECT_EQ(game::g_current_level, 18);
    EXPECT_FALSE(levels->is_open());
    EXPECT_FALSE(panel->is_open());
    EXPECT_TRUE(calls.empty());  // not before the close has finished
    frames(10);
    EXPECT_EQ(calls, std::vector<std::string>{"start_level"});
    EXPECT_EQ(panel->clicked_id, 0);  // the panel's close acts on nothing
}

TEST_F(Levels, AComicsRequestOpensTheNextComicsWhenFullyOpen)
{
    game::g_current_level = 15;
    game::g_current_world = 2;
    progress(16);
    levels->comics_request = true;
    KIX_GF::fGetWindows()->open("WINDOW_LEVELS");
    EXPECT_FALSE(open("WINDOW_COMICS2"));
    frames(10);
    EXPECT_TRUE(open("WINDOW_COMICS2"));
    EXPECT_TRUE(levels->comics_request);  // the comics window clears it when it closes
}

}  // namespace
