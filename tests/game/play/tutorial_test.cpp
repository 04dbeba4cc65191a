// The tutorial of levels 1 and 2: each step's locks and tape restrictions,
// the panel and arrow places at both screen widths, following the field's
// scroll. Both levels are walked through in the real level scene
// (scene_level_tutorial_test.cpp), which decides when each step ends.
#include "tests/game/screens/hud_fixture.h"

#include "engine/PRIMITIVES/mesh.h"
#include "engine/gui/panel.h"
#include "game/model/game_globals.h"
#include "game/model/level_phases.h"
#include "game/play/field.h"
#include "game/play/tutorial.h"
#include "game/screens/hud_panel_tutorial.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace game;

namespace {

// The scene as the tutorial sees it: every lock and restriction recorded.
struct FakeScene
{
    // Each lock field holds the last value its setter received, so a step that unlocks something
    // writes false rather than leaving an earlier true in place.
    bool destruction = false, completion = false, press = false, tape = false;
    // Restriction flags set by their own hooks; reset_restrictions clears all four at once.
    bool straight_once = false, tee_twice = false, straight_thrice = false, hold_belt = false;
    // Counts reset_restrictions calls: showing step 8 adds one, and so does a width change while
    // step 8 is shown.
    int resets = 0;
    // The argument of the last reset_restrictions call; among the checked steps only step 8 passes
    // true.
    bool two_cell = false;
    bool profile_done = false;
    // Counts open_tutorial_window calls.
    int opened = 0;
    std::vector<int> supplied;  // the bonus kinds a step asked to have at hand
    // What tutorial_window returns; with null, the tutorial still sets locks and restrictions but
    // places no panel or arrows.
    KIX_GF::G_WINDOW* window = nullptr;

    // Every hook captures this, so the scene must outlive any tutorial given these hooks. The four
    // fixed points (tape pipe 400,700; gauge 900,100; completion button 60,300; press 150,650) are
    // the ones the expected arrow places below are built from.
    gTutorial_Scene hooks()
    {
        gTutorial_Scene s;
        s.set_destruction_locked = [this](bool v) { destruction = v; };
        s.set_completion_locked = [this](bool v) { completion = v; };
        s.set_press_locked = [this](bool v) { press = v; };
        s.set_tape_locked = [this](bool v) { tape = v; };
        s.set_force_straight_once = [this](bool v) { straight_once = v; };
        s.set_force_tee_twice = [this](bool v) { tee_twice = v; };
        s.set_force_straight_thrice = [this](bool v) { straight_thrice = v; };
        s.set_hold_belt = [this](bool v) { hold_belt = v; };
        // Clears the flags the same way the tape drops its restrictions, so a later step's flag is
        // not hidden by an earlier one.
        s.reset_restrictions = [this](bool v) {
            ++resets;
            two_cell = v;
            straight_once = tee_twice = straight_thrice = hold_belt = false;
        };
        s.tape_first_pipe = [] { return std::make_pair(400.0f, 700.0f); };
        s.water_gauge = [] { return std::make_pair(900.0f, 100.0f); };
        s.completion_button = [] { return std::make_pair(60.0f, 300.0f); };
        s.press_centre = [] { return std::make_pair(150.0f, 650.0f); };
        s.tutorial_window = [this] { return window; };
        s.open_tutorial_window = [this] { ++opened; };
        s.set_profile_tutorial_completed = [this](bool v) { profile_done = v; };
        s.supply_bonus = [this](int kind) { supplied.push_back(kind); };
        return s;
    }
    // One letter per lock in the order destruction, completion, press, tape, with '-' where
    // unlocked; for example, only completion and press locked gives "-CP-".
    std::string locks() const
    {
        return std::string(destruction ? "D" : "-") + (completion ? "C" : "-") + (press ? "P" : "-") +
               (tape ? "T" : "-");
    }
};

struct Tutorial : hud_test::HudFixture
{
    // The globals SetUp overwrites are captured here when the fixture is built, and TearDown puts
    // them back.
    int level_number = g_current_level;
    int width = g_screen_width;
    int placed = g_tutorial_pipes_placed;
    FakeScene scene;
    gField field;
    std::unique_ptr<HUD_PANEL_TUTORIAL> panel;
    // Declared after scene and panel, so it is destroyed first, while the pointers its hooks and
    // window refer to are still valid.
    gTutorial tutorial;

