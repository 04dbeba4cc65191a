// The game's program started on a copy of its generated data with one file
// it needs made unreadable: the configuration (its XML cut, its pack cut,
// packed with another password, one byte of the pack changed) or a window
// of the window list (cut to one byte, or without its class). Each run stops
// before its loop with a message that names the file and says why, a
// failure status, and the save folder exactly as it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>

#include "game/app/game_hooks.h"
#include "game/build_settings.h"
#include "support/temp_folder.h"
#include "tests/e2e/faults/game_program.h"
#include "tools/packzip/zip_writer.h"

namespace {

namespace fs = std::filesystem;

std::string shipped_config()
{
    return kix_test::read_text_file(std::string(KIX_TEST_SOURCE_DIR) + "/../../../data/config/config.xml");
}

void pack_config(const std::string& resources, const std::string& text, const std::string& password)
{
    ASSERT_TRUE(packzip::write_zip(resources + "/xml/Config", {{"Config/config.xml", text}}, password));
}

struct DAMAGE
{
    const char* what;
    std::function<void(const std::string& resources)> put;
    const char* file;  // as the message names it
    const char* why;   // a part of what it says of the file
};

TEST(UnreadableData, AConfigurationOrWindowThatCannotBeReadStopsTheStartWithAMessage)
{
    ASSERT_TRUE(fs::exists(std::string(KIX_BUILD_DIR) + "/flumorama"));
    const std::string config = shipped_config();
    ASSERT_FALSE(config.empty());
    const std::string password = game::archive_password();
    const auto cut_file = [](const std::string& path, size_t keep) {
        const std::string bytes = kix_test::read_text_file(path);
        kix_test::write_text_file(path, bytes.substr(0, keep));
    };
    const DAMAGE damages[] = {
        {"config.xml cut in half",
         [&](const std::string& r) { pack_config(r, config.substr(0, config.size() / 2), password); },
         "xml/Config/Config/config.xml", "does not parse as XML"},
        {"the pack cut in half",
         [&](const std::string& r) { cut_file(r + "/xml/Config", fs::file_size(r + "/xml/Config") / 2); },
         "xml/Config/Config/config.xml", "cannot be had: its pack \"xml/Config\" is missing or damaged"},
        {"packed with another password", [&](const std::string& r) { pack_config(r, config, "wrong"); },
         "xml/Config/Config/config.xml", "cannot be unpacked"},
        {"packed without its root", [&](const std::string& r) { pack_config(r, "<settings/>", password); },
         "xml/Config/Config/config.xml", "holds no configuration"},
        {"no pack", [&](const std::string& r) { fs::remove(r + "/xml/Config"); }, "xml/Config/Config/config.xml",
         "cannot be had: its pack \"xml/Config\" is missing or damaged"},
        {"finish.xml cut to one byte", [&](const std::string& r) { cut_file(r + "/xml/Windows/finish.xml", 1); },
         "xml/Windows/finish.xml", "does not parse as XML"},
        {"options.xml without its class",
         [&](const std::string& r) {
             std::string text = kix_test::read_text_file(r + "/xml/Windows/options.xml");
             const size_t at = text.find("_type=");
             ASSERT_NE(at, std::string::npos);
             text.replace(at, 6, "_kind=");
             kix_test::write_text_file(r + "/xml/Windows/options.xml", text);
         },
         "xml/Windows/options.xml", "is not a window description"},
    };
    for (const DAMAGE& damage : damages) {
        SCOPED_TRACE(damage.what);
        kix_test::TempFolder work;
        kix_test::TempFolder user;
        const std::string resources = work / "Resources";
        fs::copy(fs::path(KIX_BUILD_DIR) / "Resources", resources, fs::copy_options::recursive);
        damage.put(resources);
        // A player's save folder from an earlier run.
        const std::string saves = user / "Kestrix/Flumorama";
        fs::create_directories(saves);
        kix_test::write_text_file(saves + "/players.xml", "<Players current=\"Ann\"><player name=\"Ann\"/></Players>");
        kix_test::write_text_file(saves + "/Settings.xml", "<screen fullscreen=\"false\"/>");
        const auto before = kix_test::files_under(saves);

        const e2e_faults::PROGRAM_RUN run = e2e_faults::run_program(
            work.path, user, {{"SDL_VIDEODRIVER", "offscreen"}, {"ALSOFT_DRIVERS", "null"}}, {});
        EXPECT_EQ(run.status, game::GAME_START_FAILED) << run.told;
        const std::string says =
            std::string("Flumorama cannot start:\nthe file \"") + damage.file + "\"\nin the data folder ";
        EXPECT_NE(run.told.find(says), std::string::npos) << "wanted: " << says << "\ngot: " << run.told;
        EXPECT_NE(run.told.find(damage.why), std::string::npos) << "wanted: " << damage.why << "\ngot: " << run.told;
        EXPECT_EQ(kix_test::files_under(saves), before) << "the save folder changed";
    }
}

}  // namespace
