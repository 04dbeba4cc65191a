// The title screen on fixture windows: which clicks count, the first
// player's name box and what a name entered there leads to, Play with and
// without the opening comic seen, and the exit question.
#include <gtest/gtest.h>

#include "engine/SERVICE/game.h"
#include "engine/gui/gui_root.h"
#include "engine/gui/wide_label.h"
#include "framework/window_confirm.h"
#include "framework/window_editbox.h"
#include "game/app/app_fixture.h"
#include "game/model/player_flumo.h"
#include "game/screens/window_title.h"

using namespace app_test;
using game::SG_WINDOW_TITLE;

namespace {

// A window of this class already known by this name is reused. Otherwise one is built from a
// minimal description, with a show time of 0.2 and the inner XML, and added to the global manager.
template <class WINDOW>
WINDOW* real_window(const std::string& name, const std::string& inner = "")
{
    KIX_GF::gWindowManager* windows = KIX_GF::fGetWindows();
    if (auto* found = dynamic_cast<WINDOW*>(windows->find(name)))
        return found;
    pugi::xml_document d;
    const std::string xml = "<window _name=\"" + name + "\" _timeShow=\"0.2\">" + inner + "</window>";
    EXPECT_TRUE(d.load_string(xml.c_str()));
    auto* window = new WINDOW(d.document_element());
    windows->add(window);
    return window;
}

struct Title : AppFixture
{
    SG_WINDOW_TITLE* title = nullptr;
    KIX_GF::G_WINDOW_EDITBOX* box = nullptr;
    KIX_GF::G_WINDOW_CONFIRM* question = nullptr;
    KIX_GF::G_WINDOW* options = nullptr;

    // After the windows, g_game is pointed at the game and marked running, so the exit test can
    // watch running turn false.
    void SetUp() override
    {
        // The real classes first, so the plain fixture windows fill in the rest.
        title =
            real_window<SG_WINDOW_TITLE>("Title", R"(<GUI><WLABEL ID="10" FONT="f" FONT_TEXTURE="t" TEXT="x"/></GUI>)");
        box = real_window<KIX_GF::G_WINDOW_EDITBOX>("Players_EditBox");
        question = real_window<KIX_GF::G_WINDOW_CONFIRM>("Confirm_Exit");
        options = real_window<G_WINDOW_SIMPLE>("Options");
        AppFixture::SetUp();
        KIX::g_game = KIX::KC_GAME::fGetGame();
        KIX::g_game->running = true;
    }

    void open_title()
    {
        KIX_GF::fGetWindows()->open("Title");
        settle();
    }

    game::gPlayer_Flumo* make_current(const std::wstring& name, int comics_seen)
    {
        game::gPlayer_Flumo* profile = game::create_player(name);
        // Setting the comics seen decides whether Play shows the first comic (0) or goes on (1).
        profile->last_comics_showed = comics_seen;
        game::fGetPlayers()->current = profile;
        return profile;
    }

    std::wstring name_label() const
    {
        // Id 10 is the label in the title's inner description. A missing label yields "(no
        // label)", so the comparison fails instead of crashing.
        auto* label = dynamic_cast<KIX::KC_GUI_WLABEL*>(title->get_gui()->find_by_id(10));
        return label ? label->text : L"(no label)";
    }
};

TEST_F(Title, ClicksCountOnlyOnASettledTitleWithNoOptionsOver)
{
    struct Case
    {
        const char* when;
        bool counts;
    };
    const Case cases[] = {
        {"settled", true},          {"title opening", false}, {"options open", false},
        {"options closing", false}, {"title closing", false},
    };
    // Each case starts from closed windows. "Title opening" skips the settle. "Options closing"
    // and "title closing" call close without settling, so the click lands mid-animation.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.when);
        KIX_GF::fGetWindows()->close_all();
        settle();
        const std::string when = c.when;
        KIX_GF::fGetWindows()->open("Title");
        if (when != "title opening")
            settle();
        if (when == "options open" || when == "options closing") {
            KIX_GF::fGetWindows()->open("Options");
            settle();
        }
        if (when == "options closing")
            KIX_GF::fGetWindows()->close("Options");
        if (when == "title closing")
            title->close();
        // With no current profile, a Play click that counts opens the name box, and that is the
        // witness checked below.
        title->on_click(1);  // Play without a profile asks for a name
        EXPECT_EQ(is_open("Players_EditBox"), c.counts);
    }
}

TEST_F(Title, WithoutAProfileTheNameBoxAsksAndCancelLeavesTheTitle)
{
    open_title();
    EXPECT_EQ(name_label(), L"");
    // Without a profile the box opens, with the new-player handler as its result, the name check
    // as its validator, and the title as the context passed back.
    title->request_first_player(title);
    ASSERT_TRUE(is_open("Players_EditBox"));
    EXPECT_EQ(box->result, &game::on_new_player_entered);
    EXPECT_EQ(box->validator, &game::is_new_player_name);
    EXPECT_EQ(box->result_context, title);

    // Result code 0 is treated as cancel: no profile is made, and the title stays.
    game::on_new_player_entered(title, 0, L"Ann");
    EXPECT_EQ(game::fGetPlayers()->current, nullptr);
    EXPECT_TRUE(is_open("Title"));
    KIX_GF::fGetWindows()->close("Players_EditBox");
    settle();
    title->on_click(1);
    EXPECT_TRUE(is_open("Players_EditBox")) << "the next Play asks again";
}

