// Real clicks on the shipped menu windows: the pointer moved onto a button,
// the left button pressed and released, as the game's input path does it.
// A picture drawn under a button must not take the press from it (an
// enabled image reports presses over it and takes the focus the button
// needs), so every button that shows and is enabled must answer its click.
#include "menu_fixture.h"

#include "engine/SERVICE/game.h"
#include "framework/window_editbox.h"
#include "game/screens/comics_window.h"
#include "game/screens/window_players.h"

using namespace menu_test;

namespace {

struct MenuClicks : MenuFixture
{
    static KIX::KC_INPUT& input() { return world().input; }

    // Press and release the left button at a screen point, through the
    // window's own input slots; the id of the control that reported a click
    // on the release, 0 when none did (some windows answer every release
    // with null, so the window's controls are asked).
    static int click_at(KIX_GF::G_WINDOW* w, float x, float y)
    {
        // A hand comes in over a few moves: one move ends at the first
        // control that reacts (a button left behind), the next reaches on.
        for (int dx : {-3, -1, 0}) {
            input().mouse = {static_cast<int>(x) + dx, static_cast<int>(y)};
            w->on_mouse_move();
        }
        input().keys[KIX::KEY_LBUTTON] = KIX::KEY_STATE_PRESSED;
        w->on_key_down(KIX::KEY_LBUTTON);
        input().keys[KIX::KEY_LBUTTON] = KIX::KEY_STATE_RELEASED;
        w->on_key_up(KIX::KEY_LBUTTON);
        input().keys[KIX::KEY_LBUTTON] = 0;
        KIX::KC_GUI_ROOT* gui = w->get_gui();
        return gui->last_event_code() == KIX::EVT_CLICK ? gui->last_event_id() : 0;
    }

    static KIX::KS_VECTOR2 centre(KIX::KC_GUI_OBJECT* c)
    {
        const KIX::KS_TRANSFORM3 world_transform = c->transform->world();
        return {world_transform.pos.x, world_transform.pos.y};
    }

    // The exit question's yes stops the game service. Made for the first
    // time, the service clears the engine's globals, so it is made here
    // with the fixture's globals kept.
    static void make_game_service()
    {
        KIX::KC_GAME* service = nullptr;
        {
            const kix_test::SCOPED_ENGINE_GLOBALS kept;
            service = KIX::KC_GAME::fGetGame();
        }
        KIX::g_game = service;
        KIX::g_game->running = true;
    }
};

TEST_F(MenuClicks, EveryShownButtonOfEveryMenuWindowAnswersAClickOnItsCentre)
{
    make_game_service();
    progress(45);
    // The name box and the players window answer by where the pointer is,
    // not by the control that reported (their own tests show it).
    std::vector<std::string> names;
    for (const KIX_GF::G_WINDOW* w : KIX_GF::fGetWindows()->all_windows())
        if (!dynamic_cast<const KIX_GF::G_WINDOW_EDITBOX*>(w) && !dynamic_cast<const game::SG_WINDOW_PLAYERS*>(w))
            names.push_back(w->get_name());
    int tried = 0;
    for (const std::string& name : names) {
        close_everything();
        KIX_GF::G_WINDOW* w = open_fully(name);
        if (!w || w->get_state() != KIX_GF::WS_OPENED)
            continue;
        if (auto* comic = dynamic_cast<game::COMICS_WINDOW*>(w))
            comic->show_all_pages();
        std::vector<int> ids;
        live_buttons(w->get_gui()->object, ids);
        for (int id : ids) {
            close_everything();
            w = open_fully(name);
            if (auto* comic = dynamic_cast<game::COMICS_WINDOW*>(w))
                comic->show_all_pages();
            auto* button = control<KIX::KC_GUI_BUTTON5>(w, id);
            ASSERT_NE(button, nullptr) << name << " " << id;
            const KIX::KS_VECTOR2 at = centre(button);
            EXPECT_EQ(click_at(w, at.x, at.y), id) << name << ": button " << id << " at " << at.x << " " << at.y;
            ++tried;
        }
    }
    EXPECT_GT(tried, 20);
}

TEST_F(MenuClicks, AClickOnTheHiddenContinueOfAComicShowsThePageThenItsReleaseContinues)
{
    game::g_current_level = 2;
    KIX_GF::G_WINDOW* comic = open_fully("WINDOW_COMICS1");
    ASSERT_NE(comic, nullptr);
    frames(3);  // the first panels appear
    auto* page = dynamic_cast<game::COMICS_WINDOW*>(comic);
    ASSERT_FALSE(page->finished);
    ASSERT_FALSE(shown(comic, 20));
    const KIX::KS_VECTOR2 at = centre(control<KIX::KC_GUI_BUTTON5>(comic, 20));
    EXPECT_EQ(at.x, 882.0f);
    EXPECT_EQ(at.y, 702.0f);
    EXPECT_EQ(click_at(comic, at.x, at.y), 20);
    EXPECT_TRUE(page->finished);
    until_closed(comic);
    EXPECT_FALSE(open("WINDOW_COMICS1"));
}

}  // namespace
