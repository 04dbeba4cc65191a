// The generated data the field view's pieces ask for: the 15 water strip
// frames, wide enough that copies 172 pixels apart overlap, the grid's white
// pixel and its label font.
#include "game/view/atlas_cut.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <filesystem>
#include <string>

namespace {

const std::filesystem::path kRoot = FLUMO_RESOURCES_DIR;

TEST(ViewData, WaterStripFramesJoinAndGridResourcesExist)
{
    pugi::xml_document atlas;
    ASSERT_TRUE(game::atlas_load(atlas, (kRoot / game::GAME_ELEMENTS_ATLAS_XML).string().c_str()));
    for (int i = 1; i <= 15; ++i) {
        const std::string id = "main_animations_water_" + std::to_string(i);
        const pugi::xml_node image = game::atlas_find(atlas, id.c_str());
        ASSERT_TRUE(image) << id;
        EXPECT_GE(image.attribute("aW").as_int(), 172) << id;
        EXPECT_GT(image.attribute("aH").as_int(), 0) << id;
    }
    EXPECT_TRUE(std::filesystem::exists(kRoot / "graphics/gui/white_pixel.png"));
    pugi::xml_document fonts;
    ASSERT_TRUE(fonts.load_file((kRoot / "xml/fonts.xml").string().c_str()));
    EXPECT_TRUE(fonts.child("fonts").find_child_by_attribute("name", "font_cg_14_white"));
}

}  // namespace
