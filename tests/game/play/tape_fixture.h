// A data root for the tape and the press: every pipe picture in the atlas
// (one-cell pictures 50 x 50, two-cell 100 x 50), the tuning values the
// belt and the press read, a level that allows the types a test picks, and
// a bottom window manager for the panels. Time runs on a fixed frame step.
#pragma once

#include "tests/game/play/play_fixture.h"

#include "framework/window.h"
#include "framework/window_manager.h"
#include "game/model/game_globals.h"
#include "game/model/level_data.h"
#include "game/model/players.h"
#include "game/screens/hud_factory.h"

#include <map>
#include <memory>
#include <string>

namespace play_test {

struct TapeFixture : PlayFixture
{
    // Values a test may change before SetUp writes the configuration.
    std::map<std::string, std::string> values = {
        {"speedOfTape", "0.5"},
        {"minimumTimeDelayBeforeAddingNewPipeOnTape", "2000"},
        {"maximumTimeDelayBeforeAddingNewPipeOnTape", "4000"},
        {"probability_pipe_step", "0.5"},
        {"pressMovingTime", "1.0"},
        {"pressAnimationFrameTime", "0.1"},
        {"baseSpeedOfCoolDownOfPressInSeconds", "10"},
        {"shop_9_upgrade1_value", "3"},
        {"shop_7_upgrade1_value", "50"},
        {"shop_10_upgrade1_value", "100"},
    };

    std::string atlas_xml() override
    {
        std::string xml = "<images>";
        for (int type = 1; type <= 17; ++type) {
            const int width = type >= 6 && type <= 12 ? 100 : 50;
            for (const char* suffix : {"", "_bonus"}) {
                xml += "<image id='main_elements_pipes_pipe" + std::to_string(type) + suffix + "' aX='0' aY='" +
                       std::to_string(type * 50) + "' aW='" + std::to_string(width) + "' aH='50'/>";
            }
        }
        return xml + "</images>";
    }
    std::string config_xml() override
    {
        std::string xml = "<config>";
        for (int type = 1; type <= 17; ++type)
            xml += "<probability_pipe" + std::to_string(type) + " text='1'/>";
        for (const auto& [key, value] : values)
            xml += "<" + key + " text='" + value + "'/>";
        return xml + "</config>";
    }

    void fill() override
    {
        PlayFixture::fill();
        put("press.png", gui_test::white_png(100, 80));
        put("belt.png", gui_test::white_png(792, 40));
        put("tape_frame.png", gui_test::white_png(760, 114));
    }

    void SetUp() override
    {
        PlayFixture::SetUp();
        game::g_screen_width = 1024;
        KIX::g_frame_time = 1.0f / 60.0f;
        allow({1});
    }
    void TearDown() override
    {
        game::g_screen_width = 1024;
        game::fGetPlayers()->current = nullptr;
        bottom.reset();
        PlayFixture::TearDown();
    }

    // Only these types come.
    void allow(std::initializer_list<int> types)
    {
        level.availablePipes.clear();
        for (int type : types)
            level.availablePipes[type] = true;
    }

    // A current profile owning the shop item at that level.
    void buy(int item, int level_bought)
    {
        if (!player) {
            player = std::make_unique<game::gPlayer_Flumo>(L"tester");
            game::fGetPlayers()->current = player.get();
        }
        player->shop_levels[static_cast<size_t>(item - 1)] = level_bought;
    }

    // A bottom window manager holding one window made from the description.
    KIX_GF::G_WINDOW* add_window(const std::string& xml)
    {
        if (!bottom)
            bottom = std::make_unique<KIX_GF::gWindowManager>(&game::create_bottom_window);
        pugi::xml_document document;
        EXPECT_TRUE(document.load_string(xml.c_str()));
        KIX_GF::G_WINDOW* window = game::create_bottom_window(&document);
        EXPECT_NE(window, nullptr);
        if (!window)
            return nullptr;
        bottom->add(window);
        window->load_resources();
        return window;
    }

    game::gLevel_Data level;
    std::unique_ptr<game::gPlayer_Flumo> player;
    std::unique_ptr<KIX_GF::gWindowManager> bottom;
};

}  // namespace play_test
