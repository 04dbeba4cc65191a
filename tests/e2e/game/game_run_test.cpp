// The whole game, headless, through its real input path: the loading
// pictures, the title with the name box of a first run, a first player
// named by typed keys and a click, the opening comic skipped, world 1 and
// level 1 chosen, the tutorial's hint panel over the level, and the window
// closed; the main routine returns 100500. A start without its game
// description stops before the loop and names the file.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "e2e/game/game_script.h"
#include "engine/core/callback.h"
#include "engine/core/string_utils.h"
#include "engine/platform/hooks.h"
#include "framework/sound_manager.h"
#include "framework/window_editbox.h"
#include "framework/window_manager.h"
#include "game/app/application.h"
#include "game/app/game_hooks.h"
#include "game/model/game_globals.h"
#include "game/model/players.h"
#include "support/scoped_data_root.h"
#include "support/temp_folder.h"

namespace {

struct GameRun : ::testing::Test
{
    kix_test::TempFolder user;
    void SetUp() override { setenv("XDG_DATA_HOME", user.path.c_str(), 1); }
};

TEST_F(GameRun, FromTheSplashToTheTutorialOfLevelOneAndOut)
{
    ASSERT_NE(KIX::g_on_main, nullptr) << "the game registers its routine before main";
    std::wstring typed;
    e2e::GameScript script;
    script.wait_open("Players_EditBox")
        .check("the title is under the name box",
               [] { return KIX_GF::fGetWindows()->is_open("Title") && KIX_GF::fGetWindows()->is_open("Back"); })
        .type("Ann")
        .frames(5)
        .act("read the name box",
             [&] {
                 auto* box = dynamic_cast<KIX_GF::G_WINDOW_EDITBOX*>(KIX_GF::fGetWindows()->find("Players_EditBox"));
                 typed = box ? box->get_text() : L"";
             })
        .click("Players_EditBox", 3)
        .wait_until("a current player", [] { return game::fGetPlayers()->current != nullptr; })
        .wait_open("WINDOW_COMICS1")
        .click_at(512, 300)  // a click on the page shows it whole, with its continue button
        .click("WINDOW_COMICS1", 20)
        .wait_open("WINDOW_WORLDS")
        .click("WINDOW_WORLDS", 1)
        .wait_open("WINDOW_LEVELS")
        .check("world 1 is current", [] { return game::g_current_world == 1; })
        .click("WINDOW_LEVELS", 1)
        .wait_open("HUD_TUTORIAL")
        .check("level 1 plays", [] { return game::g_current_level == 1 && game::fGetApplication()->level_scene(); })
        .close_game();
    EXPECT_EQ(script.play(), game::GAME_EXIT_CODE);
    EXPECT_FALSE(script.stuck()) << script.stuck_message();
    for (const std::string& failure : script.failures())
        ADD_FAILURE() << failure;
    EXPECT_TRUE(script.saw_loading_screen());
    EXPECT_EQ(typed, L"Ann");
    EXPECT_TRUE(game::game_start_problem().empty());
    const std::string saved = kix_test::read_text_file(user / "Kestrix/Flumorama/players.xml");
    EXPECT_NE(saved.find("current=\"Ann\""), std::string::npos) << saved;
}

// A second run in one process starts as the first did: on its splash
// pictures, with only the profiles of its own save folder (none in a fresh
// one, so the name box asks), and with the title's music made anew.
TEST_F(GameRun, ASecondRunInOneProcessStartsAsTheFirstDid)
{
    for (const char* name : {"Ann", "Bo"}) {
        SCOPED_TRACE(name);
        kix_test::TempFolder own;
        setenv("XDG_DATA_HOME", own.path.c_str(), 1);
        e2e::GameScript script;
        script.wait_open("Players_EditBox")
            .check("no profile of an earlier run", [] { return game::fGetPlayers()->profiles.empty(); })
            .check("the title's music plays", [] { return KIX_GF::fGetSounds()->is_playing("music_title"); })
            .type(name)
            .frames(5)
            .click("Players_EditBox", 3)
            .wait_until("a current player", [] { return game::fGetPlayers()->current != nullptr; })
            .close_game();
        EXPECT_EQ(script.play(), game::GAME_EXIT_CODE);
        EXPECT_FALSE(script.stuck()) << script.stuck_message();
        for (const std::string& failure : script.failures())
            ADD_FAILURE() << failure;
        EXPECT_TRUE(script.saw_loading_screen());
        ASSERT_EQ(game::fGetPlayers()->names().size(), 1u);
        EXPECT_EQ(game::fGetPlayers()->names()[0], KIX::utf8_to_wide(name));
    }
}

int g_frames = 0;
void count_frame() { ++g_frames; }

TEST_F(GameRun, WithoutTheGameDescriptionItStopsBeforeTheLoop)
{
    kix_test::TempFolder root;
    std::filesystem::create_directories(root / "Resources/xml");
    kix_test::write_text_file(root / "Resources/xml/resource_list.xml", "<r/>");
    // The configuration is read first: without it the start stops on it.
    std::filesystem::copy_file(std::string(KIX_BUILD_DIR) + "/Resources/xml/Config", root / "Resources/xml/Config");
    // An earlier run of this process may have fixed the data root already.
    const kix_test::SCOPED_DATA_ROOT data(root / "Resources");
    game::set_game_frame_probe(&count_frame);
    testing::internal::CaptureStderr();
    EXPECT_EQ(KIX::callback_invoke(KIX::g_on_main, nullptr), game::GAME_START_FAILED);
    const std::string told = testing::internal::GetCapturedStderr();
    EXPECT_EQ(game::game_start_problem(), "xml game.xml");
    EXPECT_NE(told.find("xml/game.xml"), std::string::npos) << told;
    EXPECT_EQ(g_frames, 0) << "no frame ran";
    EXPECT_FALSE(game::g_game_ready);
}

}  // namespace