    void SetUp() override
    {
        HudFixture::SetUp();
        g_current_level = 1;
        g_screen_width = 1024;
        g_tutorial_pipes_placed = 0;
        g_tutorial_running = true;
        // Only the texts for tasks 1 and 8 are loaded; step 1's label is checked against "Take".
        const std::string book = "<Workbook><Worksheet><Table>" + hud_test::string_row("tutorial_text_task_1", "Take") +
                                 hud_test::string_row("tutorial_text_task_8", "Press") +
                                 "</Table></Worksheet></Workbook>";
        pugi::xml_document d;
        ASSERT_TRUE(d.load_string(book.c_str()));
        KIX_GF::fGetStrings()->load_xml(d, KIX_GF::STRINGS_KEY_COLUMN, KIX_GF::STRINGS_TEXT_COLUMN);
        panel = make<HUD_PANEL_TUTORIAL>("HUD_PANEL_TUTORIAL",
                                         "<PANEL ID='2000' TEXTURE='media gauge.png'/>" + hud_test::wlabel(3));
        ASSERT_NE(panel, nullptr);
        scene.window = panel.get();
        // Called after the panel exists, so tutorial_window returns it from the first step on.
        tutorial.init(&field, scene.hooks());
    }
    void TearDown() override
    {
        g_current_level = level_number;
        g_screen_width = width;
        g_tutorial_pipes_placed = placed;
        HudFixture::TearDown();
    }

