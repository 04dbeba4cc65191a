// The press and its panel on a fixed frame step: the flight in, the five
// crushing frames, the cool-down with the shop's upgrade counted on the
// panel, the slides out and in, reset, and a press without its panel. The
// panel's own rules: frame thresholds, frames hidden above the shown one,
// the upgraded twins and the counter's template.
#include "game/play/press.h"

#include "tests/game/play/tape_fixture.h"

#include "engine/PRIMITIVES/mesh.h"
#include "engine/SERVICE/string_table.h"
#include "engine/gui/gui_root.h"
#include "engine/gui/image.h"
#include "engine/gui/wide_label.h"
#include "framework/strings.h"
#include "game/play/pipe_piece.h"
#include "game/screens/hud_panel_press.h"

#include <vector>

namespace {

using game::gPipe_Piece;
using game::gPress;
using game::HUD_PANEL_PRESS;

std::string press_panel_xml()
{
    std::string xml = R"(<window _type="HUD_PANEL_PRESS" _name="HUD_PRESS" _typePos="POS_IN_PIX" _position="0 0"
        _typeOpen="SH_MOMENTAL" _typeClose="SH_MOMENTAL"><GUI>)";
    for (int id : {1, 2, 3, 4, 5, 11, 12, 13, 14, 15})
        xml += "<IMAGE ID='" + std::to_string(id) + "' TEXTURE='graphics/main press.png' VISIBLE='" +
               (id == 5 ? "1" : "0") + "'><POSITION>40 660</POSITION></IMAGE>";
    xml += R"(<IMAGE ID="25" TEXTURE="graphics/main press.png" VISIBLE="0"><POSITION>90 700</POSITION></IMAGE>
        <WLABEL ID="10" FONT="graphics/main none.xml" FONT_TEXTURE="graphics/main none.png" TEXT="press_cooldown"/>
        </GUI></window>)";
    return xml;
}

struct PressTest : play_test::TapeFixture
{
    gPress press;
    HUD_PANEL_PRESS* panel = nullptr;

    void SetUp() override
    {
        TapeFixture::SetUp();
        KIX::g_frame_time = 0.1f;
        const std::string book =
            "<Workbook><Worksheet><Table><Row><Cell><Data>press_cooldown</Data></Cell><Cell/><Cell/>"
            "<Cell><Data>%i</Data></Cell></Row></Table></Worksheet></Workbook>";
        pugi::xml_document d;
        ASSERT_TRUE(d.load_string(book.c_str()));
        KIX_GF::fGetStrings()->clear();
        KIX_GF::fGetStrings()->load_xml(d, KIX_GF::STRINGS_KEY_COLUMN, KIX_GF::STRINGS_TEXT_COLUMN);
    }
    void TearDown() override
    {
        KIX_GF::fGetStrings()->clear();
        TapeFixture::TearDown();
    }

    void with_panel()
    {
        panel = dynamic_cast<HUD_PANEL_PRESS*>(add_window(press_panel_xml()));
        ASSERT_NE(panel, nullptr);
        panel->on_open_begin();
        press.set_windows(bottom.get());
    }
    KIX::KC_GUI_IMAGE* image(int id) { return dynamic_cast<KIX::KC_GUI_IMAGE*>(panel->get_gui()->find_by_id(id)); }
    bool shown(int id) { return image(id)->visible; }
    // Which of frames 1..5 show, as a string of digits.
    std::string frames_shown(int offset = 0)
    {
        std::string out;
        for (int n = 1; n <= 5; ++n)
            if (shown(n + offset))
                out += static_cast<char>('0' + n);
        return out;
    }
    std::wstring counter() { return dynamic_cast<KIX::KC_GUI_WLABEL*>(panel->get_gui()->find_by_id(10))->get_text(); }
    std::unique_ptr<gPipe_Piece> piece_at(float x, float y)
    {
        auto piece = std::make_unique<gPipe_Piece>();
        piece->build(1);
        piece->set_position(x, y);
        return piece;
    }
};

