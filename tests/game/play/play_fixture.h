// A data root for the level effects and the pipe piece: a small atlas
// description and texture (graphics/main), the burst and icon pictures
// (graphics/main/interface) and a configuration document whose values the
// test picks, over a renderer on the recording device and a repository.
#pragma once

#include "tests/framework/media_fixture.h"

#include "engine/core/frame_time.h"
#include "game/model/config.h"

#include <filesystem>
#include <fstream>
#include <string>

namespace play_test {

struct PlayFixture : framework_test::MediaFixture
{
    PlayFixture() { pack = "graphics/main"; }

    // The atlas: 1024 x 512, a few pictures at known places.
    virtual std::string atlas_xml()
    {
        return "<images>"
               "<image id='main_elements_pipes_pipe1' aX='10' aY='20' aW='30' aH='40'/>"
               "<image id='main_elements_pipes_pipe7' aX='100' aY='0' aW='100' aH='50'/>"
               "<image id='main_elements_pipes_pipe7_bonus' aX='100' aY='60' aW='100' aH='50'/>"
               "<image id='main_elements_pipes_pipe7' aX='0' aY='0' aW='1' aH='1'/>"  // later duplicate
               "<image id='main_animations_explosion_1' aX='300' aY='0' aW='100' aH='100'/>"
               "</images>";
    }
    virtual std::string config_xml()
    {
        return "<config><explosionAnimationFrameTime text='0.05'/><fadeEffectDistance text='50'/>"
               "<fadeEffectTotalTime text='1.0'/></config>";
    }

    void fill() override
    {
        put("game_elements_atlas.png", gui_test::white_png(1024, 512));
        put("config.xml", config_xml());
        const auto root = std::filesystem::path(files->resources_folder);
        std::filesystem::create_directories(root / "xml/atlas");
        std::ofstream(root / "xml/atlas/game_elements_atlas.xml") << atlas_xml();
        std::filesystem::create_directories(root / "graphics/main/interface");
        for (const char* name : {"coin.png", "star.png", "destruction_icon.png", "completion_icon.png"})
            std::ofstream(root / "graphics/main/interface" / name, std::ios::binary) << gui_test::white_png(32, 32);
    }

    void SetUp() override
    {
        MediaFixture::SetUp();
        ASSERT_EQ(repo->add_pack("graphics/main/interface", nullptr), KIX::PACK_ADDED);
        ASSERT_TRUE(game::fGetConfig()->load("graphics/main config.xml"));
        KIX::g_frame_time = 0.0f;
    }
    void TearDown() override
    {
        game::fGetConfig()->load(nullptr);  // hands the document back while the repository lives
        KIX::g_frame_time = 0.0f;
        MediaFixture::TearDown();
    }
};

}  // namespace play_test
