// The comic pages: panels appearing one after another by the game clock, the
// skip, the continue button, and where each page leads when it closes.
#include "menu_fixture.h"

#include "engine/PRIMITIVES/mesh.h"
#include "engine/platform/texture.h"
#include "game/screens/comics_window.h"
#include "game/screens/main_panel.h"
#include "game/screens/window_levels.h"

using namespace menu_test;
using game::COMICS_WINDOW;

namespace {

// Three 96 x 96 panels; no open effect time, so the sequence starts at once.
const char* kThreePanels = R"(<window _type="COMICS_WINDOW" _name="COMICS_FIXTURE" _typeOpen="SH_FADE"
    _typeClose="SH_FADE" _timeShow="0" layer="12"><GUI>
  <IMAGE ID="1" TEXTURE="graphics/gui star_big.png"/>
  <IMAGE ID="2" TEXTURE="graphics/gui star_big.png"/>
  <IMAGE ID="3" TEXTURE="graphics/gui star_big.png"/>
  <BUTTON5 ID="20" TEXTURE="graphics/gui button_wood.png"/>
</GUI></window>)";

// Opens the three-panel description through fixture_window and shortens the timings, so the whole
// sequence fits in a few seconds of the test's game clock. Each test starts from this page unless
// it opens a shipped comic by name.
struct Comics : MenuFixture
{
    COMICS_WINDOW* page = nullptr;
    void SetUp() override
    {
        MenuFixture::SetUp();
        page = dynamic_cast<COMICS_WINDOW*>(fixture_window("COMICS_FIXTURE", kThreePanels));
        ASSERT_NE(page, nullptr);
        // By the Step table below, each panel takes 1.5 s before the next one begins, the sum of
        // these two values: 1000, then 2500, then 4000, with the continue button at 5500. A
        // quarter second into a panel it is half grown, 0.25 of 0.5.
        page->frame_time = 0.5f;
        page->time_till_next = 1.0f;
    }
    // The clock moves in steps of 250 ms here.
    void tick(int ms_to)
    {
        // Each pass moves the clock 250 ms and runs one update, so a target off the 250 ms grid
        // from the current time is overshot by the remainder.
        while (game::g_game_time_ms < ms_to) {
            game::g_game_time_ms += 250;
            page->update();
        }
    }
    static float alpha(const KIX_GF::G_WINDOW* w, int id)
    {
        auto* image = control<KIX::KC_GUI_IMAGE>(w, id);
        // The top byte of the first vertex colour, 0 to 255, which these tests read as the panel's
        // opacity.
        return static_cast<float>(image->sprite->quad[0].color.value >> 24);
    }
    static int width(const KIX_GF::G_WINDOW* w, int id)
    {
        return static_cast<int>(control<KIX::KC_GUI_IMAGE>(w, id)->get_width());
    }
};

TEST_F(Comics, PanelsGrowInOneAfterAnotherAndTheContinueButtonFollows)
{
    // last_page already counts the three IMAGE controls right after opening, before any update.
    KIX_GF::fGetWindows()->open("COMICS_FIXTURE");
    EXPECT_EQ(page->last_page, 3);
    game::g_game_time_ms = 1000;
    page->update();  // the open effect ends, and the sequence starts in the same update
    ASSERT_EQ(page->current_page, 1);
    EXPECT_EQ(page->page_start_time, 1000);
    struct Step
    {
        int at_ms, page;
        bool continue_shown;
    };
    // Worked times: page 1 starts at 1000, page 2 at 2500 and page 3 at 4000. The continue button
    // is still hidden at 5250 and shows at 5500, 1.5 s after page 3 started.
    for (const Step s : {Step{1250, 1, false},
                         {2250, 1, false},
                         {2500, 2, false},
                         {2750, 2, false},
                         {3750, 2, false},
                         {4000, 3, false},
                         {4250, 3, false},
                         {5250, 3, false},
                         {5500, 3, true}}) {
        tick(s.at_ms);
        EXPECT_EQ(page->current_page, s.page) << s.at_ms;
        EXPECT_EQ(shown(page, 20), s.continue_shown) << s.at_ms;
        // A quarter second into a panel with 0.5 s to grow, the panel is expected halfway: 96 ×
        // 0.5 = 48 wide, and opacity 255 × 0.5 cut to 127.
        if (s.at_ms == 1250 || s.at_ms == 2750 || s.at_ms == 4250) {  // a quarter second into a panel
            EXPECT_EQ(width(page, s.page), 48) << s.at_ms;
            EXPECT_EQ(alpha(page, s.page), 127.0f) << s.at_ms;
        }
    }
    // Once the sequence ends, every panel is expected at its full 96 width and opacity 255, none
    // left mid-growth.
    for (int id = 1; id <= 3; ++id) {
        EXPECT_TRUE(shown(page, id));
        EXPECT_EQ(width(page, id), 96);
        EXPECT_EQ(alpha(page, id), 255.0f);
    }
    EXPECT_TRUE(page->finished);
}