TEST_F(PressTest, APieceFliesInThenThePressComesDownInFiveFrames)
{
    with_panel();
    press.init();
    EXPECT_FLOAT_EQ(press.get_position().x, 40);
    EXPECT_FLOAT_EQ(press.get_size().x, 100);
    EXPECT_FLOAT_EQ(press.get_centre().y, 700);
    EXPECT_TRUE(press.contains(140, 740));  // edges included
    EXPECT_FALSE(press.contains(141, 700));

    auto hand = piece_at(500, 400);
    ASSERT_TRUE(press.take_pipe(hand));
    EXPECT_EQ(hand, nullptr);
    EXPECT_EQ(press.state(), game::PRESS_FLYING_IN);
    EXPECT_FALSE(press.update());
    EXPECT_FALSE(press.update());
    EXPECT_NEAR(press.flying_piece()->position().x, 500 + (90 - 500) * 2.0f / 3.0f, 1e-2);
    EXPECT_TRUE(press.update());  // 0.3 s: crushed
    EXPECT_TRUE(press.is_empty());
    EXPECT_EQ(press.state(), game::PRESS_PRESSING);
    EXPECT_EQ(frames_shown(), "5");

    std::vector<std::string> seen;
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(press.state(), game::PRESS_PRESSING);
        EXPECT_FALSE(press.update());
        seen.push_back(frames_shown());
    }
    // Frames 4, 3, 2, 1 as the crushing passes 0.2, 0.4, 0.6, 0.8 of its
    // 0.5 s; the last frame ends it.
    EXPECT_EQ(seen, (std::vector<std::string>{"4", "3", "2", "1", "1"}));
    EXPECT_EQ(press.state(), game::PRESS_COOLING);
    EXPECT_TRUE(shown(HUD_PANEL_PRESS::COOLING_MARK));
}

TEST_F(PressTest, CoolDownCountsWholeSecondsAndSlidesThePressOutAndIn)
{
    buy(9, 1);  // base 10, upgrade 3
    with_panel();
    press.init();
    EXPECT_FLOAT_EQ(press.get_cool_down(), 7);
    EXPECT_TRUE(panel->is_upgraded());
    auto hand = piece_at(90, 700);
    press.take_pipe(hand);
    while (press.state() != game::PRESS_COOLING)
        press.update();
    EXPECT_EQ(frames_shown(10), "1");  // the upgraded twins follow

    std::vector<std::wstring> counts;
    float last_x = image(1)->transform->pos.x;
    int frames = 0;
    while (press.state() == game::PRESS_COOLING && frames < 200) {
        press.update();
        ++frames;
        if (press.state() == game::PRESS_COOLING && (counts.empty() || counts.back() != counter()))
            counts.push_back(counter());
        if (frames <= 9) {  // the first moving time (1 s): sliding out
            EXPECT_LT(image(1)->transform->pos.x, last_x);
            EXPECT_FLOAT_EQ(image(11)->transform->pos.x, image(1)->transform->pos.x);  // twin 11 slides along
            last_x = image(1)->transform->pos.x;
        }
    }
    EXPECT_EQ(counts, (std::vector<std::wstring>{L"7", L"6", L"5", L"4", L"3", L"2", L"1", L"0"}));
    EXPECT_GE(frames, 70);
    EXPECT_LE(frames, 71);
    EXPECT_EQ(press.state(), game::PRESS_RETURNING);
    EXPECT_EQ(counter(), L"");
    EXPECT_FALSE(shown(1));
    EXPECT_FALSE(shown(11));
    EXPECT_FALSE(shown(HUD_PANEL_PRESS::COOLING_MARK));
    // Off the left edge: -(width) - 30, then back home over the moving time.
    EXPECT_LT(image(5)->transform->pos.x, 0.0f);
    while (press.state() == game::PRESS_RETURNING)
        press.update();
    EXPECT_EQ(press.state(), game::PRESS_IDLE);
    EXPECT_FLOAT_EQ(image(5)->transform->pos.x, 40);
    EXPECT_FLOAT_EQ(image(15)->transform->pos.x, 40);
}

TEST_F(PressTest, OnlyAnIdlePressTakesAPiece)
{
    with_panel();
    press.init();
    auto first = piece_at(90, 700);
    ASSERT_TRUE(press.take_pipe(first));
    auto second = piece_at(90, 700);
    EXPECT_FALSE(press.take_pipe(second));  // flying in
    while (press.state() != game::PRESS_COOLING)
        press.update();
    EXPECT_FALSE(press.take_pipe(second));  // cooling
    EXPECT_NE(second, nullptr);
    EXPECT_EQ(press.returnable_piece(), -1);
}

