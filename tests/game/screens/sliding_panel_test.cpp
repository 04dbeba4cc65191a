// The sliding panel's state word: which operation moves it where, what is
// drawn in each state, and how the slides run on a hand-fed frame step.
#include "game/screens/sliding_panel.h"

#include "engine/gui/gui_test_support.h"
#include "game/screens/code_panel.h"

#include "engine/PRIMITIVES/mesh.h"
#include "engine/core/frame_time.h"
#include "engine/gui/gui_root.h"
#include "engine/platform/texture.h"

#include <gtest/gtest.h>

namespace {

using namespace game;
using KIX::g_frame_time;

// Each test starts with a fresh panel that holds one picture, "sign", at x 100 and y 200. The
// global frame step is saved on the way in and put back on the way out.
class SlidingPanelTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // g_frame_time is shared by the whole process. Saving it here and restoring it in TearDown
        // keeps the steps that run() sets from carrying over into later tests.
        saved_step = g_frame_time;
        texture.size = KIX::KS_VECTOR2I(40, 20);
        // The slide tests watch this picture: its y moves by the slide distance of 1024 and its x
        // stays at 100.
        panel.add_image_texture("sign", &texture, 100.0f, 200.0f, KIX::ANCHOR_CENTER, 0);
    }
    void TearDown() override { g_frame_time = saved_step; }

    KIX::KS_VECTOR2 root_position() const { return panel.get_root()->get_position(); }
    KIX::KS_VECTOR3 image_position() const { return panel.image("sign")->get_transform()->pos; }
    // The step is set once, and each update then advances the slide by that much. For example,
    // run(0.1f, 5) feeds half a second, which is one whole slide-out.
    void run(float step, int frames)
    {
        g_frame_time = step;
        for (int i = 0; i < frames; ++i)
            panel.update(false);
    }

    float saved_step = 0.0f;
    KIX::KS_TEXTURE texture;
    gSliding_Panel panel;
};

TEST_F(SlidingPanelTest, ANewPanelIsShownAtRest)
{
    EXPECT_EQ(panel.get_state(), PANEL_SHOWN);
    EXPECT_TRUE(panel.is_visible());
    EXPECT_EQ(panel.get_slide_distance(), 1024);
    EXPECT_EQ(panel.get_slide_progress(), 0.0);
}

// The table is indexed by the state value, so it relies on the four states running from
// PANEL_SHOWN at 0 to PANEL_HIDDEN at 3. Only the last of them is invisible.
TEST_F(SlidingPanelTest, VisibleInEveryStateButHidden)
{
    const bool expected[] = {true, true, true, false};
    for (int value = PANEL_SHOWN; value <= PANEL_HIDDEN; ++value) {
        panel.set_state(value);
        EXPECT_EQ(panel.is_visible(), expected[value]) << "state " << value;
    }
}

TEST_F(SlidingPanelTest, SlideOutStartsOnlyFromAShownPanelAndMovesNothingYet)
{
    run(0.1f, 1);  // progress stays 0 while shown
    panel.start_slide_out();
    EXPECT_EQ(panel.get_state(), PANEL_SLIDING_OUT);
    EXPECT_EQ(panel.get_slide_progress(), 0.0);
    EXPECT_FLOAT_EQ(image_position().y, 200.0f);

    // Two tenths of a second leave the slide partway, and that progress is recorded. A second
    // start_slide_out must leave it unchanged.
    run(0.1f, 2);
    const double progress = panel.get_slide_progress();
    panel.start_slide_out();  // a second call during the slide
    EXPECT_EQ(panel.get_state(), PANEL_SLIDING_OUT);
    EXPECT_EQ(panel.get_slide_progress(), progress);

    // Neither a hidden panel nor a sliding-in one may start a slide-out. set_state only swaps the
    // state word, so the progress from the interrupted slide stays as it was.
    for (int refused : {PANEL_HIDDEN, PANEL_SLIDING_IN}) {
        panel.set_state(refused);
        panel.start_slide_out();
        EXPECT_EQ(panel.get_state(), refused);
        EXPECT_EQ(panel.get_slide_progress(), progress);
    }
}

TEST_F(SlidingPanelTest, SetVisibleSwitchesAtOnceAndStopsASlideWhereItIs)
{
    panel.set_visible(false);
    EXPECT_EQ(panel.get_state(), PANEL_HIDDEN);
    EXPECT_FALSE(panel.is_visible());
    EXPECT_FLOAT_EQ(image_position().y, 200.0f);
    panel.set_visible(true);
    EXPECT_EQ(panel.get_state(), PANEL_SHOWN);

    panel.start_slide_out();
    run(0.1f, 2);
    const float reached = image_position().y;
    const double progress = panel.get_slide_progress();
    // Making the panel visible during a slide freezes it: the image stays where it had got to, and
    // later updates advance nothing.
    panel.set_visible(true);
    EXPECT_EQ(panel.get_state(), PANEL_SHOWN);
    run(0.1f, 3);
    EXPECT_FLOAT_EQ(image_position().y, reached) << "later updates move nothing";
    EXPECT_EQ(panel.get_slide_progress(), progress);
}