TEST_F(Comics, ALeftClickShowsThePageAtOnceAndOnlyOnce)
{
    KIX_GF::fGetWindows()->open("COMICS_FIXTURE");
    page->update();
    // A left click mid-sequence finishes the page and shows everything, the continue button
    // included. The two left clicks together give only one click sound.
    tick(500);
    page->on_key_down(KIX::KEY_RBUTTON);
    EXPECT_FALSE(page->finished);  // the right button neither skips
    page->on_key_down(KIX::KEY_LBUTTON);
    EXPECT_TRUE(page->finished);
    for (int id : {1, 2, 3, 20})
        EXPECT_TRUE(shown(page, id)) << id;
    EXPECT_EQ(width(page, 3), 96);
    page->on_key_down(KIX::KEY_LBUTTON);
    EXPECT_EQ(count("sound_button_click"), 1);
    // The continue button closes the page at once and adds its own click, bringing the count to 2.
    page->on_click(20);
    EXPECT_FALSE(page->is_open());
    EXPECT_EQ(count("sound_button_click"), 2);
}

TEST_F(Comics, AFrameTimeOfZeroShowsEachPanelInFull)
{
    // Zero grow and wait times must still leave each panel at full size, with the page finished
    // within the first second of ticks.
    page->frame_time = 0.0f;
    page->time_till_next = 0.0f;
    KIX_GF::fGetWindows()->open("COMICS_FIXTURE");
    page->update();
    tick(1000);
    EXPECT_TRUE(page->finished);
    EXPECT_EQ(width(page, 1), 96);
}

TEST_F(Comics, FromTheTitleThePageLeadsToTheWorldsPage)
{
    game::g_current_level = 20;
    auto* comic = dynamic_cast<COMICS_WINDOW*>(open_fully("WINDOW_COMICS1"));
    ASSERT_NE(comic, nullptr);
    EXPECT_EQ(comic->last_page, 6);
    // With from_title set, the page is expected to open the main panel and the worlds page, and to
    // clear the flag by the time it has closed.
    comic->from_title = true;
    // Shows every panel at once, so the continue click lands on a finished page.
    comic->show_all_pages();
    comic->on_click(20);
    until_closed(comic);
    EXPECT_TRUE(open("WINDOW_MAIN_PANEL"));
    EXPECT_TRUE(open("WINDOW_WORLDS"));
    EXPECT_FALSE(comic->from_title);
}

TEST_F(Comics, FromTheLevelsPageThePageReturnsThereAndClearsTheRequest)
{
    game::g_current_level = 15;
    auto* levels = game::find_window_as<game::SG_WINDOW_LEVELS>("WINDOW_LEVELS");
    // Here the request on the levels page decides, not the level: level 15 leads to next_level in
    // the table below, but with the request set no call is made and the request is cleared.
    levels->comics_request = true;
    open_fully("WINDOW_LEVELS");
    auto* comic = dynamic_cast<COMICS_WINDOW*>(open_fully("WINDOW_COMICS2"));
    ASSERT_NE(comic, nullptr);
    comic->on_click(20);
    until_closed(comic);
    EXPECT_TRUE(calls.empty());  // no next level: the player stays at the level select
    EXPECT_FALSE(levels->comics_request);
    EXPECT_TRUE(open("WINDOW_LEVELS"));
}

TEST_F(Comics, WithoutTheLevelsPageTheLevelDecides)
{
    struct Case
    {
        const char* comic;
        int level;
        std::vector<std::string> calls;
        const char* opens;
    };
    // Each row starts with windows closed and calls cleared. Levels 15 and 30 move on to the next
    // level, 45 opens Logo and 1 opens the main panel. Comic 2 at level 7 makes no call and names
    // no window to check.
    const Case cases[] = {
        {"WINDOW_COMICS1", 1, {}, "WINDOW_MAIN_PANEL"},
        {"WINDOW_COMICS2", 15, {"next_level"}, nullptr},
        {"WINDOW_COMICS3", 30, {"next_level"}, nullptr},
        {"WINDOW_COMICS4", 45, {}, "Logo"},
        {"WINDOW_COMICS2", 7, {}, nullptr},
    };
    for (const Case& c : cases) {
        close_everything();
        calls.clear();
        game::g_current_level = c.level;
        auto* comic = dynamic_cast<COMICS_WINDOW*>(open_fully(c.comic));
        ASSERT_NE(comic, nullptr) << c.comic;
        comic->on_click(20);
        until_closed(comic);
        EXPECT_EQ(calls, c.calls) << c.comic;
        if (c.opens) {
            EXPECT_TRUE(open(c.opens)) << c.comic;
        }
    }
}

