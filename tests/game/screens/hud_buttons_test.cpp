// The level HUD's pause, completion and destruction windows: the hit tests
// with their inclusive edges, the markers placed, parked, shown and sized,
// the counters, the completion button's enabled look, and what each click
// asks of the scene.
#include "tests/game/screens/hud_fixture.h"

#include "engine/gui/button.h"
#include "game/screens/hud_windows.h"

namespace {

using namespace game;
using hud_test::HudFixture;

struct HudButtons : HudFixture
{
    std::unique_ptr<HUD_BUTTON_DESTRUCTION> markers()
    {
        return make<HUD_BUTTON_DESTRUCTION>("HUD_BUTTON_DESTRUCTION", hud_test::button(1) + hud_test::button(2) +
                                                                          hud_test::button(3) + hud_test::wlabel(12) +
                                                                          hud_test::wlabel(32));
    }
};

TEST_F(HudButtons, MarkerHitTestIsInclusiveAndIgnoresVisibility)
{
    auto w = markers();
    ASSERT_TRUE(w);
    const KIX::KS_VECTOR2 size = w->get_destroy_marker_size();
    ASSERT_EQ(size.x, 40.0f);
    ASSERT_EQ(size.y, 40.0f);
    w->set_destroy_marker_position(-200.0f, -200.0f);
    w->set_complete_marker_position(-200.0f, -200.0f);
    w->set_shop_marker_position(300.0f, 200.0f);
    w->show_shop_marker(false);
    const struct
    {
        float x, y;
        bool hit;
    } cases[] = {
        {300, 200, true},     {320, 220, true},     {280, 180, true},  // centre and both corners
        {320.5f, 200, false}, {300, 179.5f, false},                    // just outside
        {0, 0, false},        {-200, -200, true},                      // parked markers stay hittable off screen
    };
    for (const auto& c : cases)
        EXPECT_EQ(w->hit_test(c.x, c.y), c.hit) << c.x << "," << c.y;
    auto* shop = hud_control<KIX::KC_GUI_BUTTON5>(*w, 2);
    ASSERT_NE(shop, nullptr);
    EXPECT_FALSE(shop->visible);
    w->show_shop_marker(true);
    EXPECT_TRUE(shop->visible);
}

TEST_F(HudButtons, CountersAndMissingControls)
{
    auto w = markers();
    ASSERT_TRUE(w);
    w->set_destruction_count(0);
    w->set_completion_count(12);
    EXPECT_EQ(text_of(*w, 12), L"0");
    EXPECT_EQ(text_of(*w, 32), L"12");

    // Without its buttons the window answers (0, 0) and no hit.
    auto bare = make<HUD_BUTTON_DESTRUCTION>("HUD_BUTTON_DESTRUCTION", "");
    ASSERT_TRUE(bare);
    EXPECT_EQ(bare->get_complete_marker_size().x, 0.0f);
    bare->set_complete_marker_position(10, 10);
    bare->show_complete_marker(true);
    bare->set_destruction_count(3);
    EXPECT_FALSE(bare->hit_test(0, 0));
}

TEST_F(HudButtons, ClicksAskTheSceneAndOtherIdsDoNothing)
{
    hud_test::LogListener log;
    auto w = markers();
    ASSERT_TRUE(w);
    w->on_click(1);
    w->on_click(2);
    w->on_click(3);
    w->on_click(12);
    EXPECT_EQ(log.calls.size(), 0u);  // no listener yet: nothing to ask
    w->listener = &log;
    for (int id : {1, 2, 3, 0, 4, 12})
        w->on_click(id);
    EXPECT_EQ(log.calls, (std::vector<std::string>{"use_bonus 2", "open_shop", "apply_completion"}));

    auto c = make<HUD_BUTTON_COMPLETION>("HUD_BUTTON_COMPLETION", hud_test::button(1, "30 40") + hud_test::wlabel(11));
    ASSERT_TRUE(c);
    c->listener = &log;
    log.calls.clear();
    c->on_click(1);
    c->on_click(11);
    EXPECT_EQ(log.calls, (std::vector<std::string>{"use_bonus 1", "disarm_completion"}));
}

TEST_F(HudButtons, CompletionButtonLooksAndCount)
{
    auto c = make<HUD_BUTTON_COMPLETION>("HUD_BUTTON_COMPLETION", hud_test::button(1, "30 40") + hud_test::wlabel(11));
    ASSERT_TRUE(c);
    auto* b = hud_control<KIX::KC_GUI_BUTTON5>(*c, 1);
    ASSERT_NE(b, nullptr);
    c->set_button_enabled(false);
    EXPECT_FALSE(b->enabled);
    EXPECT_EQ(b->get_state(), KIX::BUTTON_DISABLED);
    c->set_button_enabled(true);
    EXPECT_TRUE(b->enabled);
    EXPECT_EQ(b->get_state(), KIX::BUTTON_NORMAL);
    // On the screen, where the tutorial's arrow must point: the window stands
    // in the middle of the screen, the button 30, 40 from its centre.
    EXPECT_FLOAT_EQ(c->get_button_position().x, 542.0f);
    EXPECT_FLOAT_EQ(c->get_button_position().y, 424.0f);
    // Placed in pixels, and not yet moved in.
    auto placed = make<HUD_BUTTON_COMPLETION>("HUD_BUTTON_COMPLETION", hud_test::button(1, "30 40"),
                                              "_typePos='POS_IN_PIX' _position='62 700'");
    ASSERT_TRUE(placed);
    EXPECT_EQ(placed->get_button_position().x, 92.0f);
    EXPECT_EQ(placed->get_button_position().y, 740.0f);
    c->set_count(0);
    EXPECT_EQ(text_of(*c, 11), L"0");

    auto bare = make<HUD_BUTTON_COMPLETION>("HUD_BUTTON_COMPLETION", "");
    ASSERT_TRUE(bare);
    bare->set_button_enabled(false);
    EXPECT_EQ(bare->get_button_position().x, 0.0f);
}

// A button drawn at half its size (40 x 40 cells drawn 20 x 20) answers
// only where it is drawn: a click just past it reaches the field.
TEST_F(HudButtons, PauseHitTestFollowsTheDrawnSize)
{
    auto p = make<HUD_BUTTON_PAUSE>("HUD_BUTTON_PAUSE",
                                    "<BUTTON5 ID='1' TEXTURE='media button.png'>"
                                    "<TRANSFORM>0 0 0 0 0 0 0 0 0 0.5 0.5 1</TRANSFORM></BUTTON5>",
                                    "_typePos='POS_IN_PIX' _typeOpen='SH_MOMENTAL' _typeClose='SH_MOMENTAL'"
                                    " _position='100 50'");
    ASSERT_TRUE(p);
    p->init_transforms();
    p->open();
    p->update();
    const struct
    {
        float x, y;
        bool hit;
    } cases[] = {{100, 50, true}, {110, 40, true}, {112, 50, false}, {100, 62, false}};
    for (const auto& c : cases)
        EXPECT_EQ(p->hit_test(c.x, c.y), c.hit) << c.x << "," << c.y;
}

TEST_F(HudButtons, PauseHitTestMeasuresFromTheTargetPlace)
{
    hud_test::LogListener log;
    auto p = make<HUD_BUTTON_PAUSE>("HUD_BUTTON_PAUSE", hud_test::button(1, "10 0"),
                                    "_typePos='POS_IN_PIX' _typeOpen='SH_MOMENTAL' _typeClose='SH_MOMENTAL'"
                                    " _position='900 50'");
    ASSERT_TRUE(p);
    p->init_transforms();
    p->open();
    p->update();
    p->slide(-200.0f, 0.0f);  // slid away: the test still answers at the target
    p->update();
    const float cx = 910.0f, cy = 50.0f;
    EXPECT_EQ(p->target.pos.x + 10.0f, cx);
    EXPECT_TRUE(p->hit_test(cx, cy));
    EXPECT_TRUE(p->hit_test(cx + 20.0f, cy - 20.0f));
    EXPECT_FALSE(p->hit_test(cx + 21.0f, cy));
    EXPECT_FALSE(p->hit_test(cx, cy - 200.0f));
    p->listener = &log;
    p->on_click(2);
    EXPECT_TRUE(log.calls.empty());
    p->on_click(1);
    EXPECT_EQ(log.calls, (std::vector<std::string>{"pause_level"}));
}

}  // namespace
