// The rising popups: rise and fade by the frame step, removal at the end of
// their time (at once when the data gives none), number offsets by length,
// key reuse, and the font left as it was found.
#include "game/view/fade_effects_manager.h"

#include "tests/game/play/play_fixture.h"

#include "engine/PRIMITIVES/FONT/font.h"
#include "engine/PRIMITIVES/mesh.h"

#include <pugixml.hpp>

namespace {

using namespace game;

using PopupsTest = play_test::PlayFixture;

TEST_F(PopupsTest, RisesAndFadesThenGoesOnTheStepThatEndsItsTime)
{
    gFade_Effects_Manager m;
    m.spawn(FADE_COMPLETION_ICON, 300, 400, 0);
    const gFade_Effect& popup = *m.effects().at(1);
    // The fixture's config gives a 50-pixel rise over 1.0 second. After four steps of 0.125, half
    // the time has run: y goes from 400 to 375, x stays, and alpha is half of 255, truncated to
    // 127.
    KIX::g_frame_time = 0.125f;
    for (int i = 0; i < 4; ++i)
        m.update(0);
    EXPECT_FLOAT_EQ(popup.x, 300);
    EXPECT_FLOAT_EQ(popup.y, 375);
    EXPECT_EQ(popup.color.alpha(), 127);
    for (int i = 0; i < 3; ++i)
        m.update(0);
    // At 0.875 of the 1.0 second the popup is still there.
    EXPECT_EQ(m.effects().size(), 1u);
    m.update(0);  // elapsed reaches 1.0
    EXPECT_TRUE(m.effects().empty());
}

TEST_F(PopupsTest, NumbersArePrintedRightOfXByTheirLength)
{
    // One digit gives 10, two give 15, three 25 and four 35. Five digits fall back to 10, -5 gets
    // the same offset as 42, and 0 the same as 7.
    const std::pair<int, int> cases[] = {{7, 10}, {42, 15}, {420, 25}, {4200, 35}, {42000, 10}, {-5, 15}, {0, 10}};
    for (const auto& [value, offset] : cases)
        EXPECT_EQ(gFade_Effect::number_offset(value), offset) << value;
}

TEST_F(PopupsTest, KeysOfEndedPopupsAreTakenAgainAndScrollsLeaveThemInPlace)
{
    gFade_Effects_Manager m;
    // The two popups take keys 1 and 2, and the icon holds one use of its texture.
    m.spawn(FADE_NUMBER, 10, 10, 5);
    m.spawn(FADE_DESTRUCTION_ICON, 20, 20, 0);
    EXPECT_EQ(uses("graphics/main/interface destruction_icon.png"), 1);
    m.move_all(50, 50);
    // move_all leaves the icon's x at 20.
    EXPECT_FLOAT_EQ(m.effects().at(2)->x, 20);
    // Two steps of 0.6 pass the 1.0 second total, so both popups go and the icon's texture use is
    // given back.
    KIX::g_frame_time = 0.6f;
    m.update(0);
    m.update(0);
    EXPECT_TRUE(m.effects().empty());
    EXPECT_EQ(uses("graphics/main/interface destruction_icon.png"), 0);
    m.spawn(FADE_NUMBER, 0, 0, 1);
    // With every popup gone, the next one takes key 1 again.
    EXPECT_EQ(m.effects().begin()->first, 1);
}

TEST_F(PopupsTest, FontKeepsItsColourAndAlignmentAndTheNumberIsCentredRightOfX)
{
    pugi::xml_document d;
    std::string glyphs;
    // Every digit and the minus sign get a 10-pixel glyph with a 10-pixel advance, so a number's
    // width follows its length.
    for (char c : std::string("0123456789-"))
        glyphs += "<char id='" + std::to_string(int(c)) +
                  "' x='0' y='0' width='10' height='12' xoffset='0' yoffset='0' xadvance='10'/>";
    d.load_string(("<font><common lineHeight='12' base='10' scaleW='64' scaleH='32' pages='1'/><chars>" + glyphs +
                   "</chars></font>")
                      .c_str());
    put("font.png", gui_test::white_png(64, 32));
    KIX::KC_FONT font(d.child("font"), repo->get_texture("graphics/main game_elements_atlas.png"), 600);
    // This colour and alignment are set before drawing so the checks after draw can see that the
    // popup restores them.
    font.set_color(0xFF102030u);
    font.alignment = KIX::ANCHOR_TOP_LEFT;

    gFade_Effect popup;
    popup.build(FADE_NUMBER, 300, 200, 42);
    popup.font = &font;
    drawn_vertices();
    popup.draw();
    const auto v = drawn_vertices();
    // "42" draws two glyphs of four vertices each.
    ASSERT_EQ(v.size(), 8u);  // two glyphs
    const float left = v[0].position.x, right = v[5].position.x;
    // The midpoint of the first glyph's left edge and the second glyph's right edge lies at 300
    // plus number_offset(42), which is 15.
    EXPECT_NEAR((left + right) / 2, 315, 1.0) << "centred 15 pixels right of x";
    EXPECT_EQ(v[0].color.value >> 24, 255u);
    EXPECT_EQ(font.alignment, static_cast<unsigned>(KIX::ANCHOR_TOP_LEFT));
    EXPECT_EQ(font.sprite->get_vertex_color(0), 0xFF102030u);
}

// An empty config gives the popups no time and no rise distance.
struct PopupsWithoutTimesTest : play_test::PlayFixture
{
    std::string config_xml() override { return "<config/>"; }
};

TEST_F(PopupsWithoutTimesTest, NoTimeRemovesAtTheFirstStepAndNoDistanceFadesInPlace)
{
    gFade_Effects_Manager m;
    m.spawn(FADE_COMPLETION_ICON, 300, 400, 0);
    KIX::g_frame_time = 0.0f;
    // With no total time, the first update removes the popup even though the frame step is zero.
    m.update(0);
    EXPECT_TRUE(m.effects().empty()) << "a popup of no time is gone at once";

    gFade_Effect still;
    still.build(FADE_DESTRUCTION_ICON, 300, 400, 0);
    still.totalTime = 1.0f;  // time given, distance missing
    KIX::g_frame_time = 0.5f;
    // At 0.5 of 1.0 second the step still keeps the popup, and without a distance y stays at 400.
    EXPECT_FALSE(still.step());
    EXPECT_FLOAT_EQ(still.y, 400);
}

}  // namespace