TEST_F(Comics, EveryComicHasPanelsInOrderAndAContinueButton)
{
    for (int c = 1; c <= 4; ++c) {
        auto* comic = dynamic_cast<COMICS_WINDOW*>(open_fully("WINDOW_COMICS" + std::to_string(c)));
        ASSERT_NE(comic, nullptr) << c;
        // Every shipped comic must have at least four panels, image ids 1 to last_page, and
        // continue button 20 hidden once it is fully open.
        EXPECT_GE(comic->last_page, 4) << c;
        for (int id = 1; id <= comic->last_page; ++id)
            EXPECT_NE(control<KIX::KC_GUI_IMAGE>(comic, id), nullptr) << c << " panel " << id;
        EXPECT_NE(control<KIX::KC_GUI_BUTTON5>(comic, 20), nullptr) << c;
        EXPECT_FALSE(shown(comic, 20)) << c;
    }
}

}  // namespace

namespace {

// The shipped pages: a caption never shows before its picture has grown in
// whole, and every caption shows once the page is done.
TEST_F(Comics, ACaptionShowsOnlyOverItsWholePicture)
{
    for (const char* name : {"WINDOW_COMICS1", "WINDOW_COMICS2", "WINDOW_COMICS3", "WINDOW_COMICS4"}) {
        SCOPED_TRACE(name);
        close_everything();
        game::g_current_level = 2;
        // Opened through the manager rather than open_fully, so the open effect and every panel's
        // growth are stepped one frame at a time.
        auto* comic = dynamic_cast<COMICS_WINDOW*>(KIX_GF::fGetWindows()->open(name));
        ASSERT_NE(comic, nullptr);
        ASSERT_FALSE(comic->finished);
        int captions_seen_early = 0;
        int captions_checked = 0;
        // At most 400 frames. A comic still unfinished by then fails the finished check below
        // instead of looping forever.
        for (int frame = 0; frame < 400 && !comic->finished; ++frame) {
            frames(1);
            for (int id = 1; id <= comic->last_page; ++id) {
                auto* panel = control<KIX::KC_GUI_IMAGE>(comic, id);
                // A panel's caption has id 40 plus the panel id. Missing or hidden pairs are
                // skipped, so only captions on screen are judged.
                auto* caption = control<KIX::KC_GUI_OBJECT>(comic, 40 + id);
                if (!panel || !caption || !panel->visible || !caption->visible)
                    continue;
                const KIX::KS_TEXTURE* picture = panel->sprite ? panel->sprite->get_texture() : nullptr;
                // Whole means full opacity and a drawn width equal to the texture's own width. A
                // panel without a sprite has no picture and counts as not whole.
                const bool whole =
                    alpha(comic, id) == 255.0f && picture && static_cast<int>(panel->get_width()) == picture->size.x;
                ++captions_checked;
                if (!whole)
                    ++captions_seen_early;
            }
        }
        EXPECT_TRUE(comic->finished);
        EXPECT_EQ(captions_seen_early, 0);
        // Makes sure captions were actually seen, since a zero early count over no captions would
        // prove nothing.
        EXPECT_GT(captions_checked, 0);
        for (int id = 1; id <= comic->last_page; ++id)
            EXPECT_TRUE(shown(comic, 40 + id)) << id;
    }
}

}  // namespace

namespace {

// A comic opened from the levels page lies over the main panel: its page
// must cover the panel's top and bottom bars, or their wooden edges show
// above and below it as a second frame.
TEST_F(Comics, ThePageCoversTheMainPanelsBars)
{
    struct Box
    {
        float left, top, right, bottom;
    };
    // The lambda returns a Box, so it uses EXPECT plus an empty Box, because ASSERT returns void
    // and cannot be used here.
    auto box_of = [](const KIX_GF::G_WINDOW* w, int id) {
        auto* image = control<KIX::KC_GUI_IMAGE>(w, id);
        EXPECT_NE(image, nullptr) << id;
        if (!image)
            return Box{};
        // The box is the world centre spread by half the size each way; for example, a 100-wide
        // image centred at x 512 spans 462 to 562.
        const KIX::KS_TRANSFORM3 at = image->transform->world();
        const float hw = image->get_width() / 2.0f, hh = image->get_height() / 2.0f;
        return Box{at.pos.x - hw, at.pos.y - hh, at.pos.x + hw, at.pos.y + hh};
    };
    const KIX_GF::G_WINDOW* panel = open_fully("WINDOW_MAIN_PANEL");
    ASSERT_NE(panel, nullptr);
    for (const char* name : {"WINDOW_COMICS1", "WINDOW_COMICS2", "WINDOW_COMICS3", "WINDOW_COMICS4"}) {
        SCOPED_TRACE(name);
        const KIX_GF::G_WINDOW* comic = open_fully(name);
        ASSERT_NE(comic, nullptr);
        // Control 30 is the page picture, and it must enclose both bars, 50 and 54, of the main
        // panel on every side.
        const Box page = box_of(comic, 30);
        for (int bar : {50, 54}) {
            const Box b = box_of(panel, bar);
            EXPECT_LE(page.left, b.left) << bar;
            EXPECT_LE(page.top, b.top) << bar;
            EXPECT_GE(page.right, b.right) << bar;
            EXPECT_GE(page.bottom, b.bottom) << bar;
        }
        // Each comic is closed and given ten frames before the next one opens over the same main
        // panel.
        KIX_GF::fGetWindows()->close(name);
        frames(10);
    }
}

}  // namespace