TEST_F(Title, WithAProfileNoNameIsAskedAndTheLabelShowsIt)
{
    make_current(L"Bea", 1);
    open_title();
    title->request_first_player(title);
    EXPECT_FALSE(is_open("Players_EditBox"));
    EXPECT_EQ(name_label(), L"Bea");
}

// The check compares names exactly, so "ann" and "Ann " count as new.
TEST_F(Title, TheNameCheckIsExactAndCaseSensitive)
{
    game::create_player(L"Ann");
    EXPECT_FALSE(game::is_new_player_name(title, L"Ann"));
    EXPECT_TRUE(game::is_new_player_name(title, L"ann"));
    EXPECT_TRUE(game::is_new_player_name(title, L"Ann "));
}

TEST_F(Title, ANewNameBecomesTheSavedCurrentProfileAndSeesTheFirstComic)
{
    open_title();
    title->request_first_player(title);
    // Result code 1 with an unused name creates the profile and makes it current. It shows comic 1
    // and records that it has been seen, starts closing the title, and writes current="Cid" into
    // players.xml.
    game::on_new_player_entered(title, 1, L"Cid");
    game::gPlayer_Flumo* current = game::fGetPlayers()->current;
    ASSERT_NE(current, nullptr);
    EXPECT_EQ(current->get_name(), L"Cid");
    EXPECT_EQ(current->last_comics_showed, 1);
    EXPECT_TRUE(is_open("WINDOW_COMICS1"));
    EXPECT_EQ(scene_log(), (Log{"comic_from_title"}));
    EXPECT_EQ(title->get_state(), KIX_GF::WS_CLOSING);
    const std::string saved = kix_test::read_text_file(user.path + "/Kestrix/Flumorama/players.xml");
    EXPECT_NE(saved.find("current=\"Cid\""), std::string::npos) << saved;
}

TEST_F(Title, ATakenNameChangesNothing)
{
    game::create_player(L"Dan");
    open_title();
    // The name is already taken, so nothing changes: there is still one profile, no current one,
    // no comic, and the title stays opened.
    game::on_new_player_entered(title, 1, L"Dan");
    EXPECT_EQ(game::fGetPlayers()->current, nullptr);
    EXPECT_EQ(game::fGetPlayers()->profiles.size(), 1u);
    EXPECT_FALSE(is_open("WINDOW_COMICS1"));
    EXPECT_EQ(title->get_state(), KIX_GF::WS_OPENED);
}

TEST_F(Title, PlayShowsTheFirstComicOnceThenTheWorldsPage)
{
    game::gPlayer_Flumo* profile = make_current(L"Eve", 0);
    open_title();
    // With no comic seen, Play opens comic 1 instead of the main panel and marks it seen. The next
    // Play opens the main panel at page 1.
    title->on_click(1);
    EXPECT_TRUE(is_open("WINDOW_COMICS1"));
    EXPECT_FALSE(is_open("WINDOW_MAIN_PANEL"));
    EXPECT_EQ(profile->last_comics_showed, 1);
    EXPECT_EQ(title->get_state(), KIX_GF::WS_CLOSING);

    KIX_GF::fGetWindows()->close_all();
    settle();
    scene_log().clear();
    open_title();
    title->on_click(1);
    EXPECT_TRUE(is_open("WINDOW_MAIN_PANEL"));
    EXPECT_EQ(scene_log(), (Log{"page1"}));
}

TEST_F(Title, PlayersClosesTitleAndLogoAndOptionsOpensAbove)
{
    make_current(L"Fay", 1);
    open_title();
    KIX_GF::fGetWindows()->open("Logo");
    settle();
    // Button 2 opens Options above a title that stays opened. Button 3 closes both the title and
    // the logo and opens Players.
    title->on_click(2);
    EXPECT_TRUE(is_open("Options"));
    EXPECT_EQ(title->get_state(), KIX_GF::WS_OPENED);
    KIX_GF::fGetWindows()->close("Options");
    settle();
    title->on_click(3);
    settle();
    EXPECT_FALSE(is_open("Title"));
    EXPECT_FALSE(is_open("Logo"));
    EXPECT_TRUE(is_open("Players"));
}

TEST_F(Title, TheExitQuestionStopsTheGameOnlyOnYes)
{
    open_title();
    // Button 5 asks the exit question. Answer 4 leaves the game running and the title opened, and
    // only answer 3 stops the game.
    title->on_click(5);
    ASSERT_TRUE(is_open("Confirm_Exit"));
    EXPECT_EQ(question->answer, &game::on_exit_confirmed);
    question->on_click(4);  // no
    EXPECT_TRUE(KIX::g_game->running);
    EXPECT_EQ(title->get_state(), KIX_GF::WS_OPENED);
    settle();
    title->on_click(5);
    question->on_click(3);  // yes
    EXPECT_FALSE(KIX::g_game->running);
}

}  // namespace
