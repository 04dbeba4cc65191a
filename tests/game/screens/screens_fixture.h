// A test of the menu windows with a configuration and a string table of its
// own (given as XML elements and key/text pairs), an empty players
// registry, the screens' hooks at their defaults and a 1024 x 768 screen.
// Windows are built from the shipped descriptions or from a test's own.
#pragma once

#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/SERVICE/repository.h"
#include "engine/SERVICE/string_table.h"
#include "framework/screen_size.h"
#include "framework/strings.h"
#include "game/model/config.h"
#include "game/model/game_globals.h"
#include "game/model/players.h"
#include "game/screens/game_window_factory.h"
#include "game/screens/screen_hooks.h"
#include "support/scoped_global_windows.h"
#include "tests/engine/platform/files_test_fixture.h"

namespace screens_test {

using Texts = std::vector<std::pair<std::string, std::string>>;

class ScreensTest : public kix_test::DataRootTest
{
protected:
    // Each test names its configuration elements and string rows first.
    void start(const std::string& config_elements, const Texts& texts)
    {
        put_zip("xml/Config", {{"Config/config.xml", "<config>" + config_elements + "</config>"}}, "screens-test");
        ASSERT_EQ(repo.add_pack("xml/Config", "screens-test"), KIX::PACK_ADDED);
        KIX::g_repository = &repo;
        ASSERT_TRUE(game::fGetConfig()->load());
        std::string book = "<Workbook><Worksheet><Table>";
        for (const auto& [key, text] : texts)
            book +=
                "<Row><Cell><Data>" + key + "</Data></Cell><Cell/><Cell/><Cell><Data>" + text + "</Data></Cell></Row>";
        book += "</Table></Worksheet></Workbook>";
        pugi::xml_document d;
        ASSERT_TRUE(d.load_string(book.c_str()));
        KIX_GF::fGetStrings()->clear();
        KIX_GF::fGetStrings()->load_xml(d, KIX_GF::STRINGS_KEY_COLUMN, KIX_GF::STRINGS_TEXT_COLUMN);
        set_width(1024);
    }

    void SetUp() override
    {
        DataRootTest::SetUp();
        windows = std::make_unique<kix_test::SCOPED_GLOBAL_WINDOWS>(kix_test::SCOPED_GLOBAL_WINDOWS::SET_ASIDE);
        empty_registry();
        game::screen_hooks().reset();
        // No test writes into the user's own save folder.
        game::screen_hooks().save_players = [this] { ++saves; };
    }

    void TearDown() override
    {
        empty_registry();
        game::screen_hooks().reset();
        KIX_GF::fGetStrings()->clear();
        game::fGetConfig()->load(nullptr);
        set_width(1024);
        windows.reset();
        DataRootTest::TearDown();
    }

    // The game's windows of the global manager (another test's, loaded from
    // the generated data) stand aside: a window made here that opens one by
    // name must not load it from this test's own data.
    std::unique_ptr<kix_test::SCOPED_GLOBAL_WINDOWS> windows;

    static void set_width(int width)
    {
        game::g_screen_width = width;
        game::g_screen_height = 768;
        KIX_GF::screen_set_size(width, 768);
    }

    static void empty_registry()
    {
        for (const std::wstring& name : game::fGetPlayers()->names())
            game::fGetPlayers()->remove(name);
        game::fGetPlayers()->current = nullptr;
    }

    static game::gPlayer_Flumo* add_current(const std::wstring& name)
    {
        game::gPlayer_Flumo* profile = game::create_player(name);
        game::fGetPlayers()->current = profile;
        return profile;
    }

    // A window of the shipped data (build/Resources/xml/Windows/<file>).
    template <class WINDOW>
    static std::unique_ptr<WINDOW> shipped_window(const std::string& file)
    {
        pugi::xml_document d;
        const std::string path = std::string(FLUMO_RESOURCES_DIR) + "/xml/Windows/" + file;
        EXPECT_TRUE(d.load_file(path.c_str())) << path;
        auto* window = dynamic_cast<WINDOW*>(game::create_game_window(&d));
        EXPECT_NE(window, nullptr) << file;
        return std::unique_ptr<WINDOW>(window);
    }

    template <class WINDOW>
    static std::unique_ptr<WINDOW> window_from(const std::string& xml)
    {
        pugi::xml_document d;
        EXPECT_TRUE(d.load_string(xml.c_str()));
        auto* window = dynamic_cast<WINDOW*>(game::create_game_window(&d));
        EXPECT_NE(window, nullptr);
        return std::unique_ptr<WINDOW>(window);
    }

    KIX::KC_REPOSITORY repo;
    int saves = 0;
};

}  // namespace screens_test
