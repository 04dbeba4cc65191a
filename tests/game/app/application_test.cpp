// The application object with a logging level scene and plain windows: the
// order in which it serves scene and windows, the game clock, starting,
// restarting and leaving levels, the title, and the developer keys.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

#include "app_fixture.h"
#include "engine/gui/gui_root.h"
#include "engine/gui/wide_label.h"
#include "framework/sound_manager.h"
#include "game/app/application.h"
#include "game/app/game_hooks.h"
#include "game/app/startup_files.h"
#include "game/model/player_flumo.h"
#include "game/model/unlock_switch.h"
#include "game/screens/save_notice.h"
#include "game/screens/window_confirm_ex.h"

using namespace app_test;
using game::gApplication;

namespace {

struct Application : AppFixture
{
    // A fresh application object for each test, apart from the global one that fGetApplication
    // returns and the hooks test uses.
    gApplication app;
    // The one log that the fake level scene and the fake hooks write to, cleared in SetUp.
    Log& log = scene_log();

    bool logged(const std::string& what) const { return std::find(log.begin(), log.end(), what) != log.end(); }
};

TEST_F(Application, TheClockDropsTheFractionOfEveryFrame)
{
    game::g_game_time_ms = 0;
    KIX::g_frame_time = 0.0166f;
    // At 0.0166 s a frame lasts 16.6 ms. Each frame adds only the whole 16, so three frames make
    // 48, not 49.8.
    for (int i = 0; i < 3; ++i)
        app.update();
    EXPECT_EQ(game::g_game_time_ms, 48);
}

TEST_F(Application, StartingTwiceKeepsOneSceneAndRestartsIt)
{
    ASSERT_TRUE(app.start_level());
    CScene* first = app.get_scene();
    // The first start makes the scene and calls init, then load_resources.
    EXPECT_EQ(log, (Log{"init", "load"}));
    log.clear();
    // A second start reuses the same scene: its resources are released, it restarts and it loads
    // again.
    app.next_level();
    EXPECT_EQ(app.get_scene(), first);
    EXPECT_EQ(log, (Log{"release", "restart", "load"}));
}

TEST_F(Application, WithoutASceneRestartAndLeavingDoNothing)
{
    // With no scene, none of these reaches a hook or opens a window. With a scene,
    // leave_level(false) opens the title windows, as the next test shows.
    app.restart_level();
    app.leave_level(false);
    app.leave_to_level_select();
    app.pause_level();
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(open_names().empty());
    EXPECT_EQ(app.get_scene(), nullptr);
}

TEST_F(Application, WithoutALevelSceneModuleNothingStarts)
{
    // Clearing the fake make hook leaves start_level nothing to build a scene from.
    game::level_scene_hooks().make = nullptr;
    EXPECT_FALSE(app.start_level());
    EXPECT_EQ(app.get_scene(), nullptr);
}

TEST_F(Application, EventsReachTheSceneFirstAndTheWindowsToo)
{
    app.start_level();
    log.clear();
    app.update();
    app.draw();
    app.on_mouse_move();
    app.on_key_down(65);
    app.on_key_up(65);
    // The key code reaches the scene's key handlers unchanged.
    EXPECT_EQ(log, (Log{"update", "draw", "move", "down65", "up65"}));
}

TEST_F(Application, LeavingALevelOpensWhereItLeads)
{
    struct Case
    {
        const char* how;
        std::vector<std::string> opened;
        const char* logged;
    };
    // Each case gives a way out of the level, the windows it must leave open, and a hook entry it
    // must log (null means none).
    const Case cases[] = {
        {"title", {"Back", "Title", "Logo"}, nullptr},
        {"comics", {"Back", "WINDOW_COMICS4"}, nullptr},
        {"select", {"Back", "WINDOW_MAIN_PANEL"}, "page2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        // Each case starts with no window open, so the count below holds only what this way out
        // opened.
        KIX_GF::fGetWindows()->close_all();
        settle();
        app.start_level();
        log.clear();
        if (std::string(c.how) == "title")
            app.leave_level(false);
        else if (std::string(c.how) == "comics")
            app.leave_level(true);
        else
            app.leave_to_level_select();
        EXPECT_EQ(app.get_scene(), nullptr);
        // close_hud is the first entry, and the scene is then deleted.
        EXPECT_EQ(log.front(), "close_hud");
        EXPECT_TRUE(logged("deleted"));
        for (const std::string& name : c.opened) {
            EXPECT_TRUE(is_open(name)) << name;
        }
        EXPECT_EQ(open_names().size(), c.opened.size());
        if (c.logged) {
            // page2 comes from the fake main_panel_show_page hook, called with page 2.
            EXPECT_TRUE(logged(c.logged));
        }
    }
}

// A window that starts the level once its close has ended, as the finish
// panel's next level and the levels page's choice do.
class StartingWindow : public G_WINDOW_SIMPLE
{
public:
    StartingWindow(pugi::xml_node d, gApplication* app_) : G_WINDOW_SIMPLE(d), app(app_) {}
    // The level starts from this window's own close hook, during the update that ends its close.
    void on_closed() override { app->start_level(); }
    gApplication* app;
};

// Notes which of the two menus still hold their pictures while it loads.
class WatchingScene : public LoggingScene
{
public:
    using LoggingScene::LoggingScene;
    // Runs when the level loads and notes which of the two menus are still loaded at that moment.
    // Both must be in the manager by then.
    void load_resources() override
    {
        std::string held = "load";
        for (const char* name : {"Chooser", "Backdrop"})
            if (KIX_GF::fGetWindows()->find(name)->is_loaded())
                held += std::string(" ") + name;
        note(held);
    }
};

TEST_F(Application, AMenuWhoseCloseEndedGoesBeforeTheLevelLoadsWhileOneStillFadingKeepsItsPictures)
{
    const auto description = [](const char* name, const char* seconds) {
        // Both menus fade in and out; only their fade times differ.
        return std::string("<window _name=\"") + name + "\" _timeShow=\"" + seconds +
               "\" _typeOpen=\"SH_FADE\" _typeClose=\"SH_FADE\"/>";
    };
    pugi::xml_document chooser_xml, backdrop_xml;
    // Chooser fades in 0.2 s and Backdrop in 1 s, so the backdrop is still fading when the level
    // starts.
    ASSERT_TRUE(chooser_xml.load_string(description("Chooser", "0.2").c_str()));
    ASSERT_TRUE(backdrop_xml.load_string(description("Backdrop", "1").c_str()));
    KIX_GF::gWindowManager* windows = KIX_GF::fGetWindows();
    windows->add(new StartingWindow(chooser_xml.document_element(), &app));
    windows->add(new G_WINDOW_SIMPLE(backdrop_xml.document_element()));
    // The scene made by start_level is the watching kind.
    game::level_scene_hooks().make = []() -> CScene* { return new WatchingScene(&scene_log()); };
    windows->open("Backdrop");
    windows->open("Chooser");
    // settle runs past its default five frames until the 1 s backdrop has finished opening.
    settle();
    windows->close("Chooser");
    // Two frames cover the 0.2 s chooser close. The loop stops as soon as the scene exists.
    for (int i = 0; i < 10 && !app.get_scene(); ++i)
        app.update();
    ASSERT_NE(app.get_scene(), nullptr) << "the chooser never started the level";
    // Exactly one load happens, with only Backdrop held. The chooser, whose close had ended, had
    // already let go of its pictures.
    EXPECT_EQ(std::count(log.begin(), log.end(), "load Backdrop"), 1) << ::testing::PrintToString(log);
    EXPECT_TRUE(is_open("Backdrop")) << "the backdrop no longer fades over the level";
    // Starting the level also set the backdrop closing, and its 1 s fade ends within these
    // updates.
    for (int i = 0; i < 20 && is_open("Backdrop"); ++i)
        app.update();
    EXPECT_FALSE(is_open("Backdrop"));
    EXPECT_FALSE(windows->find("Backdrop")->is_loaded()) << "the backdrop kept its pictures once it had left";
}

// A level the scene refuses, on a first start or on a start over a running
// level (the next level, a restart), is never run: the scene goes, and the
// levels page opens under the message window.
TEST_F(Application, ARefusedLevelIsLeftForTheLevelsPageWithItsMessage)
{
    // The message window must be in the manager for the refused level to open it.
    fixture_window(game::LEVEL_REFUSED_WINDOW);
    struct Case
    {
        const char* how;
        const char* asked;  // what the scene was asked
    };
    for (const Case& c : {Case{"first start", "init"}, Case{"next level", "restart"}}) {
        SCOPED_TRACE(c.how);
        KIX_GF::fGetWindows()->close_all();
        settle();
        // Refusal stays off while the second case's running level starts, so only the start after
        // it is refused.
        fake_scene_refuses() = false;
        if (std::string(c.asked) == "restart") {
            ASSERT_TRUE(app.start_level());
        }
        log.clear();
        fake_scene_refuses() = true;
        if (std::string(c.asked) == "restart") {
            app.next_level();
        } else {
            // A refused first start reports failure.
            EXPECT_FALSE(app.start_level());
        }
        EXPECT_EQ(app.get_scene(), nullptr);
        EXPECT_TRUE(logged(c.asked));
        EXPECT_FALSE(logged("load")) << "a refused level's windows were loaded";
        EXPECT_TRUE(logged("close_hud"));
        EXPECT_TRUE(logged("deleted"));
        EXPECT_TRUE(logged("page2"));
        for (const char* name : {"Back", "WINDOW_MAIN_PANEL", game::LEVEL_REFUSED_WINDOW})
            EXPECT_TRUE(is_open(name)) << name;
        // Exactly Back, the main panel and the message window are open.
        EXPECT_EQ(open_names().size(), 3u);
    }
}

TEST_F(Application, PauseAndResumeReachOnlyALevelScene)
{
    app.start_level();
    log.clear();
    app.pause_level();
    app.resume_level();
    EXPECT_EQ(log, (Log{"pause", "resume"}));
    log.clear();
    // A kind other than SCENE_KIND_LEVEL makes level_scene return null, so pause reaches no hook.
    app.get_scene()->kind = 0;  // some other scene
    app.pause_level();
    EXPECT_EQ(app.level_scene(), nullptr);
    EXPECT_TRUE(log.empty());
}

TEST_F(Application, TitleOpensBackTitleAndLogo)
{
    app.show_title();
    EXPECT_EQ(open_names().size(), 3u);
    for (const char* name : {"Back", "Title", "Logo"}) {
        EXPECT_TRUE(is_open(name)) << name;
    }
}

TEST_F(Application, TheHooksWaitForTheStartAndFocusLossPausesARunningLevelOnce)
{
    // The hooks work on the global application, not on the fixture's app.
    gApplication* global = game::fGetApplication();
    global->scene = new LoggingScene(&log);
    game::g_game_ready = false;
    // The key code travels in the hook's void pointer.
    game::game_on_key_down(nullptr, reinterpret_cast<void*>(65));
    EXPECT_TRUE(log.empty()) << "nothing before the init hook has finished";
    game::g_game_ready = true;
    game::game_on_key_down(nullptr, reinterpret_cast<void*>(65));
    EXPECT_EQ(log, (Log{"down65"}));

    log.clear();
    // The first focus loss mutes the sound library. The scene is not paused yet, so it also logs
    // pause_window.
    game::game_on_focus_lost(nullptr, nullptr);
    EXPECT_TRUE(KIX_GF::fGetSounds()->muted());
    global->scene->paused = true;  // what the pause window does
    // Once the scene is paused, a second focus loss asks for no second pause window.
    game::game_on_focus_lost(nullptr, nullptr);
    EXPECT_EQ(log, (Log{"pause_window"}));
    game::game_on_focus_gained(nullptr, nullptr);
    EXPECT_FALSE(KIX_GF::fGetSounds()->muted());

    global->scene->destroy();
    global->scene = nullptr;
    log.clear();
    game::game_on_focus_lost(nullptr, nullptr);
    EXPECT_TRUE(log.empty()) << "the title has no pause window";
    // Left false, as at the start of the test, for the tests that follow.
    game::g_game_ready = false;
}

struct DeveloperKeys : Application
{
    game::gPlayer_Flumo* profile = nullptr;
    void SetUp() override
    {
        Application::SetUp();
        // A fresh profile with no money, and the unlock switch turned off.
        profile = game::create_player(L"Dev");
        game::fGetPlayers()->current = profile;
        game::set_unlock_all_levels(false);
    }
};

TEST_F(DeveloperKeys, DoNothingWithoutTheMarkerFile)
{
    // Without developer_mode, neither key changes the money or the unlock switch.
    app.developer_mode = false;
    app.on_key_down(77);
    app.on_key_down(79);
    EXPECT_EQ(profile->money, 0);
    EXPECT_FALSE(game::unlock_all_levels());
}

TEST_F(DeveloperKeys, MoneyComesUnlessTheNameBoxIsOpenAndReachesTheOpenCounters)
{
    app.developer_mode = true;
    KIX_GF::fGetWindows()->open("WINDOW_SHOP");
    const int shop_before = refreshes_of("WINDOW_SHOP");
    // Each press adds 5000 and refreshes the open shop once.
    app.on_key_down(77);
    EXPECT_EQ(profile->money, 5000);
    EXPECT_EQ(refreshes_of("WINDOW_SHOP"), shop_before + 1);

    app.start_level();
    log.clear();
    app.on_key_down(77);
    EXPECT_EQ(profile->money, 10000) << "the key works inside a level too";
    // Inside a level, the HUD counters are refreshed through the scene hook.
    EXPECT_TRUE(logged("hud_counters"));

    KIX_GF::fGetWindows()->open("Players_EditBox");
    // With the name entry box open the key adds nothing, so the money stays at 10000.
    app.on_key_down(77);
    EXPECT_EQ(profile->money, 10000);
}

TEST_F(DeveloperKeys, UnlockTogglesOutsideALevelAndRefreshesTheWorldsOnly)
{
    app.developer_mode = true;
    KIX_GF::fGetWindows()->open("WINDOW_WORLDS");
    KIX_GF::fGetWindows()->open("WINDOW_LEVELS");
    const int worlds = refreshes_of("WINDOW_WORLDS"), levels = refreshes_of("WINDOW_LEVELS");
    // The unlock switch turns on. The worlds page is refreshed and the levels page is not.
    app.on_key_down(79);
    EXPECT_TRUE(game::unlock_all_levels());
    EXPECT_EQ(refreshes_of("WINDOW_WORLDS"), worlds + 1);
    EXPECT_EQ(refreshes_of("WINDOW_LEVELS"), levels);

    app.start_level();
    // Inside a level, the key leaves the switch as it was.
    app.on_key_down(79);
    EXPECT_TRUE(game::unlock_all_levels()) << "a level keeps the switch as it is";
}

TEST_F(Application, SavingWritesThePlayersIntoTheSaveFolder)
{
    game::fGetPlayers()->current = game::create_player(L"Ann");
    ASSERT_TRUE(app.save_players());
    // The file lands under XDG_DATA_HOME, which SetUp points at the temporary folder, then in the
    // company and product folders.
    const std::string saved = kix_test::read_text_file(user.path + "/Kestrix/Flumorama/players.xml");
    EXPECT_NE(saved.find("current=\"Ann\""), std::string::npos) << saved;
}

}  // namespace

namespace {

// The notice window as the game makes it (a named question with one button),
// added to the global manager once.
game::SG_WINDOW_CONFIRM_EX* save_notice_window()
{
    KIX_GF::gWindowManager* windows = KIX_GF::fGetWindows();
    // Returns the window already in the manager, if there is one, instead of adding a second.
    if (auto* found = dynamic_cast<game::SG_WINDOW_CONFIRM_EX*>(windows->find(game::SAVE_NOTICE_WINDOW)))
        return found;
    pugi::xml_document d;
    // The label with ID 2 holds the %s where the reason is shown.
    EXPECT_TRUE(d.load_string(R"(<window _type="SG_WINDOW_CONFIRM_EX" _name="Save_Notice" _timeShow="0"
        _typeOpen="SH_MOMENTAL" _typeClose="SH_MOMENTAL" _modal="1" layer="30"><GUI>
        <WLABEL ID="2" FONT="f" FONT_TEXTURE="g" TEXT="Not saved: %s"/></GUI></window>)"));
    auto* window = new game::SG_WINDOW_CONFIRM_EX(d.document_element());
    windows->add(window);
    return window;
}

// A game.xml naming a save folder the rules refuse: the game runs, and the
// way into the title at start tells the player, in the notice, that
// progress will not be saved and why. A usable folder opens no notice.
TEST_F(Application, ARefusedSaveFolderIsToldAtTheStart)
{
    game::SG_WINDOW_CONFIRM_EX* notice = save_notice_window();
    const struct
    {
        const wchar_t* company;
        const wchar_t* product;
        const wchar_t* reason;  // null: no notice
    } cases[] = {
        {L"../Kestrix", L"Flumorama", L"company name of game.xml holds \"..\""},
        {L"Kestrix", L"Flumo/rama", L"product name of game.xml holds a path separator"},
        {L"", L"Flumorama", L"company name of game.xml is empty"},
        {L"Kestrix", L"Flumorama", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(pugi::as_utf8(c.company) + " " + pugi::as_utf8(c.product));
        game::g_game_info_company = c.company;
        game::g_game_info_product = c.product;
        // Each case starts with no window open, so the notice from the case before is gone.
        KIX_GF::fGetWindows()->close_all();
        settle();
        // Entering the title at start is the path that tells of a refused save folder.
        game::enter_title_screen();
        settle();
        EXPECT_TRUE(is_open("Title"));
        if (!c.reason) {
            EXPECT_FALSE(is_open(game::SAVE_NOTICE_WINDOW));
            continue;
        }
        ASSERT_TRUE(is_open(game::SAVE_NOTICE_WINDOW));
        auto* label = dynamic_cast<KIX::KC_GUI_WLABEL*>(notice->get_gui()->find_by_id(2));
        ASSERT_NE(label, nullptr);
        // The reason is broken into lines; compare it with the blanks.
        std::wstring shown = label->text;
        std::replace(shown.begin(), shown.end(), L'\n', L' ');
        // rfind at position 0 checks that the text starts with the label's fixed prefix.
        EXPECT_EQ(shown.rfind(L"Not saved: ", 0), 0u) << pugi::as_utf8(shown);
        EXPECT_NE(shown.find(c.reason), std::wstring::npos) << pugi::as_utf8(shown);
        // A click with ID 3 closes the notice.
        notice->on_click(3);
        settle();
        EXPECT_FALSE(is_open(game::SAVE_NOTICE_WINDOW));
        // The title shown again later (back from the menus) tells nothing.
        app.show_title();
        settle();
        EXPECT_FALSE(is_open(game::SAVE_NOTICE_WINDOW));
    }
}

TEST(SaveNotice, ReasonsAreBrokenIntoLinesAtBlanks)
{
    // With width 20 the first line takes "the company name of", 19 characters, because adding "
    // game.xml" would make 28. Runs of blanks collapse, the ends are trimmed, and a word longer
    // than the width is cut every 4 characters.
    const struct
    {
        const wchar_t* text;
        size_t width;
        const wchar_t* lines;
    } cases[] = {
        {L"the company name of game.xml holds \"..\"", 20, L"the company name of\ngame.xml holds \"..\""},
        {L"short", 20, L"short"},
        {L"  blanks   between  ", 20, L"blanks between"},
        {L"abcdefghij", 4, L"abcd\nefgh\nij"},
        {L"", 10, L""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(game::wrap_notice_text(c.text, c.width), c.lines) << pugi::as_utf8(c.text);
}

}  // namespace
