// The start-up files: the logical size from the desktop, Settings.xml and a
// profile; the first-run copy of the default settings; game.xml and the
// save folder; the extra pack list loaded twice.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <memory>

#include "app_fixture.h"
#include "engine/SERVICE/game.h"
#include "engine/SERVICE/repository.h"
#include "engine/platform/file_system.h"
#include "engine/platform/main_window.h"
#include "framework/sound_manager.h"
#include "game/app/startup_files.h"
#include "game/build_settings.h"
#include "game/model/config.h"
#include "game/model/player_flumo.h"

using namespace app_test;

namespace {

// Works in a data root of its own: "xml/Settings.xml" there is the default.
struct StartupFiles : AppFixture
{
    // The data root for each test; files is a file system over it, set as the global g_file_system
    // for the test's length.
    kix_test::TempFolder root;
    std::unique_ptr<KIX::KC_FILE_SYSTEM> files;

    void SetUp() override
    {
        AppFixture::SetUp();
        // The service takes the process's own data root when first made: made
        // here first, so the root below stays the current folder.
        KIX::KC_GAME* service = KIX::KC_GAME::fGetGame();
        std::filesystem::create_directories(root / "Resources/xml");
        // The default settings ask for full screen, so later tests can tell whether the default
        // was read or copied.
        kix_test::write_text_file(root / "Resources/xml/Settings.xml", "<screen fullscreen=\"true\"/>");
        files = std::make_unique<KIX::KC_FILE_SYSTEM>(root.path);
        KIX::g_file_system = files.get();
        // Relative paths resolve in Resources from here on; one test moves the working folder to
        // show the default is still found.
        ASSERT_EQ(chdir((root / "Resources").c_str()), 0);
        // These globals are process-wide and earlier tests change them, so each test starts from
        // full screen wished, not widescreen, and a 1024x768 window.
        game::g_settings_full_screen = true;
        game::g_widescreen = false;
        service->resolution = {1024, 768};
        service->full_screen = false;
    }
    // The per-user settings copy, which settings_load creates from the default when it is missing.
    std::string settings_path() const { return user / "Kestrix/Flumorama/Settings.xml"; }
};

TEST_F(StartupFiles, TheLogicalSizeFollowsTheDesktopTheWishAndTheProfile)
{
    struct Case
    {
        int desktop_w, desktop_h;
        const char* profile;  // "none", "full" or "window"
        int width;
        bool full_screen;
    };
    // The height is always 768, and the width is 1366 only when the desktop is wider than 1.5. For
    // example, 1920/1080 is about 1.78 and gives 1366, 1280/1024 is 1.25 and gives 1024, and
    // 1440/960 is exactly 1.5 and gives 1024. Full screen comes from the profile, and no profile
    // means a window.
    const Case cases[] = {
        {1920, 1080, "none", 1366, false},  // the wish gives the wide size, but windowed
        {1280, 1024, "none", 1024, false}, {1440, 960, "none", 1024, false},  // exactly 1.5 is not wide
        {1920, 1080, "full", 1366, true},  {1920, 1080, "window", 1024, false}, {1280, 1024, "full", 1024, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.desktop_w) + "x" + std::to_string(c.desktop_h) + " " + c.profile);
        KIX::window_set_desktop_size(c.desktop_w, c.desktop_h);
        // The "none" case clears the wish, so it is set again before every case.
        game::g_settings_full_screen = true;
        kix_test::write_text_file(root / "s.xml", "<screen fullscreen=\"true\"/>");
        game::settings_load(root / "s.xml");
        game::gPlayer_Flumo profile(L"P");
        profile.full_screen = std::string(c.profile) == "full";
        // A null pointer stands for having no profile at all.
        game::apply_player_settings(std::string(c.profile) == "none" ? nullptr : &profile);
        EXPECT_EQ(game::g_screen_width, c.width);
        EXPECT_EQ(game::g_screen_height, 768);
        EXPECT_EQ(KIX::KC_GAME::fGetGame()->resolution.x, c.width);
        EXPECT_EQ(KIX::KC_GAME::fGetGame()->full_screen, c.full_screen);
        if (std::string(c.profile) == "none") {
            EXPECT_FALSE(game::g_settings_full_screen);
        }
    }
}

