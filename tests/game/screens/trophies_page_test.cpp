// The trophies page inside the main panel, through real presses and
// releases on the global window manager: on its first and second page every
// button answers (its own page arrows, the panel's worlds, shop and back),
// also after the hand has pressed on a trophy card and let go over the
// button. A card that could be dragged stayed where it was let go, over the
// button, and took every press meant for it: the menus froze.
#include "menu_fixture.h"

#include <functional>

#include "game/screens/main_panel.h"
#include "game/screens/menu_window.h"
#include "game/screens/window_trophies.h"

using namespace menu_test;

namespace {

constexpr int kWorldsButton = 5;
constexpr int kTrophiesButton = 6;
constexpr int kShopButton = 7;
constexpr int kBackButton = 8;

struct TrophiesPage : MenuFixture
{
    game::SG_MAIN_PANEL* panel = nullptr;
    game::SG_WINDOW_TROPHIES* trophies = nullptr;

    void SetUp() override
    {
        MenuFixture::SetUp();
        panel = game::find_window_as<game::SG_MAIN_PANEL>("WINDOW_MAIN_PANEL");
        trophies = game::find_window_as<game::SG_WINDOW_TROPHIES>("WINDOW_TROPHIES");
        ASSERT_NE(panel, nullptr);
        ASSERT_NE(trophies, nullptr);
    }

    static KIX::KS_VECTOR2 centre(const KIX_GF::G_WINDOW* w, int id)
    {
        auto* c = control<KIX::KC_GUI_OBJECT>(w, id);
        EXPECT_NE(c, nullptr) << id;
        const KIX::KS_TRANSFORM3 at = c ? c->transform->world() : KIX::KS_TRANSFORM3{};
        return {at.pos.x, at.pos.y};
    }

    // Play, then Trophies, then ">" until the page is reached, all pressed.
    void to_trophies_page(int page)
    {
        close_everything();
        open_fully("WINDOW_MAIN_PANEL");
        panel->show_page(1);
        frames(5);
        press_control(panel, kTrophiesButton);
        frames(5);
        ASSERT_EQ(trophies->get_state(), KIX_GF::WS_OPENED);
        for (int p = 1; p < page; ++p)
            press_control(trophies, game::PAGE_NEXT);
        frames(2);
        ASSERT_EQ(trophies->page, page);
    }

    // A hand presses on a card, moves with the button held and lets go at `to`.
    static void drag(KIX::KS_VECTOR2 from, KIX::KS_VECTOR2 to)
    {
        KIX::KC_INPUT& in = world().input;
        KIX_GF::gWindowManager* windows = KIX_GF::fGetWindows();
        in.mouse = {static_cast<int>(from.x), static_cast<int>(from.y)};
        windows->on_mouse_move();
        in.keys[KIX::KEY_LBUTTON] = KIX::KEY_STATE_PRESSED;
        windows->on_key_down(KIX::KEY_LBUTTON);
        in.keys[KIX::KEY_LBUTTON] = 2;  // held
        for (int step = 1; step <= 6; ++step) {
            const float f = static_cast<float>(step) / 6.0f;
            in.mouse = {static_cast<int>(from.x + (to.x - from.x) * f), static_cast<int>(from.y + (to.y - from.y) * f)};
            windows->on_mouse_move();
        }
        in.keys[KIX::KEY_LBUTTON] = KIX::KEY_STATE_RELEASED;
        windows->on_key_up(KIX::KEY_LBUTTON);
        in.keys[KIX::KEY_LBUTTON] = 0;
    }
};

TEST_F(TrophiesPage, EveryButtonAnswersOnPagesOneAndTwoAfterAPressOnACard)
{
    struct Case
    {
        int page;
        bool own;  // a button of the trophies page, else of the main panel
        int id;
        const char* answer;
        std::function<bool(TrophiesPage&)> answered;
    };
    const Case cases[] = {
        {1, true, game::PAGE_NEXT, "page 2", [](TrophiesPage& t) { return t.trophies->page == 2; }},
        {2, true, game::PAGE_NEXT, "page 3", [](TrophiesPage& t) { return t.trophies->page == 3; }},
        {2, true, game::PAGE_PREVIOUS, "page 1", [](TrophiesPage& t) { return t.trophies->page == 1; }},
        {1, false, kShopButton, "the shop", [](TrophiesPage& t) { return t.open("WINDOW_SHOP"); }},
        {2, false, kShopButton, "the shop", [](TrophiesPage& t) { return t.open("WINDOW_SHOP"); }},
        {1, false, kWorldsButton, "the worlds", [](TrophiesPage& t) { return t.open("WINDOW_WORLDS"); }},
        {2, false, kWorldsButton, "the worlds", [](TrophiesPage& t) { return t.open("WINDOW_WORLDS"); }},
        {1, false, kBackButton, "the title",
         [](TrophiesPage& t) { return !t.open("WINDOW_MAIN_PANEL") && !t.calls.empty(); }},
        {2, false, kBackButton, "the title",
         [](TrophiesPage& t) { return !t.open("WINDOW_MAIN_PANEL") && !t.calls.empty(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "page " << c.page << ", button " << c.id << " to " << c.answer);
        to_trophies_page(c.page);
        const KIX_GF::G_WINDOW* owner = c.own ? static_cast<KIX_GF::G_WINDOW*>(trophies) : panel;
        const int card = 6 * (c.page - 1) + 1;
        const KIX::KS_VECTOR2 card_at = centre(trophies, card);
        drag(card_at, centre(owner, c.id));
        frames(1);
        const KIX::KS_VECTOR2 card_now = centre(trophies, card);
        EXPECT_EQ(card_now.x, card_at.x);  // the cards stay in their places
        EXPECT_EQ(card_now.y, card_at.y);
        calls.clear();
        press_control(owner, c.id);
        frames(8);
        EXPECT_TRUE(c.answered(*this)) << "open: " << [] {
            std::string names;
            for (const KIX_GF::G_WINDOW* w : KIX_GF::fGetWindows()->open_windows())
                names += w->get_name() + " ";
            return names;
        }();
    }
}

}  // namespace
