// The help window's button, the help items' measures and their texts drawn
// as text, the page tiles' states and pointer test, and the panel built in
// code: creation ids, layers, the pointer test, radio groups, the line
// box's limits and the pictures it owns (its slides are the sliding
// panel's, tested there).
#include "tests/game/screens/screens_fixture.h"

#include "engine/PRIMITIVES/mesh.h"
#include "engine/core/frame_time.h"
#include "engine/gui/button.h"
#include "engine/gui/checkbox.h"
#include "engine/gui/gui_root.h"
#include "engine/gui/line_box.h"
#include "engine/gui/wide_label.h"
#include "engine/platform/input.h"
#include "engine/platform/texture.h"
#include "game/screens/code_panel.h"
#include "game/screens/help_items.h"
#include "game/screens/window_help.h"

namespace {

using namespace game;
using screens_test::ScreensTest;

struct HelpTest : ScreensTest
{
    void SetUp() override
    {
        ScreensTest::SetUp();
        // The one string key carries printf markers and a newline, so the tests can check that
        // help text is stored unformatted.
        start("", {{"help_a", "Line %s %d\nTwo"}});
    }
};

TEST_F(HelpTest, TheButtonClosesOnlyTheHelpWindow)
{
    auto help = shipped_window<SG_WINDOW_HELP>("help.xml");
    ASSERT_NE(help, nullptr);
    // Id 3 must not start a close, even before the window is opened.
    help->on_click(3);  // a picture, not the button
    EXPECT_FALSE(help->is_closed());
    help->open();
    help->on_click(1);
    EXPECT_EQ(help->get_state(), KIX_GF::WS_CLOSING);
    help->on_click(1);  // again while closing: nothing else happens
    EXPECT_EQ(help->get_state(), KIX_GF::WS_CLOSING);
}

TEST_F(HelpTest, HelpItemsMeasureByTextElsePictureAndPageTilesKeepTheirStates)
{
    pugi::xml_document d;
    ASSERT_TRUE(d.load_string(R"(<i text="help_a" picture="graphics/gui none.png"/>)"));
    // The second argument becomes index(). Without a font, the item measures 0 while it has text;
    // only once its text is cleared does it take the picture's 40 × 30.
    gHelpItem item(d.first_child(), 4);
    EXPECT_EQ(item.index(), 4);
    EXPECT_EQ(item.text, L"Line %s %d\nTwo");  // kept as it stands, never formatted
    ASSERT_NE(item.picture, nullptr);
    EXPECT_EQ(item.font, nullptr);  // no font library in this test
    EXPECT_EQ(item.get_width(), 0);
    item.text.clear();
    item.picture->set_size(40.0f, 30.0f);
    EXPECT_EQ(item.get_width(), 40);
    EXPECT_EQ(item.get_height(), 30);

    ASSERT_TRUE(d.load_string(R"(<i picture="graphics/gui p.png"/>)"));
    gPage_Item bare(d.first_child(), 2);
    bare.set_state(2);
    EXPECT_EQ(bare.get_state(), 0);  // no background: states are ignored
    EXPECT_FALSE(bare.is_mouse_over());
    EXPECT_EQ(bare.message(KIX_GF::MSG_GET_WIDTH, 0, 0, 0, nullptr), 0);
    // An unhandled message id answers -1, while a width asked of a bare item answers 0.
    EXPECT_EQ(bare.message(99, 0, 0, 0, nullptr), -1);

    ASSERT_TRUE(d.load_string(R"(<i background="graphics/gui b.png" textid="help_a"/>)"));
    gPage_Item tile(d.first_child(), 3);
    // Without a name attribute the tile is called nonamed, and it takes its id from the
    // constructor.
    EXPECT_EQ(tile.id, 3u);
    EXPECT_EQ(tile.name, "nonamed");
    // Only the valid states stick: 7 and -1 are dropped, so the last accepted state, 2, remains.
    for (int s : {1, 2, 7, -1})
        tile.set_state(s);
    EXPECT_EQ(tile.get_state(), 2);
    tile.message(52, 0, 0, 0, reinterpret_cast<void*>(uintptr_t{1}));
    EXPECT_EQ(tile.get_state(), 1);
    EXPECT_EQ(tile.message(53, 0, 0, 0, nullptr), 0);
}

TEST_F(HelpTest, TheScoreWindowClosesAtOnceAndCallsBack)
{
    pugi::xml_document d;
    ASSERT_TRUE(d.load_string(R"(<w _name="Score"/>)"));
    SG_WINDOW_LEVEL_SCORE score(d.document_element());
    int calls = 0;
    // The lambda adds one through its sender argument, which the test expects to be the address of
    // calls.
    KIX::KS_CALLBACK done(
        [](void* sender, void*) {
            ++*static_cast<int*>(sender);
            return 0;
        },
        nullptr, &calls);
    score.on_closed();  // no callback: nothing
    score.on_closed_callback = &done;
    score.open();
    // The score window starts closing as soon as it has opened, and on_closed then fires the
    // callback once.
    score.on_opened();
    EXPECT_EQ(score.get_state(), KIX_GF::WS_CLOSING);
    score.on_closed();
    EXPECT_EQ(calls, 1);
}

struct PanelTest : ::testing::Test
{
    // One 100 × 50 texture is shared by every image below, which keeps the hit boxes easy to
    // trace.
    void SetUp() override { texture.size = KIX::KS_VECTOR2I(100, 50); }
    KIX::KC_INPUT input;
    KIX::KS_TEXTURE texture;
    // Declared after input and texture, so the panel is destroyed before them.
    gCodePanel panel;
};

TEST_F(PanelTest, ControlsGetIdsInCreationOrderAcrossKinds)
{
    auto* a = panel.add_button("ok", "graphics/gui b.png", 10, 20);
    auto* b = panel.add_check_box("full", "graphics/gui c.png", true, 0, 0);
    auto* c = panel.add_radio("r", "graphics/gui c.png", false, 0, 0);
    auto* d = panel.add_label("title", L"Hi", 5, 50, a, nullptr, KIX::ANCHOR_CENTER);
    auto* e = panel.add_line_box("name", "graphics/gui e.png", L"abc", 0, 0, nullptr);
    // Ids count from 0 across all kinds in creation order, not separately per kind.
    EXPECT_EQ(a->get_id(), 0);
    EXPECT_EQ(b->get_id(), 1);
    EXPECT_EQ(c->get_id(), 2);
    EXPECT_EQ(d->get_id(), 3);
    EXPECT_EQ(e->get_id(), 4);
    EXPECT_EQ(panel.button_id("ok"), 0);
    EXPECT_EQ(panel.button_position("ok").y, 20.0f);
    EXPECT_EQ(d->parent, a);  // a label under a parent sits 10 pixels higher
    EXPECT_EQ(d->transform->position_xy().y, 40.0f);
    EXPECT_TRUE(panel.is_check_box_checked("full"));
    EXPECT_FALSE(panel.is_check_box_checked("nothing"));
    // A missing name also answers 0, the same as the first control's id, and a missing check box
    // reads as unchecked.
    EXPECT_EQ(panel.button_id("nothing"), 0);
    panel.disable_button("ok");
    EXPECT_EQ(a->get_state(), KIX::BUTTON_DISABLED);
    panel.enable_button("ok");
    EXPECT_EQ(a->get_state(), KIX::BUTTON_NORMAL);

    // The line box refuses these characters and takes at most 12 of the rest.
    EXPECT_EQ(e->get_forbidden_chars(), std::wstring(L"!@#$%^&*()><\"'[]{}|?/+=~`.,;:-_ "));
    EXPECT_EQ(e->max_length, 12);
}

TEST_F(PanelTest, ImagesDrawByLayerAndThePointerFindsThem)
{
    panel.add_image_texture("a", &texture, 10, 20, KIX::ANCHOR_TOP_LEFT, 0);
    KIX::KC_MESH* centred = panel.add_image_texture("b", &texture, 300, 100, KIX::ANCHOR_CENTER, 2);
    panel.add_image_texture("c", &texture, 0, 0, KIX::ANCHOR_BOTTOM, 1);  // never hit
    // top_layer is the highest layer added so far, 2 here.
    EXPECT_EQ(panel.top_layer, 2);

    struct Probe
    {
        int x, y;
        const char* hit;
    } probes[] = {{110, 70, "a"}, {111, 70, ""}, {10, 20, "a"}, {250, 75, "b"}, {350, 125, "b"}, {351, 100, ""}};
    for (const Probe& p : probes) {
        input.mouse.x = p.x;
        input.mouse.y = p.y;
        EXPECT_EQ(panel.image_under_pointer(), p.hit) << p.x << "," << p.y;
    }

    panel.set_layer("a", 5);
    EXPECT_EQ(panel.layer("a"), 5);
    EXPECT_EQ(panel.top_layer, 2);  // unchanged: "a" is not drawn now
    panel.set_image_angle("b", 90.0f);
    EXPECT_NEAR(panel.image_angle("b"), 90.0f, 1e-3f);
    panel.set_image_color("b", 300.0f, 255.9f, 0.0f, -1.0f);
    EXPECT_EQ(centred->get_vertex_color(0), 0x2CFF00FFu);
    panel.set_image_visible("b", false);
    // Hiding is expected to clear the top byte of the vertex colour while the image stays in the
    // panel.
    EXPECT_EQ(centred->get_vertex_color(0) >> 24, 0u);
    panel.show();  // shown already: nothing
    EXPECT_EQ(panel.slide_state(), SLIDE_IDLE);
    panel.remove_image("b");
    EXPECT_EQ(panel.image("b"), nullptr);
    panel.remove_image("b");  // twice: nothing
    // A removed image answers lookups with a zero position.
    EXPECT_EQ(panel.image_position("b").x, 0.0f);
}

TEST_F(PanelTest, RadioGroupsKeepOneSelection)
{
    panel.add_radio("a", "graphics/gui r.png", false, 0, 0);
    panel.add_radio("b", "graphics/gui r.png", true, 0, 0);
    panel.add_radio("c", "graphics/gui r.png", false, 0, 0);
    // The first radio in a group becomes its selection even though it was unchecked.
    panel.add_to_group("g", "a");
    EXPECT_TRUE(panel.is_radio_checked("a"));
    // A checked radio joining takes the selection away from a, while an unchecked one joining
    // leaves b selected.
    panel.add_to_group("g", "b");
    EXPECT_FALSE(panel.is_radio_checked("a"));
    EXPECT_EQ(panel.group_selection("g"), "b");
    panel.add_to_group("g", "c");
    EXPECT_EQ(panel.group_selection("g"), "b");

    panel.set_radio_checked("c", true);  // the player clicks c
    panel.update_group("g");
    EXPECT_EQ(panel.group_selection("g"), "c");
    EXPECT_FALSE(panel.is_radio_checked("b"));
    panel.set_radio_checked("c", false);  // and clicks it off again
    panel.update_group("g");
    // When the selected radio is cleared, update_group checks it again, so the group never ends
    // with no selection.
    EXPECT_TRUE(panel.is_radio_checked("c"));

    panel.select_in_group("g", "a");
    EXPECT_TRUE(panel.is_radio_checked("a"));
    EXPECT_FALSE(panel.is_radio_checked("c"));
    // An unknown group has an empty selection, and updating it does nothing.
    EXPECT_EQ(panel.group_selection("none"), "");
    panel.update_group("none");
}

}  // namespace