TEST_F(StartupFiles, AWidthChangeRelaysTheWindowsOutAndEveryChangeRefreshesThem)
{
    KIX::window_set_desktop_size(1920, 1080);
    game::settings_load(root / "Resources/xml/Settings.xml");
    game::gPlayer_Flumo* profile = game::create_player(L"Wide");
    profile->full_screen = true;
    profile->set_music_volume(20.0f);
    // Refreshes are counted from here, so exactly one must follow this change. The profile's
    // volume of 20 reaches the sound manager as 0.2.
    const int before = refreshes_of("Back");
    game::apply_player_settings(profile);
    EXPECT_EQ(game::g_screen_width, 1366);
    EXPECT_EQ(KIX_GF::screen_width(), 1366);
    EXPECT_EQ(game::fGetPlayers()->current, profile);
    EXPECT_FLOAT_EQ(KIX_GF::fGetSounds()->music_volume(), 0.2f);
    EXPECT_EQ(refreshes_of("Back"), before + 1);
}

TEST_F(StartupFiles, TheFirstRunCopiesTheDefaultSettingsIntoANewFolder)
{
    KIX::window_set_desktop_size(1920, 1080);
    game::g_settings_full_screen = false;
    // The user copy does not exist yet, so the default is copied there and then read. That gives
    // full screen, and on a 1920x1080 desktop a width of 1366.
    game::settings_load(settings_path());
    EXPECT_EQ(kix_test::read_text_file(settings_path()), "<screen fullscreen=\"true\"/>");
    EXPECT_TRUE(game::g_settings_full_screen);
    EXPECT_EQ(game::g_screen_width, 1366);
}

// The default is the data root's, wherever the working folder stands now
// (a second start in one process finds it elsewhere).
TEST_F(StartupFiles, TheDefaultSettingsComeFromTheDataRootWhateverTheWorkingFolder)
{
    // The working folder is now the data root itself, not its Resources folder.
    ASSERT_EQ(chdir(root.path.c_str()), 0);
    KIX::window_set_desktop_size(1920, 1080);
    game::g_settings_full_screen = false;
    game::settings_load(settings_path());
    EXPECT_EQ(kix_test::read_text_file(settings_path()), "<screen fullscreen=\"true\"/>");
    EXPECT_TRUE(game::g_widescreen);
    EXPECT_EQ(game::g_screen_width, 1366);
}

TEST_F(StartupFiles, WithoutAnyDefaultNothingChanges)
{
    // Without a default nothing is copied, and the width and wish keep the values set in SetUp.
    std::filesystem::remove(root / "Resources/xml/Settings.xml");
    KIX::window_set_desktop_size(1920, 1080);
    game::g_screen_width = 1024;
    game::settings_load(settings_path());
    EXPECT_TRUE(game::g_settings_full_screen);
    EXPECT_FALSE(game::g_widescreen);
    EXPECT_EQ(game::g_screen_width, 1024);
    EXPECT_FALSE(std::filesystem::exists(settings_path()));
}

TEST_F(StartupFiles, AnUnreadableFileKeepsTheWishButStillSizesTheScreen)
{
    KIX::window_set_desktop_size(1920, 1080);
    // The truncated XML does not parse. The wish stays as SetUp left it, but the width still
    // follows the desktop.
    kix_test::write_text_file(root / "bad.xml", "<screen fullscreen=");
    game::settings_load(root / "bad.xml");
    EXPECT_TRUE(game::g_settings_full_screen);
    EXPECT_EQ(game::g_screen_width, 1366);
}

// A data root of its own with a repository over it.
struct StartupData : StartupFiles
{
    void SetUp() override
    {
        StartupFiles::SetUp();
        for (const std::string pack : {"one", "two", "three"}) {
            std::filesystem::create_directories(root / ("Resources/" + pack));
            kix_test::write_text_file(root / ("Resources/" + pack + "/" + pack + ".txt"), pack);
        }
        // Only "one" and "two" become packs. The parent-folder entry and the entry without a value
        // are dropped, as the names check below shows.
        kix_test::write_text_file(root / "Resources/xml/first.xml",
                                  R"(<r><p value="one"/><p value="two"/><p value="../escape"/><p/></r>)");
        kix_test::write_text_file(root / "Resources/xml/second.xml", R"(<r><p value="three"/></r>)");
        // Here the default asks for a window, which the last step of the save-folder test relies
        // on.
        kix_test::write_text_file(root / "Resources/xml/Settings.xml", "<screen fullscreen=\"false\"/>");
        // A fresh repository with the xml pack, so that lists named as "xml first.xml" can be
        // read.
        KIX::g_repository = new KIX::KC_REPOSITORY();
        KIX::g_repository->add_pack("xml", nullptr);
    }
    void TearDown() override
    {
        delete KIX::g_repository;
        KIX::g_repository = nullptr;
        StartupFiles::TearDown();
    }
};

