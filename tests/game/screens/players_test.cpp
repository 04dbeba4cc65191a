// The players window with 0, 3 and 8 profiles: rows, delete buttons and the
// new-profile button's place; selection on opening, adding, deleting and
// choosing; and the delete question's name filled in as plain text.
#include "tests/game/screens/screens_fixture.h"

#include "engine/gui/button.h"
#include "engine/gui/list_box.h"
#include "engine/gui/wide_label.h"
#include "engine/platform/input.h"
#include "game/screens/window_confirm_ex.h"
#include "game/screens/window_players.h"

namespace {

using namespace game;
using screens_test::ScreensTest;

// Each test gets a string table holding the delete question with one %s. The apply hook records
// every choice and makes a non-null profile current, and the title hook is counted.
struct PlayersTest : ScreensTest
{
    void SetUp() override
    {
        ScreensTest::SetUp();
        start("", {{"players_delete_question", "Delete %s now?"}});
        screen_hooks().apply_player_settings = [this](gPlayer_Flumo* p) {
            chosen.push_back(p);
            if (p)
                fGetPlayers()->current = p;
        };
        screen_hooks().show_title = [this] { ++titles; };
    }
    // Profiles P1 to Pn go into the registry first and the window is built after them, so it sees
    // them all.
    void make_profiles(int n)
    {
        for (int i = 1; i <= n; ++i)
            ASSERT_NE(create_player(L"P" + std::to_wstring(i)), nullptr);
        window = shipped_window<SG_WINDOW_PLAYERS>("players.xml");
        ASSERT_NE(window, nullptr);
        ASSERT_NE(window->list, nullptr);
    }
    KIX::KC_GUI_BUTTON5* button(int id) { return find_control<KIX::KC_GUI_BUTTON5>(*window, id); }
    // The button's position in the window's own space.
    KIX::KS_VECTOR2 at(int id) { return button(id)->transform->position_xy(); }
    std::wstring selected() { return window->selected_name(); }

