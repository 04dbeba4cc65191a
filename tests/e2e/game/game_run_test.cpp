// The whole game, headless: the loading pictures, the title with the name
// box of a first run, a first player named by typed keys and a click, the
// opening comic shown to that first player, and the window closed; the main
// routine returns 100500. A start without its
// game description stops before the loop and names the file.
//
// Input is posted into the platform's queue by a probe the game calls after
// every update, so the script follows the screens, never the wall clock.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <utility>

#include "engine/core/callback.h"
#include "engine/gui/line_box.h"
#include "engine/platform/hooks.h"
#include "engine/platform/main_window.h"
#include "engine/platform/sdl_events.h"
#include "framework/window.h"
#include "framework/window_editbox.h"
#include "framework/window_manager.h"
#include "game/app/game_globals.h"
#include "game/app/game_hooks.h"
#include "game/app/players.h"
#include "support/temp_folder.h"

namespace {

constexpr int FRAME_LIMIT = 3000;  // a stuck script ends the run instead of hanging

struct Script
{
    int step = 0;
    int frames = 0;
    int wait = 0;
    bool saw_splash = false;
    bool saw_title = false;
    bool saw_name_box = false;
    std::wstring typed;
    std::wstring named;
    bool saw_comic = false;
    bool gave_up = false;
    std::string open_at_end;
    bool release_pending = false;
    std::pair<int, int> release_at{0, 0};  // the windows open when the script gave up
};

Script& script()
{
    static Script state;
    return state;
}

bool settled(const char* name)
{
    const KIX_GF::G_WINDOW* window = KIX_GF::fGetWindows()->find_open(name);
    return window && window->get_state() == KIX_GF::WS_OPENED;
}

// The press and the release reach the game in two frames, as a hand's do.
void click(int x, int y)
{
    KIX::platform_post_mouse_move(x, y);
    KIX::platform_post_mouse_button(1, true, x, y);
    script().release_at = {x, y};
    script().release_pending = true;
}

void probe()
{
    Script& s = script();
    if (++s.frames > FRAME_LIMIT && !s.gave_up) {
        s.gave_up = true;
        for (const KIX_GF::G_WINDOW* window : KIX_GF::fGetWindows()->open_windows())
            s.open_at_end += window->get_name() + "(" + std::to_string(window->get_state()) + ") ";
        KIX::platform_post_window_message(KIX::WINDOW_MSG_CLOSE);
        return;
    }
    if (s.release_pending) {
        s.release_pending = false;
        KIX::platform_post_mouse_button(1, false, s.release_at.first, s.release_at.second);
        return;
    }
    if (game::g_loading_screen_active) {
        s.saw_splash = true;
        return;
    }
    if (s.wait > 0) {
        --s.wait;
        return;
    }
    auto* box = dynamic_cast<KIX_GF::G_WINDOW_EDITBOX*>(KIX_GF::fGetWindows()->find("Players_EditBox"));
    switch (s.step) {
    case 0:  // the title, with the name box of a first run over it
        if (!settled("Players_EditBox"))
            return;
        s.saw_title = KIX_GF::fGetWindows()->is_open("Title") && KIX_GF::fGetWindows()->is_open("Back");
        s.saw_name_box = true;
        for (const char* letter : {"A", "N", "N"}) {
            KIX::platform_post_key(letter[0], true, letter[0] == 'A' ? "A" : "n");
            KIX::platform_post_key(letter[0], false);
        }
        s.step = 1;
        s.wait = 10;
        return;
    case 1:  // OK, in the name box's lower left
        s.typed = box ? box->get_text() : L"";
        click(512 - 110, 384 + 85);
        s.step = 2;
        return;
    case 2:  // the profile exists; a first profile sees the opening comic
        if (!game::fGetPlayers()->current)
            return;
        s.named = game::fGetPlayers()->current->get_name();
        s.step = KIX_GF::fGetWindows()->find("WINDOW_COMICS1") ? 3 : 8;
        return;
    case 3:  // the opening comic comes up for the first profile
        if (!settled("WINDOW_COMICS1"))
            return;
        s.saw_comic = true;
        s.wait = 10;
        s.step = 8;
        return;
    case 8:
        KIX::platform_post_window_message(KIX::WINDOW_MSG_CLOSE);
        s.step = 9;
        return;
    default:
        return;
    }
}

struct GameRun : ::testing::Test
{
    kix_test::TempFolder user;
    void SetUp() override { setenv("XDG_DATA_HOME", user.path.c_str(), 1); }
};

TEST_F(GameRun, FromTheSplashToANamedFirstPlayerAndOut)
{
    ASSERT_NE(KIX::g_on_main, nullptr) << "the game registers its routine before main";
    ASSERT_EQ(chdir(KIX_BUILD_DIR), 0);  // Resources lies in the build folder
    game::set_game_frame_probe(&probe);
    EXPECT_EQ(KIX::callback_invoke(KIX::g_on_main, nullptr), game::GAME_EXIT_CODE);
    const Script& s = script();
    EXPECT_FALSE(s.gave_up) << "the script stopped at step " << s.step << " with " << s.open_at_end;
    EXPECT_TRUE(s.saw_splash);
    EXPECT_TRUE(s.saw_title);
    EXPECT_TRUE(s.saw_name_box);
    EXPECT_EQ(s.typed, L"Ann");
    EXPECT_EQ(s.named, L"Ann");
    EXPECT_TRUE(s.saw_comic);
    EXPECT_TRUE(game::game_start_problem().empty());
    const std::string saved = kix_test::read_text_file(user / "Kestrix/Flumorama/players.xml");
    EXPECT_NE(saved.find("current=\"Ann\""), std::string::npos) << saved;
}

TEST_F(GameRun, WithoutTheGameDescriptionItStopsBeforeTheLoop)
{
    kix_test::TempFolder root;
    std::filesystem::create_directories(root / "Resources/xml");
    kix_test::write_text_file(root / "Resources/xml/resource_list.xml", "<r/>");
    ASSERT_EQ(chdir(root.path.c_str()), 0);
    game::set_game_frame_probe(&probe);
    testing::internal::CaptureStderr();
    EXPECT_EQ(KIX::callback_invoke(KIX::g_on_main, nullptr), game::GAME_START_FAILED);
    const std::string told = testing::internal::GetCapturedStderr();
    EXPECT_EQ(game::game_start_problem(), "xml game.xml");
    EXPECT_NE(told.find("xml/game.xml"), std::string::npos) << told;
    EXPECT_EQ(script().frames, 0) << "no frame ran";
    EXPECT_FALSE(game::g_game_ready);
}

}  // namespace
