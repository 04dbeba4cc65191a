// The greeting strip, made from its shipped description: the greeting with
// and without a player (a name is put in as plain text) and nothing else
// drawn, the hover zone of the "change player" text, the click it reports
// on a left release there, and the colour going back when a window above
// takes the input.
#include "menu_fixture.h"

#include <cstring>
#include <set>
#include <vector>

#include "engine/core/vertex.h"
#include "framework/font_manager.h"
#include "game/screens/window_title_top.h"

using namespace menu_test;
using game::SG_WINDOW_TITLE_TOP;

namespace {

struct TitleTop : MenuFixture
{
    SG_WINDOW_TITLE_TOP* strip = nullptr;
    void SetUp() override
    {
        MenuFixture::SetUp();
        // The game fills the font library at start; the strip takes its
        // fonts from there when its pictures load. The library is the
        // process's: TearDown empties it again for the tests that follow.
        ASSERT_TRUE(KIX_GF::fGetFonts()->load("xml fonts.xml"));
        strip = made_once();
        ASSERT_NE(strip, nullptr);
        strip->unload_resources();  // loaded anew below, with the fonts there
        strip = dynamic_cast<SG_WINDOW_TITLE_TOP*>(open_fully("Title_Top"));
        ASSERT_NE(strip, nullptr);
    }
    // The game's window list does not name the strip: it is made here from
    // its description, once, and handed to the global manager.
    static SG_WINDOW_TITLE_TOP* made_once()
    {
        if (auto* known = dynamic_cast<SG_WINDOW_TITLE_TOP*>(KIX_GF::fGetWindows()->find("Title_Top")))
            return known;
        pugi::xml_document* description = KIX::g_repository->get_xml("xml/Windows title_top.xml");
        if (!description)
            return nullptr;
        auto* made = new SG_WINDOW_TITLE_TOP(description->document_element());
        KIX::g_repository->release_xml(description);
        KIX_GF::fGetWindows()->add(made);
        return made;
    }
    void TearDown() override
    {
        // The glyph textures go back to the world's repository while it is
        // current; the strip loads anew in the next SetUp.
        KIX_GF::fGetFonts()->clear();
        MenuFixture::TearDown();
    }
    // What one draw of the strip hands the device.
    std::vector<KIX::KS_RECORDED_DRAW> draws_of_strip()
    {
        auto& renderer = world().renderer;
        auto* device = static_cast<KIX::KC_RECORDING_GPU_DEVICE*>(renderer.get_device());
        renderer.begin_frame();
        device->clear_record();
        strip->draw();
        renderer.flush();
        std::vector<KIX::KS_RECORDED_DRAW> draws = device->draws;
        renderer.end_frame();
        return draws;
    }
    void pointer_at(int x, int y)
    {
        world().input.mouse = {x, y};
        strip->on_mouse_move();
    }
};

TEST_F(TitleTop, GreetsThePlayerByNameAndAStrangerWithout)
{
    ASSERT_NE(strip->font_big, nullptr);
    ASSERT_NE(strip->font_med, nullptr);
    EXPECT_EQ(strip->greeting(), L"Welcome, tester!");
    game::gPlayer_Flumo* odd = game::create_player(L"50%s %n");
    ASSERT_NE(odd, nullptr);
    game::fGetPlayers()->current = odd;
    strip->on_refresh();
    EXPECT_EQ(strip->greeting(), L"Welcome, 50%s %n!");
    game::fGetPlayers()->remove(L"50%s %n");
    game::fGetPlayers()->current = nullptr;
    strip->on_refresh();
    EXPECT_EQ(strip->greeting(), L"Welcome!");
    strip->draw();  // draws with or without a name
}

// The strip draws itself and the greeting, nothing more: the "change
// player" text only measures the hover zone.
TEST_F(TitleTop, DrawsTheGreetingAndNoOtherText)
{
    auto vertices_drawn = [&] {
        size_t count = 0;
        for (const KIX::KS_RECORDED_DRAW& d : draws_of_strip())
            count += d.vertices.size() / sizeof(KIX::KS_VERTEX);
        return count;
    };
    ASSERT_FALSE(strip->change_player.empty());
    vertices_drawn();  // whatever earlier tests left in the batch goes first
    const size_t whole = vertices_drawn();
    KIX::KC_FONT* big = strip->font_big;
    KIX::KC_FONT* med = strip->font_med;
    strip->font_med = nullptr;
    const size_t without_medium = vertices_drawn();
    strip->font_big = nullptr;
    const size_t without_fonts = vertices_drawn();
    strip->font_big = big;
    strip->font_med = med;
    EXPECT_EQ(whole, without_medium) << "only the greeting is drawn in a font";
    EXPECT_GT(whole, without_fonts) << "the greeting is drawn";
}

TEST_F(TitleTop, TheChangeLineLightsUpUnderThePointerAndReportsAClick)
{
    int left = 0, top = 0, right = 0, bottom = 0;
    strip->hover_zone(left, top, right, bottom);
    ASSERT_GT(right - left, 40);
    ASSERT_GT(bottom - top, 6);
    EXPECT_EQ((left + right) / 2, 512);  // under the card's middle
    struct Case
    {
        int x, y;
        bool lit;
    };
    for (const Case c : {Case{(left + right) / 2, (top + bottom) / 2, true},
                         {left, (top + bottom) / 2, false},  // the edges are outside
                         {left + 1, top + 1, true},
                         {right, bottom - 1, false},
                         {(left + right) / 2, bottom, false},
                         {(left + right) / 2, top - 20, false}}) {
        pointer_at(c.x, c.y);
        EXPECT_EQ(strip->current_color == strip->highlight_color, c.lit) << c.x << " " << c.y;
    }
    pointer_at((left + right) / 2, (top + bottom) / 2);
    world().input.keys[KIX::KEY_RBUTTON] = KIX::KEY_STATE_RELEASED;
    KIX::KS_GUI_EVENT* right_release = strip->on_key_up(KIX::KEY_RBUTTON);
    EXPECT_TRUE(right_release == nullptr || right_release->id != 2);
    world().input.keys[KIX::KEY_RBUTTON] = 0;
    world().input.keys[KIX::KEY_LBUTTON] = KIX::KEY_STATE_RELEASED;
    KIX::KS_GUI_EVENT* release = strip->on_key_up(KIX::KEY_LBUTTON);
    world().input.keys[KIX::KEY_LBUTTON] = 0;
    ASSERT_NE(release, nullptr);
    EXPECT_EQ(release->id, SG_WINDOW_TITLE_TOP::CHANGE_PLAYER_CLICK);
    EXPECT_EQ(release->code, KIX::EVT_CLICK);

    strip->disable_input();  // a modal window opened above it
    EXPECT_EQ(strip->current_color, strip->text_color);
    strip->enable_input();
}

// The layout check: off unless switched on; on, the hover zone's four
// edges in one-pixel lines of opaque red, corner to corner.
TEST_F(TitleTop, TheHoverZoneOutlineIsDrawnOnlyWhenSwitchedOn)
{
    auto line_ends = [&] {
        std::vector<KIX::KS_VERTEX> ends;
        for (const KIX::KS_RECORDED_DRAW& d : draws_of_strip()) {
            if (d.primitive != KIX::GPU_PRIMITIVE::LINE_LIST)
                continue;
            std::vector<KIX::KS_VERTEX> v(d.vertices.size() / sizeof(KIX::KS_VERTEX));
            std::memcpy(v.data(), d.vertices.data(), v.size() * sizeof(KIX::KS_VERTEX));
            ends.insert(ends.end(), v.begin(), v.end());
        }
        return ends;
    };
    EXPECT_FALSE(strip->outline_hover_zone);
    EXPECT_TRUE(line_ends().empty());

    strip->outline_hover_zone = true;
    const std::vector<KIX::KS_VERTEX> ends = line_ends();
    strip->outline_hover_zone = false;
    int left = 0, top = 0, right = 0, bottom = 0;
    strip->hover_zone(left, top, right, bottom);
    ASSERT_EQ(ends.size(), 8u) << "four lines";
    std::multiset<std::pair<int, int>> corners;
    for (const KIX::KS_VERTEX& v : ends) {
        EXPECT_EQ(v.color.value, 0xFFFF0000u);
        corners.insert({static_cast<int>(v.position.x), static_cast<int>(v.position.y)});
    }
    const std::multiset<std::pair<int, int>> expected = {{left, top},    {left, top},     {right, top},
                                                         {right, top},   {right, bottom}, {right, bottom},
                                                         {left, bottom}, {left, bottom}};
    EXPECT_EQ(corners, expected);
}

}  // namespace