    KIX::KC_INPUT input;
    std::unique_ptr<SG_WINDOW_PLAYERS> window;
    std::vector<gPlayer_Flumo*> chosen;
    int titles = 0;
};

TEST_F(PlayersTest, RowsAndButtonsFollowTheNumberOfProfiles)
{
    struct Case
    {
        int profiles;
        int new_place;  // the delete button whose place the new button takes; 0: parked
    } cases[] = {{0, 11}, {3, 14}, {8, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.profiles);
        // The registry is emptied for each case so the previous case's profiles do not stay in the
        // list.
        empty_registry();
        make_profiles(c.profiles);
        window->on_open_started();
        EXPECT_EQ(window->list->get_item_count(), c.profiles);
        for (int row = 1; row <= c.profiles; ++row)
            EXPECT_EQ(window->list->get_item(row - 1), L"P" + std::to_wstring(row));
        for (int id = 11; id <= 18; ++id) {
            // Button id minus 10 is the row it serves: with 3 profiles, 11 to 13 are shown and
            // usable, and 14 to 18 are hidden and disabled.
            const bool filled = id - 10 <= c.profiles;
            EXPECT_EQ(button(id)->visible, filled) << id;
            EXPECT_EQ(button(id)->get_state(), filled ? KIX::BUTTON_NORMAL : KIX::BUTTON_DISABLED) << id;
        }
        KIX::KC_GUI_BUTTON5* fresh = button(PLAYERS_NEW);
        if (c.new_place) {
            EXPECT_EQ(at(PLAYERS_NEW).x, at(c.new_place).x);
            EXPECT_EQ(at(PLAYERS_NEW).y, at(c.new_place).y);
            EXPECT_TRUE(fresh->visible);
            EXPECT_EQ(fresh->get_state(), KIX::BUTTON_NORMAL);
        } else {
            EXPECT_EQ(at(PLAYERS_NEW).x, -500.0f);
            EXPECT_EQ(at(PLAYERS_NEW).y, -500.0f);
            EXPECT_FALSE(fresh->visible);
            EXPECT_EQ(fresh->get_state(), KIX::BUTTON_DISABLED);
        }
        // With no current profile the first row is selected; none without rows.
        EXPECT_EQ(selected(), c.profiles ? L"P1" : L"");
    }
}

TEST_F(PlayersTest, OpeningSelectsTheCurrentAndChoosingMakesTheSelectionCurrent)
{
    make_profiles(3);
    fGetPlayers()->current = fGetPlayers()->find(L"P2");
    window->on_open_started();
    // The current profile, not the first row, is selected on opening.
    EXPECT_EQ(selected(), L"P2");

    // The name check and the name callback are static and take the window as their context; P3 is
    // taken.
    EXPECT_TRUE(SG_WINDOW_PLAYERS::is_unused_player_name(window.get(), L"New"));
    EXPECT_FALSE(SG_WINDOW_PLAYERS::is_unused_player_name(window.get(), L"P3"));
    // Result 0 is a cancel: no profile is made.
    SG_WINDOW_PLAYERS::on_player_name_entered(window.get(), 0, L"Cancelled");
    EXPECT_EQ(fGetPlayers()->find(L"Cancelled"), nullptr);
    // Result 1 adds the name, saves once and selects it, but only choosing makes it current.
    SG_WINDOW_PLAYERS::on_player_name_entered(window.get(), 1, L"New");
    EXPECT_EQ(selected(), L"New");
    EXPECT_EQ(fGetPlayers()->current->get_name(), L"P2");  // not current yet
    EXPECT_EQ(saves, 1);
    // A taken name is refused with no save, so the list still has four rows.
    EXPECT_FALSE(window->add_profile(L"New"));  // taken
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(window->list->get_item_count(), 4);

    // Choose passes the selected profile to the apply hook, which makes it current here; closing
    // then shows the title once.
    window->on_click(PLAYERS_CHOOSE);
    ASSERT_EQ(chosen.size(), 1u);
    EXPECT_EQ(chosen[0]->get_name(), L"New");
    EXPECT_EQ(fGetPlayers()->current->get_name(), L"New");
    window->on_closed();
    EXPECT_EQ(titles, 1);
}

TEST_F(PlayersTest, DeletingKeepsOrMovesTheSelection)
{
    make_profiles(3);
    fGetPlayers()->current = fGetPlayers()->find(L"P3");
    window->on_open_started();
    window->select_name(L"P2");

    // Deleting another row keeps the selected name.
    window->ask_delete(0);  // no question window in this test: the row waits
    EXPECT_EQ(window->pending_row, 0);
    SG_WINDOW_PLAYERS::on_delete_confirmed(window.get(), 0);  // no
    EXPECT_EQ(window->list->get_item_count(), 3);
    EXPECT_EQ(saves, 0);
    // Deleting P1 moves P2 up a row, yet the selection stays with P2 by name, and the deletion is
    // saved.
    SG_WINDOW_PLAYERS::on_delete_confirmed(window.get(), 1);
    EXPECT_EQ(fGetPlayers()->find(L"P1"), nullptr);
    EXPECT_EQ(selected(), L"P2");
    EXPECT_EQ(saves, 1);

    // Deleting the current and selected one selects row 0, leaves none current.
    window->select_name(L"P3");
    // The list is now P2, P3, so row 1 is P3, both current and selected. After it goes nothing is
    // current and row 0 (P2) is selected. Only one delete button is shown, and the new button
    // moves up to button 12's height.
    window->pending_row = 1;
    SG_WINDOW_PLAYERS::on_delete_confirmed(window.get(), 1);
    EXPECT_EQ(fGetPlayers()->current, nullptr);
    EXPECT_EQ(selected(), L"P2");
    EXPECT_EQ(button(12)->visible, false);
    EXPECT_EQ(at(PLAYERS_NEW).y, at(12).y);

    // A row past the last one deletes nothing.
    window->pending_row = 5;
    SG_WINDOW_PLAYERS::on_delete_confirmed(window.get(), 1);
    EXPECT_EQ(window->list->get_item_count(), 1);
}

TEST_F(PlayersTest, AClickOnTheListOverADeleteButtonActsAsThatButton)
{
    make_profiles(3);
    window->on_open_started();
    // The pointer on button 13 (the window stands at its target, 0 0 here).
    const KIX::KS_VECTOR2 b = at(13);
    input.mouse.x = static_cast<int>(window->target.position_xy().x + b.x);
    input.mouse.y = static_cast<int>(window->target.position_xy().y + b.y);
    window->on_click(PLAYERS_LIST);
    EXPECT_EQ(window->pending_row, 2);
}

TEST_F(PlayersTest, TheQuestionPutsTheNameInAsTextEveryTime)
{
    // With false only the first match is replaced; with true all of them are. The inserted text is
    // not searched again, so %s%s does not multiply, and an empty pattern changes nothing.
    EXPECT_EQ(replace_text(L"a %s b %s", L"%s", L"X", false), L"a X b %s");
    EXPECT_EQ(replace_text(L"a %s b %s", L"%s", L"%s%s", true), L"a %s%s b %s%s");
    EXPECT_EQ(replace_text(L"abc", L"", L"X", true), L"abc");
    auto question = shipped_window<SG_WINDOW_CONFIRM_EX>("players_confirm_del.xml");
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(question->extra_font_name, "font_cg_14_white");
    auto* label = find_control<KIX::KC_GUI_WLABEL>(*question, 2);
    // A name holding %d and %s goes in as plain text and is not formatted again.
    question->set_name(L"100%d %s");
    EXPECT_EQ(label->get_text(), L"Delete 100%d %s now?");
    // Each set_name starts again from the question in the string table, not from the text shown.
    question->set_name(L"Bob");
    EXPECT_EQ(label->get_text(), L"Delete Bob now?");
}

}  // namespace
