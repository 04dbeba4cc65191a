// Levels that cannot be played, met through the real game: on a copy of the
// generated data whose level 1 is missing and whose levels 2 to 5 are
// damaged, without sizes, without a starting pipe and without a final pipe,
// a player chooses each from the levels page. Each ends on the levels page
// with the message window naming the level, no level scene left running,
// and the profile, saved before and after, byte for byte the same. Then a
// good level plays and the next level after it (as the finish panel's
// "next" asks) is a broken one: the running scene is left the same way.
// The message at 1024 is left as a picture in build/level-refusal.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "e2e/game/game_script.h"
#include "engine/core/callback.h"
#include "engine/gui/gui_root.h"
#include "engine/gui/wide_label.h"
#include "engine/platform/hooks.h"
#include "framework/window.h"
#include "framework/window_manager.h"
#include "game/app/application.h"
#include "game/app/game_hooks.h"
#include "game/build_settings.h"
#include "game/model/game_globals.h"
#include "game/model/player_flumo.h"
#include "game/model/players.h"
#include "game/model/save_folder.h"
#include "game/play/scene_level.h"
#include "support/scoped_data_root.h"
#include "support/temp_folder.h"
#include "tools/packzip/zip_writer.h"

namespace {

namespace fs = std::filesystem;

game::gPlayer_Flumo* profile() { return game::fGetPlayers()->current; }

game::CScene_Level* level_scene() { return dynamic_cast<game::CScene_Level*>(game::fGetApplication()->level_scene()); }

std::string replaced(std::string text, const std::string& from, const std::string& to)
{
    size_t at = text.find(from);
    while (at != std::string::npos) {
        text.replace(at, from.size(), to);
        at = text.find(from, at + to.size());
    }
    return text;
}

// The text with its `level` element's attribute `name` taken out.
std::string without_attribute(const std::string& text, const std::string& name)
{
    const size_t at = text.find(" " + name + "=\"");
    if (at == std::string::npos)
        return text;
    const size_t end = text.find('"', at + name.size() + 3);
    return text.substr(0, at) + text.substr(end + 1);
}

struct BROKEN
{
    int level;
    const char* what;
};

// Level 1 is missing from the pack; the others are made from level 6.
const BROKEN kBroken[] = {
    {1, "missing"}, {2, "damaged"}, {3, "without sizes"}, {4, "without a starting pipe"}, {5, "without a final pipe"},
};

std::string broken_text(int level, const std::string& good)
{
    switch (level) {
    case 2:
        return good.substr(0, good.size() / 2);
    case 3:
        return without_attribute(without_attribute(good, "fieldWidth"), "fieldHeight");
    case 4:
        return replaced(good, " isStarting=\"true\"", "");
    case 5:
        return replaced(good, " isFinal=\"true\"", "");
    default:
        return good;
    }
}

struct LevelRefusal : ::testing::Test
{
    kix_test::TempFolder user;
    kix_test::TempFolder work;
    std::unique_ptr<kix_test::SCOPED_DATA_ROOT> data_root;

    void SetUp() override { setenv("XDG_DATA_HOME", user.path.c_str(), 1); }
    void TearDown() override { data_root.reset(); }

