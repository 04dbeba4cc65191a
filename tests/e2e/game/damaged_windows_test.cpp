// Damaged window descriptions met through the real game, each alone on a
// copy of the generated data. A description of one of the three lists a
// level reads (HUD, bottom panel, close-ups) that cannot be read, or that
// makes its window under another name, refuses the level a player chooses:
// the levels page comes back under the message naming the level, standard
// error names the file, and the profile is byte for byte as it was. An
// entry of the window list without its file, a window description of that
// list whose name was changed, and a level's window listed there, stop the
// start before the loop with a message naming the file or the window, and
// leave the save folder as it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "e2e/game/game_script.h"
#include "engine/platform/hooks.h"
#include "framework/window_manager.h"
#include "game/app/application.h"
#include "game/app/game_hooks.h"
#include "game/model/players.h"
#include "game/model/save_folder.h"
#include "support/scoped_data_root.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

void cut_to_one_byte(const fs::path& file)
{
    const std::string bytes = kix_test::read_text_file(file.string());
    ASSERT_FALSE(bytes.empty()) << file;
    kix_test::write_text_file(file.string(), bytes.substr(0, 1));
}

// The file with the first `from` replaced by `to`.
void replace_in(const fs::path& file, const std::string& from, const std::string& to)
{
    std::string text = kix_test::read_text_file(file.string());
    const size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from << " in " << file;
    text.replace(at, from.size(), to);
    kix_test::write_text_file(file.string(), text);
}

std::string saved_profile()
{
    game::fGetApplication()->save_players();
    return kix_test::read_text_file(game::save_folder_path() + "/players.xml");
}

struct DAMAGE
{
    const char* what;
    std::function<void(const fs::path& resources)> put;
    bool stops_the_start;  // else the level is refused
    const char* named;     // the file or window, as the message names it
    const char* said;      // a part of what it says of it
};

struct DamagedWindows : ::testing::Test
{
    // A player chooses level 1 and is refused; what standard error said.
    std::string refused_level(std::string& failures)
    {
        e2e::GameScript script;
        script.draw_every = 4;
        script.step_frame_limit = 600;  // a level that plays ends the wait soon
        std::string before;
        script.wait_open("Players_EditBox")
            .type("Ann")
            .frames(4)
            .click("Players_EditBox", 3)
            .wait_open("WINDOW_COMICS1")
            .click_at(512, 300)
            .click("WINDOW_COMICS1", 20)
            .wait_open("WINDOW_WORLDS")
            .click("WINDOW_WORLDS", 1)
            .wait_open("WINDOW_LEVELS")
            .frames(20)
            .act("save the profile", [&] { before = saved_profile(); })
            .click("WINDOW_LEVELS", 1)
            .wait_open(game::LEVEL_REFUSED_WINDOW)
            .check("no level scene runs", [] { return game::fGetApplication()->get_scene() == nullptr; })
            .check("the levels page is open under the message", [] { return e2e::open_window("WINDOW_LEVELS"); })
            .check("the profile is byte for byte the same",
                   [&] { return !before.empty() && saved_profile() == before; })
            .close_game();
        testing::internal::CaptureStderr();
        const int result = script.play();
        const std::string told = testing::internal::GetCapturedStderr();
        EXPECT_EQ(result, game::GAME_EXIT_CODE);
        if (script.stuck())
            failures += script.stuck_message() + "\n";
        for (const std::string& failure : script.failures())
            failures += failure + "\n";
        return told;
    }

    // The start with a player's save folder from an earlier run; what
    // standard error said.
    std::string stopped_start(const kix_test::TempFolder& home, std::string& failures)
    {
        const std::string saves = home / "Kestrix/Flumorama";
        fs::create_directories(saves);
        kix_test::write_text_file(saves + "/players.xml", "<Players current=\"Ann\"><player name=\"Ann\"/></Players>");
        kix_test::write_text_file(saves + "/Settings.xml", "<screen fullscreen=\"false\"/>");
        const auto before = kix_test::files_under(saves);
        // A start that goes on is ended by the script.
        e2e::GameScript script;
        script.close_game();
        testing::internal::CaptureStderr();
        const int result = script.play();
        const std::string told = testing::internal::GetCapturedStderr();
        if (result != game::GAME_START_FAILED)
            failures += "the start went on: " + std::to_string(result) + "\n";
        for (const auto& [path, bytes] : kix_test::files_under(saves))
            if (!before.count(path) || before.at(path) != bytes)
                failures += "the save folder changed: " + path + "\n";
        return told;
    }
};

