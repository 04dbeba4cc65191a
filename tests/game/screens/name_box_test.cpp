// The name box as the players window opens it: a name that is taken is
// refused with the reason (the name is taken), not with a rule about the
// characters that the name keeps.
#include "menu_fixture.h"

#include "engine/gui/line_box.h"
#include "framework/window_editbox.h"
#include "game/screens/window_players.h"

using namespace menu_test;

namespace {

struct NameBox : MenuFixture
{};

TEST_F(NameBox, ATakenNameIsRefusedBecauseItIsTaken)
{
    KIX_GF::G_WINDOW* players = open_fully("Players");
    ASSERT_NE(players, nullptr);
    press_control(players, game::PLAYERS_NEW);
    auto* box = dynamic_cast<KIX_GF::G_WINDOW_EDITBOX*>(open_fully("Players_EditBox"));
    ASSERT_NE(box, nullptr);
    ASSERT_NE(box->line_box, nullptr);
    struct Case
    {
        const wchar_t* name;
        bool refused;
    };
    for (const Case& c : {Case{L"tester", true}, Case{L"Zed 2", false}, Case{L"tester", true}}) {
        box->line_box->set_text(c.name);
        key_through_windows('R');  // the release of a typed key judges the text
        EXPECT_EQ(shown(box, 10), c.refused) << c.name;
        EXPECT_EQ(button_state(box, 3) == KIX::BUTTON_DISABLED, c.refused) << c.name;
    }
    EXPECT_EQ(text(box, 10), L"That name is taken already");
}

}  // namespace