    // A copy of the generated data with the broken levels in its pack.
    void data_with_broken_levels()
    {
        const fs::path resources = fs::path(work.path) / "Resources";
        fs::copy(fs::path(KIX_BUILD_DIR) / "Resources", resources, fs::copy_options::recursive);
        const fs::path stage = fs::path(KIX_BUILD_DIR) / "data_stage/levels/Levels";
        const std::string good = kix_test::read_text_file((stage / "level_6.xml").string());
        ASSERT_NE(good.find("isStarting=\"true\""), std::string::npos);
        ASSERT_NE(good.find("isFinal=\"true\""), std::string::npos);
        std::vector<packzip::ZIP_ENTRY> entries;
        for (int level = 2; level <= 45; ++level) {
            const std::string name = "level_" + std::to_string(level) + ".xml";
            const std::string text = kix_test::read_text_file((stage / name).string());
            entries.push_back({"Levels/" + name, level <= 5 ? broken_text(level, good) : text});
        }
        fs::remove(resources / "xml/Levels");
        ASSERT_TRUE(packzip::write_zip((resources / "xml/Levels").string(), entries, game::archive_password()));
        data_root = std::make_unique<kix_test::SCOPED_DATA_ROOT>(resources.string());
    }
};

// The profile as saved now.
std::string saved_profile()
{
    game::fGetApplication()->save_players();
    return kix_test::read_text_file(game::save_folder_path() + "/players.xml");
}

std::wstring message_text()
{
    KIX_GF::G_WINDOW* message = e2e::open_window(game::LEVEL_REFUSED_WINDOW);
    auto* label = message ? dynamic_cast<KIX::KC_GUI_WLABEL*>(message->get_gui()->find_by_id(2)) : nullptr;
    return label ? label->get_text() : L"";
}

// What every refusal must leave: the levels page under the message naming
// the level, no scene, the profile as it was.
void check_refused(e2e::GameScript& script, int level, const std::string& what, const std::string* profile_before)
{
    const std::string name = "level " + std::to_string(level) + " " + what;
    script.wait_open(game::LEVEL_REFUSED_WINDOW)
        .check(name + ": no level scene runs", [] { return game::fGetApplication()->get_scene() == nullptr; })
        .check(name + ": the levels page is open under the message",
               [] {
                   return e2e::open_window("WINDOW_LEVELS") && e2e::open_window("WINDOW_MAIN_PANEL") &&
                          KIX_GF::fGetWindows()->is_open("Back");
               })
        .check(name + ": the message names the level",
               [level] {
                   const std::wstring text = message_text();
                   return text.find(L"Level " + std::to_wstring(level) + L" ") != std::wstring::npos &&
                          text.find(L"%s") == std::wstring::npos;
               })
        .check(name + ": the profile is byte for byte the same",
               [profile_before] { return !profile_before->empty() && saved_profile() == *profile_before; });
}

TEST_F(LevelRefusal, BrokenLevelsEndOnTheLevelsPageWithAMessage)
{
    ASSERT_NE(KIX::g_on_main, nullptr) << "the game registers its routine before main";
    data_with_broken_levels();
    if (HasFatalFailure())
        return;
    const std::string shots = std::string(KIX_BUILD_DIR) + "/level-refusal";
    fs::create_directories(shots);
    e2e::GameScript script(shots);
    script.draw_every = 4;
    std::string before;
    script.wait_open("Players_EditBox")
        .type("Ann")
        .frames(4)
        .click("Players_EditBox", 3)
        .wait_open("WINDOW_COMICS1")
        .click_at(512, 300)
        .click("WINDOW_COMICS1", 20)
        .wait_open("WINDOW_WORLDS")
        .act("record levels 1 to 5 as won, so that 1 to 6 are open",
             [] {
                 for (int n = 1; n <= 5; ++n) {
                     game::g_current_level = n;
                     profile()->record_level_result(100, 1, false, false);
                 }
             })
        .click("WINDOW_WORLDS", 1)
        .wait_open("WINDOW_LEVELS")
        .check("levels 1 to 6 are open", [] { return !profile()->is_level_locked(6); })
        .frames(20)
        .act("save the profile", [&] { before = saved_profile(); });
    for (const BROKEN& broken : kBroken) {
        script.click("WINDOW_LEVELS", broken.level);
        check_refused(script, broken.level, broken.what, &before);
        if (broken.level == 1)
            script.frames(40).shot("level-refused-1024", "level 1 refused: the message over the levels page");
        script.click(game::LEVEL_REFUSED_WINDOW, 3)
            .wait_closed(game::LEVEL_REFUSED_WINDOW)
            .frames(20)
            .check("the levels page stays after the message",
                   [] { return e2e::window_settled("WINDOW_LEVELS") && !level_scene(); });
    }
    // A level that plays, then the next one after it is a broken one.
    script.click("WINDOW_LEVELS", 6)
        .wait_until("level 6 plays", [] { return level_scene() && game::g_current_level == 6; })
        .frames(30)
        .act("save the profile again", [&] { before = saved_profile(); })
        .act("go on to the next level, as the finish panel does, from level 3", [] {
            game::g_current_level = 3;
            game::fGetApplication()->next_level();
        });
    check_refused(script, 4, "as the next level", &before);
    script.click(game::LEVEL_REFUSED_WINDOW, 3).wait_closed(game::LEVEL_REFUSED_WINDOW).frames(10).close_game();

    EXPECT_EQ(script.play(), game::GAME_EXIT_CODE);
    EXPECT_FALSE(script.stuck()) << script.stuck_message();
    for (const std::string& failure : script.failures())
        ADD_FAILURE() << failure;
    EXPECT_EQ(script.shots_taken(), 1);
}

}  // namespace
