// A data root for the water strip and the grid: a small game elements atlas with
// the water strip frames at known places, the grid's white pixel and a
// configuration document the test picks, over the recording renderer.
#pragma once

#include "tests/game/play/play_fixture.h"

#include <string>

namespace strip_test {

struct StripFixture : play_test::PlayFixture
{
    std::string frame_time = "0.1";

    std::string atlas_xml() override
    {
        std::string xml = "<images>";
        for (int i = 1; i <= 15; ++i)  // frame i at x = 10 i, 180 x 24 (frame 7 is missing)
            if (i != 7)
                xml += "<image id='main_animations_water_" + std::to_string(i) + "' aX='" + std::to_string(10 * i) +
                       "' aY='100' aW='180.6' aH='24'/>";
        return xml + "</images>";
    }
    std::string config_xml() override
    {
        return "<config><waterAnimationFrameTime text='" + frame_time + "'/></config>";
    }
    void fill() override
    {
        PlayFixture::fill();
        const auto gui = std::filesystem::path(files->resources_folder) / "graphics/gui";
        std::filesystem::create_directories(gui);
        std::ofstream(gui / "white_pixel.png", std::ios::binary) << gui_test::white_png(4, 4);
    }
    void SetUp() override
    {
        PlayFixture::SetUp();
        ASSERT_EQ(repo->add_pack("graphics/gui", nullptr), KIX::PACK_ADDED);
    }
    int uses(const char* name)
    {
        const auto* record = repo->find(name);
        return record ? record->use_count : 0;
    }
};

}  // namespace strip_test
