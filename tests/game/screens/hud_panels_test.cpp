// The trophy pop-up's fill and timeout, the tutorial panel's button and the
// scene's factories: which container builds which window type.
#include "tests/game/screens/hud_fixture.h"

#include "engine/gui/image.h"
#include "game/screens/game_window_factory.h"
#include "game/screens/hud_panel_money.h"
#include "game/screens/hud_windows.h"

namespace {

using namespace game;
using hud_test::HudFixture;

struct HudPanels : HudFixture
{
    // Labels 1 to 4 take title, description, reward and progress, as the fill test reads them.
    // Images 11 to 13 are the badges, and 111 to 116 are the marks.
    std::unique_ptr<HUD_PANEL_TROPHY> trophy()
    {
        std::string controls = hud_test::wlabel(1) + hud_test::wlabel(2) + hud_test::wlabel(3) + hud_test::wlabel(4);
        for (int id : {11, 12, 13, 111, 112, 113, 114, 115, 116})
            controls += hud_test::image(id, "needle.png");
        return make<HUD_PANEL_TROPHY>("HUD_PANEL_TROPHY", controls);
    }
    // Dereferences without a check, so the id must be one that trophy() created.
    static bool shown(const HUD_PANEL_TROPHY& w, int id) { return hud_control<KIX::KC_GUI_IMAGE>(w, id)->visible; }
};

TEST_F(HudPanels, TrophyFillTextsBadgesAndMarks)
{
    auto w = trophy();
    ASSERT_TRUE(w);
    // Trophy 8, rank 2: condition 50 and reward 75 from the configuration fill "Place %i pipes",
    // "Reward: %i" and both numbers of "%i of %i".
    w->fill(8, 2);
    EXPECT_EQ(text_of(*w, 1), L"Pipe layer");
    EXPECT_EQ(text_of(*w, 2), L"Place 50 pipes");
    EXPECT_EQ(text_of(*w, 4), L"50 of 50");
    EXPECT_EQ(text_of(*w, 3), L"Reward: 75");
    // Taken from timeOfShowingTrophyWindow, which is 2.
    EXPECT_EQ(w->show_time, 2.0f);
    // For rank 2 of three ranks, only badge 12 shows, marks 111 to 115 show and 116 stays hidden.
    const std::vector<std::pair<int, bool>> three_ranks = {{11, false}, {12, true},  {13, false},
                                                           {111, true}, {112, true}, {113, true},
                                                           {114, true}, {115, true}, {116, false}};
    for (auto [id, on] : three_ranks)
        EXPECT_EQ(shown(*w, id), on) << id;

    w->fill(1, 3);  // a one-rank trophy shows badge 13 whatever the rank
    EXPECT_TRUE(shown(*w, 13));
    EXPECT_FALSE(shown(*w, 11));
    EXPECT_FALSE(shown(*w, 12));

    // Nine ranks configured are read as three; outside numbers read nothing.
    w->fill(9, 3);
    EXPECT_TRUE(shown(*w, 13));
    EXPECT_TRUE(shown(*w, 116));
    // These trophy and rank pairs lie outside the configuration; with no expectation, the loop
    // only checks that fill survives them.
    for (auto [t, r] : std::vector<std::pair<int, int>>{{0, 1}, {19, 1}, {8, 0}, {8, 4}, {-3, -3}})
        w->fill(t, r);
}

TEST_F(HudPanels, TrophyClosesAfterItsShowTime)
{
    auto w = trophy();
    ASSERT_TRUE(w);
    w->fill(8, 1);
    w->on_opened();
    w->update(5000);  // the first update takes its clock
    // 7000 − 5000 = 2000 ms equals the 2 s show time, so the limit itself still counts as open.
    w->update(7000);  // exactly show time later: still open
    EXPECT_NE(w->get_state(), KIX_GF::WS_CLOSING);
    EXPECT_FALSE(w->is_closed());
    w->update(7001);
    // Any of the three states is accepted, because how far the close has got after one update is
    // not fixed here.
    EXPECT_TRUE(w->get_state() == KIX_GF::WS_CLOSING || w->is_closed() || w->get_state() == KIX_GF::WS_IDLE);
}

TEST_F(HudPanels, TutorialButtonEndsTheTutorialOnlyWhileItRuns)
{
    pugi::xml_document d;
    ASSERT_TRUE(d.load_string("<w _type='HUD_PANEL_TUTORIAL' _name='HUD_TUTORIAL'/>"));
    // The same document gives null while the flag is off, so nothing is owned yet.
    EXPECT_EQ(create_hud_window(&d), nullptr);  // the tutorial does not run
    g_tutorial_running = true;
    std::unique_ptr<KIX_GF::G_WINDOW> made(create_hud_window(&d));
    auto* panel = dynamic_cast<HUD_PANEL_TUTORIAL*>(made.get());
    ASSERT_NE(panel, nullptr);
    hud_test::LogListener log;
    panel->listener = &log;
    // Only click 1 calls the listener; id 3 is ignored.
    panel->on_click(3);
    EXPECT_TRUE(log.calls.empty());
    panel->on_click(1);
    EXPECT_EQ(log.calls, (std::vector<std::string>{"end_tutorial"}));
}

TEST_F(HudPanels, EachContainerBuildsOnlyItsOwnTypesAndTheGamesFactoryNoneOfThem)
{
    const struct
    {
        const char* type;
        bool game, hud, bottom, close_up;
    } cases[] = {
        {"HUD_BUTTON_PAUSE", false, true, false, false},
        {"HUD_BUTTON_COMPLETION", false, true, false, false},
        {"HUD_BUTTON_DESTRUCTION", false, true, false, false},
        {"HUD_PANEL_MONEY", false, true, false, false},
        {"HUD_PANEL_WATER_INDICATOR", false, true, false, false},
        {"HUD_PANEL_WATER_INSCRIPTION", false, true, false, false},
        {"HUD_PANEL_TROPHY", false, true, false, false},
        {"HUD_PANEL_TUTORIAL", false, true, false, false},  // the tutorial runs here
        {"HUD_INTERFACE_BOTTOM_PANEL", false, false, true, false},
        {"HUD_PANEL_PRESS", false, false, true, false},
        {"HUD_PANEL_TAPE", false, false, true, false},
        {"CLOSE_UP_WINDOW", false, false, false, true},
        {"G_WINDOW_SIMPLE", true, false, false, false},
        {"SG_WINDOW_PAUSE", true, false, false, false},
        {"hud_button_pause", false, false, false, false},
    };
    // Turned on so that HUD_PANEL_TUTORIAL is built by the HUD factory in the table.
    g_tutorial_running = true;
    for (const auto& c : cases) {
        pugi::xml_document d;
        // Every factory reads the same document, and the owning pointers delete whatever gets
        // built.
        ASSERT_TRUE(d.load_string((std::string("<w _type='") + c.type + "' _name='n'/>").c_str()));
        std::unique_ptr<KIX_GF::G_WINDOW> menu(create_game_window(&d));
        std::unique_ptr<KIX_GF::G_WINDOW> hud(create_hud_window(&d));
        std::unique_ptr<KIX_GF::G_WINDOW> bottom(create_bottom_window(&d));
        std::unique_ptr<KIX_GF::G_WINDOW> close_up(create_close_up_window(&d));
        // The lowercase "hud_button_pause" row shows that types are matched with case.
        EXPECT_EQ(menu != nullptr, c.game) << c.type;
        EXPECT_EQ(hud != nullptr, c.hud) << c.type;
        EXPECT_EQ(bottom != nullptr, c.bottom) << c.type;
        EXPECT_EQ(close_up != nullptr, c.close_up) << c.type;
    }
    g_tutorial_running = false;
    pugi::xml_document nameless;
    ASSERT_TRUE(nameless.load_string("<w _type='HUD_BUTTON_PAUSE'/>"));
    // Without _name, even a known type gives null; so does a null document.
    EXPECT_EQ(create_hud_window(&nameless), nullptr);
    EXPECT_EQ(create_hud_window(nullptr), nullptr);
}

}  // namespace

// The money counter writes into its label's own template each time: the
// translated "%i of %i" stays the template after the label shows a number.
TEST_F(HudPanels, MoneyCounterFillsItsLabelsTemplateEveryTime)
{
    // The label's text is a string key whose translation "%i of %i" becomes its template.
    auto money = make<HUD_PANEL_MONEY>("HUD_PANEL_MONEY", hud_test::wlabel(2, "trophy_item8_progress"));
    ASSERT_NE(money, nullptr);
    // Only the first %i is filled and the second stays literal.
    money->set_money(5);
    EXPECT_EQ(text_of(*money, 2), L"5 of %i");
    // The template is read again each time, so 70 replaces 5 rather than being written into "5 of
    // %i".
    money->set_money(70);
    EXPECT_EQ(text_of(*money, 2), L"70 of %i");
}