TEST_F(StartupData, ASecondPackListRemovesTheFirstListsPacks)
{
    // A list that cannot be found is refused.
    EXPECT_FALSE(game::resource_list_load("xml missing.xml"));
    ASSERT_TRUE(game::resource_list_load("xml first.xml"));
    EXPECT_EQ(game::resource_list_names(), (std::vector<std::string>{"one", "two"}));
    EXPECT_NE(KIX::g_repository->find_pack("one"), nullptr);
    // Loading a second list drops the packs of the first, so "one" can no longer be found.
    ASSERT_TRUE(game::resource_list_load("xml second.xml"));
    EXPECT_EQ(game::resource_list_names(), (std::vector<std::string>{"three"}));
    EXPECT_EQ(KIX::g_repository->find_pack("one"), nullptr);
    EXPECT_NE(KIX::g_repository->find_pack("three"), nullptr);
    // Unloading drops the last list's packs too and leaves no names.
    game::resource_list_unload();
    EXPECT_TRUE(game::resource_list_names().empty());
    EXPECT_EQ(KIX::g_repository->find_pack("three"), nullptr);
}

TEST_F(StartupData, TheGameDescriptionNamesTheSaveFolder)
{
    // Without a configuration the start stops before game.xml is read.
    kix_test::write_text_file(root / "Resources/xml/game.xml", R"(<game><company value="Early"/></game>)");
    // The xml pack is removed and added again after each file change, so the repository reads the
    // changed folder.
    KIX::g_repository->remove_pack("xml");
    KIX::g_repository->add_pack("xml", nullptr);
    // This fails because the Config pack is missing, and the problem report names it. No company
    // is taken, and no save folder is made.
    EXPECT_FALSE(game::game_info_load("xml game.xml"));
    EXPECT_NE(game::fGetConfig()->problem().find("pack \"xml/Config\""), std::string::npos)
        << game::fGetConfig()->problem();
    EXPECT_NE(game::g_game_info_company, L"Early");
    EXPECT_FALSE(std::filesystem::exists(user / "Kestrix")) << "nothing is made in the save folder";
    std::filesystem::remove(root / "Resources/xml/game.xml");
    KIX::g_repository->remove_pack("xml");
    KIX::g_repository->add_pack("xml", nullptr);

    std::filesystem::copy_file(std::string(FLUMO_RESOURCES_DIR) + "/xml/Config", root / "Resources/xml/Config");
    // Config is copied from the game's own resources and opened with the archive password. Without
    // game.xml the load still fails, but no problem is reported.
    KIX::g_repository->add_pack("xml/Config", game::archive_password());
    game::g_game_info_company.clear();
    EXPECT_FALSE(game::game_info_load("xml game.xml"));
    EXPECT_TRUE(game::fGetConfig()->problem().empty()) << game::fGetConfig()->problem();
    EXPECT_TRUE(game::g_game_info_company.empty());

    kix_test::write_text_file(root / "Resources/xml/game.xml",
                              R"(<game><company value="Acme"/><product value="Pipes"/><version value="2"/></game>)");
    KIX::g_repository->remove_pack("xml");
    KIX::g_repository->add_pack("xml", nullptr);
    ASSERT_TRUE(game::game_info_load("xml game.xml"));
    EXPECT_EQ(game::game_info_company(), L"Acme");
    EXPECT_EQ(game::game_info_version(), L"2");
    EXPECT_EQ(game::game_info_copyright(), L"");
    EXPECT_TRUE(std::filesystem::exists(user / "Acme/Pipes/Settings.xml"));
    // The wish comes from the copied default, which asks for a window.
    EXPECT_FALSE(game::g_settings_full_screen);
    // The configuration is loaded again from no pack, so the Config read here does not carry into
    // later tests in this process.
    game::fGetConfig()->load(nullptr);
}

}  // namespace