    std::pair<float, float> arrow(int n) const
    {
        const KIX::KS_TRANSFORM3* t = tutorial.get_arrow(n)->get_transform();
        return {t->pos.x, t->pos.y};
    }
    std::pair<float, float> panel_at() const
    {
        auto* p = hud_control<KIX::KC_GUI_PANEL>(*panel, 2000);
        return {p->transform->pos.x, p->transform->pos.y};
    }
    // An arrow aimed at a cell sits with its corner 20 left of and 20 above the cell centre.
    std::pair<float, float> on_cell(int x, int y) const
    {
        auto [cx, cy] = field.cell_centre(x, y);
        return {cx - 20.0f, cy - 20.0f};
    }
    // An arrow aimed at a screen point is centred on it, so tape pipe 400,700 gives 400 - hw, 700
    // - hh.
    float hw() const { return tutorial.get_arrow(1)->width() / 2.0f; }
    float hh() const { return tutorial.get_arrow(1)->height() / 2.0f; }
};

using Point = std::pair<float, float>;

TEST_F(Tutorial, EachStepSetsTheScenesLocksAndItsTapeRestriction)
{
    const struct
    {
        int step;
        const char* locks;
        const char* tape;  // restriction switched on by showing the step
    } cases[] = {
        {1, "DCP-", "straight once"},
        {2, "DCP-", "tee twice"},
        {3, "DCP-", ""},
        {4, "-CP-", "straight thrice"},
        {5, "--PT", ""},
        {6, "D---", "hold belt"},
        {7, "----", ""},
        {8, "DC--", "reset"},
        {9, "DCP-", "straight once"},
        {10, "----", ""},
        {100, "----", ""},
    };
    // A fresh scene and tutorial for each step, because hiding keeps the tape flags and an earlier
    // step's flag would otherwise leak into this case.
    for (const auto& c : cases) {
        FakeScene fresh;
        fresh.window = panel.get();
        gTutorial t;
        t.init(&field, fresh.hooks());
        t.set_step(c.step);
        EXPECT_EQ(fresh.locks(), c.locks) << c.step;
        // The first set flag names the restriction; "reset" can only show when no flag is left,
        // since reset_restrictions clears all of them.
        std::string tape = fresh.straight_once     ? "straight once"
                           : fresh.tee_twice       ? "tee twice"
                           : fresh.straight_thrice ? "straight thrice"
                           : fresh.hold_belt       ? "hold belt"
                           : fresh.resets          ? "reset"
                                                   : "";
        EXPECT_EQ(tape, c.tape) << c.step;
        EXPECT_EQ(fresh.two_cell, c.step == 8) << c.step;
    }
}

TEST_F(Tutorial, StepOneLayoutAtBothWidthsAndItsText)
{
    tutorial.set_step(1);
    // At 1024 the step 1 card sits at 582; at 1366 it moves 11 right, to 593.
    EXPECT_EQ(panel_at(), Point(582.0f, 530.0f));
    EXPECT_EQ(arrow(1), Point(400.0f - hw(), 700.0f - hh()));
    EXPECT_EQ(arrow(2), on_cell(7, 18));
    EXPECT_EQ(hud_test::HudFixture::text_of(*panel, 3), L"Take");

    g_screen_width = 1366;
    // Lays the step out again for the new width without moving to another step.
    tutorial.on_screen_width_changed();
    EXPECT_EQ(panel_at(), Point(593.0f, 530.0f));
    EXPECT_EQ(tutorial.get_step(), 1);
}

TEST_F(Tutorial, WideLayoutOfTheBottomPanelPointsAndTheGauge)
{
    g_screen_width = 1366;
    tutorial.set_step(8);
    EXPECT_EQ(arrow(1), Point(150.0f - hw(), 650.0f - hh()));
    EXPECT_EQ(arrow(2), Point(1001.0f - hw(), 670.0f - hh()));
    // The card sits 140 above the press arrow's top edge.
    EXPECT_EQ(panel_at(), Point(233.0f, 650.0f - hh() - 140.0f));
    EXPECT_EQ(tutorial.target_cell(0), std::make_pair(-1, -1));  // step 8 names no cell
    EXPECT_EQ(tutorial.target_cell(1), std::make_pair(-1, -1));

    tutorial.set_step(10);
    // Step 10 parks arrow 1 at -500,-500, and hidden steps park the card at -1000,-1000.
    EXPECT_EQ(arrow(1), Point(-500.0f, -500.0f));
    EXPECT_EQ(arrow(2), Point(1031.0f - hw(), 685.0f - hh()));
    EXPECT_EQ(panel_at(), Point(1031.0f - hw() - 200.0f, 685.0f - hh() - 140.0f));

    tutorial.set_step(4);
    EXPECT_EQ(arrow(1), Point(900.0f - hw(), 150.0f - hh()));
    EXPECT_FLOAT_EQ(tutorial.entry(4)->arrow1Angle, 270.0f);
    EXPECT_EQ(arrow(2), on_cell(14, 14));

    tutorial.set_step(100);
    EXPECT_EQ(panel_at(), Point(-1000.0f, -1000.0f));
    EXPECT_EQ(arrow(2), Point(-500.0f, -500.0f));
}

TEST_F(Tutorial, StepsTwoAndThreeShareOneLayout)
{
    tutorial.set_step(2);
    const Point p2 = panel_at(), a2 = arrow(1);
    tutorial.set_step(3);
    EXPECT_EQ(panel_at(), p2);
    EXPECT_EQ(arrow(1), a2);
    EXPECT_EQ(arrow(1), on_cell(7, 17));
}

TEST_F(Tutorial, HidingReleasesTheLocksButKeepsTheTape)
{
    // Hiding with step 100 releases every lock but leaves straight_thrice, which only
    // reset_restrictions clears; finish releases the locks in the same way.
    tutorial.set_step(4);
    ASSERT_TRUE(scene.straight_thrice);
    tutorial.set_step(100);
    EXPECT_EQ(scene.locks(), "----");
    EXPECT_TRUE(scene.straight_thrice);

    tutorial.set_step(1);
    tutorial.finish();
    EXPECT_TRUE(tutorial.is_finished());
    EXPECT_TRUE(tutorial.is_hidden());
    EXPECT_EQ(scene.locks(), "----");
}

TEST_F(Tutorial, WidthChangeOnStepEightResetsTheTapeCountAgain)
{
    tutorial.set_step(8);
    EXPECT_EQ(scene.resets, 1);
    tutorial.on_screen_width_changed();
    EXPECT_EQ(scene.resets, 2);
    tutorial.set_step(100);
    tutorial.on_screen_width_changed();  // nothing shown: nothing redone
    EXPECT_EQ(scene.resets, 2);
}

TEST_F(Tutorial, WithoutThePanelOnlyLocksAndTapeApply)
{
    // Uses a second tutorial; arrow(1) reads the fixture's tutorial, which is never shown in this
    // test and stays at 0,0.
    scene.window = nullptr;
    gTutorial bare;
    bare.init(&field, scene.hooks());
    bare.set_step(4);
    EXPECT_EQ(scene.locks(), "-CP-");
    EXPECT_TRUE(scene.straight_thrice);
    EXPECT_EQ(arrow(1), Point(0.0f, 0.0f));  // the other tutorial's arrows untouched

    gTutorial blind;  // no scene callbacks at all
    // An empty scene has no callbacks, so the steps and the scroll must run without calling any.
    blind.init(nullptr, gTutorial_Scene{});
    blind.set_step(6);
    blind.set_step(7);
    blind.on_field_scrolled(10.0f, true);
    EXPECT_EQ(blind.get_step(), 7);
}

TEST_F(Tutorial, StepTenOnLevelOneOnlyMarksItDone)
{
    // On level 1 completing step 10 only marks it done: the tutorial does not complete and
    // g_tutorial_running stays true.
    tutorial.set_step(10);
    tutorial.complete_step();
    EXPECT_TRUE(tutorial.is_step_done(10));
    EXPECT_FALSE(tutorial.is_completed());
    EXPECT_TRUE(g_tutorial_running);
}

TEST_F(Tutorial, RestartClearsDoneStepsAndTheTape)
{
    tutorial.set_step(4);
    tutorial.complete_step();
    scene.profile_done = true;
    scene.hold_belt = true;
    // Restart clears the done steps, the profile flag and, through reset_restrictions, the belt
    // hold, then shows step 1, which sets straight once again.
    tutorial.restart();
    EXPECT_FALSE(tutorial.is_step_done(4));
    EXPECT_FALSE(scene.profile_done);
    EXPECT_FALSE(scene.hold_belt);
    EXPECT_EQ(tutorial.get_step(), 1);
    EXPECT_TRUE(scene.straight_once);  // step 1 shown after the clearing
}

TEST_F(Tutorial, ArrowsAndPanelFollowTheFieldsScroll)
{
    tutorial.set_step(3);
    const Point before = arrow(1);
    // A zero scroll that is not a follow scroll leaves the arrow where it is.
    tutorial.on_field_scrolled(0.0f, false);
    EXPECT_EQ(arrow(1), before);

    // A real scroll puts arrow 1 back on cell 7,17 and the card 220 above that cell's centre; on
    // step 5 the card follows cell 9,21 at 260 above.
    tutorial.on_field_scrolled(-100.0f, false);
    EXPECT_EQ(arrow(1), on_cell(7, 17));
    auto [cx, cy] = field.cell_centre(7, 17);
    EXPECT_EQ(panel_at(), Point(cx, cy - 220.0f));

    // Step 1: the parked arrow comes back to the tape when a follow scroll ends.
    tutorial.set_step(1);
    // Parks arrow 1; a scroll flagged as the end of a follow brings it back to the tape point.
    tutorial.hide_arrow(1);
    tutorial.on_field_scrolled(0.0f, true);
    EXPECT_EQ(arrow(1), Point(400.0f - hw(), 700.0f - hh()));
    EXPECT_EQ(arrow(2), on_cell(7, 18));

    tutorial.set_step(5);
    tutorial.on_field_scrolled(-50.0f, false);
    std::tie(cx, cy) = field.cell_centre(9, 21);
    EXPECT_EQ(panel_at(), Point(cx, cy - 260.0f));

    tutorial.set_step(100);
    tutorial.on_field_scrolled(100.0f, true);
    EXPECT_EQ(panel_at(), Point(-1000.0f, -1000.0f));
}

// 354 is half the 700 width plus 4, so the centre stays between 354 and width - 354.
TEST_F(Tutorial, TheCardIsMovedInToStayWholeOnTheScreen)
{
    // A card 700 wide: its centre must keep 354 from either side.
    hud_control<KIX::KC_GUI_PANEL>(*panel, 2000)->set_size(700, 130);
    const struct
    {
        int width;
        int step;
        float x;
    } cases[] = {
        {1024, 8, 354.0f},  // by the press, far left: 222 would cut the card
        {1366, 8, 354.0f},  // 233
        {1024, 1, 582.0f},  // whole where the step puts it
        {1366, 1, 593.0f}, {1024, 4, 622.0f}, {1366, 4, 633.0f},
    };
    // The width is set before the step, so the step's layout uses it.
    for (const auto& c : cases) {
        g_screen_width = c.width;
        tutorial.set_step(c.step);
        EXPECT_EQ(panel_at().first, c.x) << c.width << " step " << c.step;
    }

    // Following a cell by the right side: (14, 14) at x 725 on a 1024 screen.
    g_screen_width = 1024;
    tutorial.set_step(4);
    tutorial.on_field_scrolled(-10.0f, false);
    const auto [cx, cy] = field.cell_centre(14, 14);
    // 1024 - 354 = 670, so following cell 14,14 to the right of that clamps the card to 670.
    EXPECT_EQ(panel_at(), Point(670.0f, cy - 220.0f));
    EXPECT_GT(cx, 670.0f);

    // A hidden card stays parked off screen and is not pulled back in.
    tutorial.set_step(100);
    EXPECT_EQ(panel_at(), Point(-1000.0f, -1000.0f));  // parked, not moved in
}

}  // namespace