TEST_F(SlidingPanelTest, SlideOutEndsHiddenAtTheFifthTenthOfASecond)
{
    // Five steps of 0.1 make the half-second slide. After four steps the progress is still below
    // 1. The fifth step brings it to exactly 1 and sets the state to hidden, with the image at 200
    // + 1024 = 1224 and the root at 1024.
    panel.start_slide_out();
    run(0.1f, 4);
    EXPECT_EQ(panel.get_state(), PANEL_SLIDING_OUT);
    EXPECT_LT(panel.get_slide_progress(), 1.0);
    run(0.1f, 1);
    EXPECT_EQ(panel.get_slide_progress(), 1.0);
    EXPECT_EQ(panel.get_state(), PANEL_HIDDEN);
    EXPECT_FLOAT_EQ(image_position().y, 200.0f + 1024.0f);
    EXPECT_FLOAT_EQ(root_position().y, 1024.0f);
}

TEST_F(SlidingPanelTest, SlideInComesFromAboveInTwoQuarterSecondSteps)
{
    panel.start_slide_in();  // refused while shown
    EXPECT_EQ(panel.get_state(), PANEL_SHOWN);

    panel.set_visible(false);
    // Starting a slide-in puts the panel one slide distance above its place before any update
    // runs: image y 200 − 1024 = −824, root −1024.
    panel.start_slide_in();
    EXPECT_EQ(panel.get_state(), PANEL_SLIDING_IN);
    EXPECT_FLOAT_EQ(image_position().y, 200.0f - 1024.0f);
    EXPECT_FLOAT_EQ(root_position().y, -1024.0f);

    // A quarter second is half of the slide, so progress reaches 0.5 and the image is at 200 − 512
    // = −312.
    run(0.25f, 1);
    EXPECT_EQ(panel.get_slide_progress(), 0.5);
    EXPECT_FLOAT_EQ(image_position().y, 200.0f - 512.0f);
    EXPECT_FLOAT_EQ(image_position().x, 100.0f) << "slides never move sideways";
    run(0.25f, 1);
    EXPECT_EQ(panel.get_slide_progress(), 1.0);
    EXPECT_EQ(panel.get_state(), PANEL_SHOWN);
    EXPECT_FLOAT_EQ(image_position().y, 200.0f);
    EXPECT_FLOAT_EQ(root_position().y, 0.0f);
}

TEST_F(SlidingPanelTest, SetStateShownPutsOnlyTheControlsBack)
{
    panel.start_slide_out();
    run(0.1f, 5);
    // After a finished slide-out, set_state resets the root to 0 but leaves the image at 1224.
    panel.set_state(PANEL_SHOWN);
    EXPECT_FLOAT_EQ(root_position().y, 0.0f);
    EXPECT_FLOAT_EQ(image_position().y, 200.0f + 1024.0f) << "the pictures stay where they are";
}

}  // namespace

namespace {

// Pictures made by resource name over a real repository: each holds one use
// of its texture, given back when the picture is replaced, removed or goes
// with its panel, so a collection can unload the textures afterwards.
struct PanelTextureUses : gui_test::RepositoryFixture
{
    PanelTextureUses() : RepositoryFixture("art") {}
    // The two files are white PNGs of different sizes, so "art a.png" and "art b.png" are separate
    // textures with separate use counts.
    void fill() override
    {
        put("a.png", gui_test::white_png(8, 8));
        put("b.png", gui_test::white_png(4, 4));
    }
};

// Each picture is checked on the plain panel and on the code panel, whose
// remove_image is the plain panel's.
template <class PANEL>
void fill_and_drop(PanelTextureUses& t, const char* kind)
{
    {
        // The inner block bounds the panel's life, so the counts after it show what the panel's
        // destruction gave back.
        PANEL panel;
        panel.add_image("one", "art a.png", 0.0f, 0.0f, KIX::ANCHOR_CENTER, 0);
        panel.add_image("two", "art a.png", 0.0f, 0.0f, KIX::ANCHOR_CENTER, 0);
        panel.add_image("three", "art b.png", 0.0f, 0.0f, KIX::ANCHOR_CENTER, 1);
        EXPECT_EQ(t.uses("art a.png"), 2) << kind;
        EXPECT_EQ(t.uses("art b.png"), 1) << kind;
        // Adding under the existing name "two" replaces that picture. The replaced picture gives
        // back its use of a.png (2 → 1), and the new one takes a use of b.png (1 → 2).
        panel.add_image("two", "art b.png", 0.0f, 0.0f, KIX::ANCHOR_CENTER, 0);  // replaced
        EXPECT_EQ(t.uses("art a.png"), 1) << kind;
        EXPECT_EQ(t.uses("art b.png"), 2) << kind;
        panel.remove_image("three");
        EXPECT_EQ(t.uses("art b.png"), 1) << kind;
        // A texture handed in keeps its use with whoever handed it in.
        KIX::KS_TEXTURE* held = t.repo->get_texture("art a.png");
        panel.add_image_texture("held", held, 0.0f, 0.0f, KIX::ANCHOR_CENTER, 0);
        EXPECT_EQ(t.uses("art a.png"), 2) << kind;
    }
    EXPECT_EQ(t.uses("art a.png"), 1) << kind << ": only the use taken by hand is left";
    EXPECT_EQ(t.uses("art b.png"), 0) << kind;
    // This gives back the use taken by hand, so the second panel type starts from zero uses and
    // can expect the same counts.
    t.repo->release_texture_named("art a.png");
}

TEST_F(PanelTextureUses, PicturesGiveBackTheirTextureUses)
{
    fill_and_drop<gSliding_Panel>(*this, "sliding panel");
    fill_and_drop<gCodePanel>(*this, "code panel");
}

}  // namespace