TEST_F(PressTest, ResetDuringTheFlightDropsThePiece)
{
    with_panel();
    press.init();
    auto hand = piece_at(500, 400);
    press.take_pipe(hand);
    press.update();
    press.reset();
    EXPECT_TRUE(press.is_empty());
    EXPECT_EQ(press.state(), game::PRESS_IDLE);
    EXPECT_FALSE(press.update());
    EXPECT_EQ(frames_shown(), "5");
}

struct FreePress : PressTest
{
    FreePress()
    {
        values["baseSpeedOfCoolDownOfPressInSeconds"] = "2";
        values["shop_9_upgrade1_value"] = "5";
        values["pressAnimationFrameTime"] = "0";
    }
};

TEST_F(FreePress, NoCoolDownAndNoPressTimeStillEndIdle)
{
    buy(9, 1);     // cool-down 2 - 5: below zero
    press.init();  // no panel: an empty rectangle, the cycle still runs
    EXPECT_FLOAT_EQ(press.get_size().x, 0);
    EXPECT_FLOAT_EQ(press.get_cool_down(), -3);
    auto hand = piece_at(90, 700);
    press.take_pipe(hand);
    std::vector<int> states;
    for (int i = 0; i < 20 && (states.empty() || states.back() != game::PRESS_IDLE); ++i) {
        press.update();
        states.push_back(press.state());
    }
    // Crushing takes no time; cooling ends in its first frame and returning
    // starts in that same frame.
    EXPECT_EQ(states, (std::vector<int>{1, 1, 4, 2, 3, 3, 3, 3, 3, 3, 3, 3, 3, 0}));
}

TEST_F(PressTest, PanelFrameThresholds)
{
    with_panel();
    panel->measure();
    panel->start_pressing();
    std::vector<std::string> seen;
    for (int step = 1; step <= 10; ++step) {
        panel->set_press_progress(static_cast<float>(step) / 10.0f);
        seen.push_back(frames_shown());
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"5", "4", "4", "3", "3", "2", "2", "1", "1", "1"}));

    // A jump past several thresholds shows only the first, and the memory
    // then holds every later frame back until pressing starts again.
    panel->reset();
    panel->start_pressing();
    panel->set_press_progress(0.9f);
    EXPECT_EQ(frames_shown(), "4");
    EXPECT_FLOAT_EQ(panel->get_progress_shown(), 0.9f);
    panel->set_press_progress(1.0f);
    EXPECT_EQ(frames_shown(), "4");

    // Showing 3 after 4 hides 4 and 5 and leaves 1 and 2 alone.
    image(1)->set_visible(true);
    panel->show_frame(4);
    panel->show_frame(3);
    EXPECT_EQ(frames_shown(), "13");
}

TEST_F(PressTest, PanelTwinsSlidesAndCounter)
{
    with_panel();
    panel->measure();
    EXPECT_FLOAT_EQ(panel->get_off_screen().x, -130);
    panel->slide_press_in(0.0f);
    EXPECT_FLOAT_EQ(image(5)->transform->pos.x, -130);
    panel->slide_press_in(1.0f);
    EXPECT_FLOAT_EQ(image(5)->transform->pos.x, 40);
    EXPECT_FLOAT_EQ(image(5)->transform->pos.y, 660);

    // Not upgraded: the twins are left as they are.
    image(14)->set_visible(true);
    panel->show_frame(3);
    EXPECT_TRUE(shown(14));
    panel->set_upgraded(false);
    EXPECT_TRUE(shown(14));

    panel->set_cooldown_seconds(7);
    EXPECT_EQ(counter(), L"7");
    panel->reset();
    EXPECT_EQ(counter(), L"");
    panel->set_cooldown_seconds(3);
    EXPECT_EQ(counter(), L"3");  // the template outlives an emptied label
    EXPECT_FLOAT_EQ(panel->get_press_centre().x, 90);
}

}  // namespace