TEST_F(DamagedWindows, ADescriptionThatCannotBeReadRefusesTheLevelOrStopsTheStartAndNamesIt)
{
    ASSERT_NE(KIX::g_on_main, nullptr) << "the game registers its routine before main";
    const DAMAGE damages[] = {
        {"a HUD window cut to one byte", [](const fs::path& r) { cut_to_one_byte(r / "xml/Game/hud_pause.xml"); },
         false, "level 1 refused: xml/Game/hud_pause.xml", "does not parse as XML"},
        {"a bottom panel window cut to one byte",
         [](const fs::path& r) { cut_to_one_byte(r / "xml/Game/hud_tape.xml"); }, false,
         "level 1 refused: xml/Game/hud_tape.xml", "does not parse as XML"},
        {"a close-up window without its class",
         [](const fs::path& r) { replace_in(r / "xml/Game/close_up_pack3.xml", "_type=", "_kind="); }, false,
         "level 1 refused: xml/Game/close_up_pack3.xml", "is not a window description"},
        {"a window list entry without its file",
         [](const fs::path& r) {
             replace_in(r / "xml/Windows/all_windows.xml", "<window file=\"xml/Windows credits.xml\"/>", "<window/>");
         },
         true, "the file \"xml/Windows/all_windows.xml\"\nin the data folder ", "without its file"},
        {"the help window renamed",
         [](const fs::path& r) { replace_in(r / "xml/Windows/help.xml", "_name=\"Help\"", "_name=\"Helper\""); }, true,
         "the file \"xml/Windows/all_windows.xml\"\nin the data folder ", "makes no window named \"Help\""},
        {"a HUD window listed with the menus",
         [](const fs::path& r) {
             replace_in(r / "xml/Windows/all_windows.xml", "<window file=\"xml/Windows credits.xml\"/>",
                        "<window file=\"xml/Windows credits.xml\"/><window file=\"xml/Game hud_pause.xml\"/>");
         },
         true, "the file \"xml/Game/hud_pause.xml\"\nin the data folder ", "is not a window description"},
        {"the pause button renamed",
         [](const fs::path& r) {
             replace_in(r / "xml/Game/hud_pause.xml", "_name=\"HUD_PAUSE\"", "_name=\"HUD_PAUSE_OLD\"");
         },
         false, "level 1 refused: xml/Game/HUDwindows.xml", "makes no window named \"HUD_PAUSE\""},
        {"the belt renamed",
         [](const fs::path& r) { replace_in(r / "xml/Game/hud_tape.xml", "_name=\"HUD_TAPE\"", "_name=\"Tape\""); },
         false, "level 1 refused: xml/Game/HUDwindows_press_tape.xml", "makes no window named \"HUD_TAPE\""},
        {"the first pack's close-up renamed",
         [](const fs::path& r) {
             replace_in(r / "xml/Game/close_up_pack1.xml", "_name=\"CLOSE_UP_PACK_1\"", "_name=\"CLOSE_UP_PACK_10\"");
         },
         false, "level 1 refused: xml/Game/CloseUpWindows.xml", "makes no window named \"CLOSE_UP_PACK_1\""},
    };
    for (const DAMAGE& damage : damages) {
        SCOPED_TRACE(damage.what);
        kix_test::TempFolder work;
        kix_test::TempFolder own_user;
        setenv("XDG_DATA_HOME", own_user.path.c_str(), 1);
        const fs::path resources = fs::path(work.path) / "Resources";
        fs::copy(fs::path(KIX_BUILD_DIR) / "Resources", resources, fs::copy_options::recursive);
        damage.put(resources);
        if (HasFatalFailure())
            return;
        const kix_test::SCOPED_DATA_ROOT data_root(resources.string());
        std::string failures;
        const std::string told = damage.stops_the_start ? stopped_start(own_user, failures) : refused_level(failures);
        EXPECT_EQ(failures, "");
        for (const char* part : {damage.named, damage.said})
            EXPECT_NE(told.find(part), std::string::npos) << "wanted: " << part << "\ngot: " << told;
    }
}

}  // namespace
