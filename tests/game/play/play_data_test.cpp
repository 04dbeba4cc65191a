// The generated data of the level effects and the pipe piece: every atlas
// picture their code asks for is in "xml/atlas/game_elements_atlas.xml",
// each rectangle inside its page, the burst and icon pictures exist, and
// the band under a pack's picture is one picture for the field and the
// close-up windows.
#include "game/play/field.h"
#include "game/play/pipe_piece.h"
#include "game/view/atlas_cut.h"
#include "game/view/effect.h"
#include "game/view/fade_effect.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

const std::filesystem::path kRoot = FLUMO_RESOURCES_DIR;

// Width and height from a PNG file's header.
bool png_size(const std::filesystem::path& path, uint32_t& w, uint32_t& h)
{
    std::ifstream in(path, std::ios::binary);
    unsigned char head[24] = {};
    if (!in.read(reinterpret_cast<char*>(head), sizeof head) || head[1] != 'P' || head[2] != 'N' || head[3] != 'G')
        return false;
    w = (uint32_t(head[16]) << 24) | (uint32_t(head[17]) << 16) | (uint32_t(head[18]) << 8) | head[19];
    h = (uint32_t(head[20]) << 24) | (uint32_t(head[21]) << 16) | (uint32_t(head[22]) << 8) | head[23];
    return true;
}

// "pack entry" resource names of plain files under the data root.
std::filesystem::path resource_path(const std::string& name)
{
    const auto blank = name.find(' ');
    return kRoot / name.substr(0, blank) / name.substr(blank + 1);
}

TEST(PlayData, EveryAtlasPictureTheCodeAsksForLiesInsideThePage)
{
    uint32_t page_w = 0, page_h = 0;
    ASSERT_TRUE(png_size(resource_path(game::GAME_ELEMENTS_ATLAS_TEXTURE), page_w, page_h));
    pugi::xml_document atlas;
    ASSERT_TRUE(game::atlas_load(atlas, (kRoot / game::GAME_ELEMENTS_ATLAS_XML).string().c_str()));

    std::vector<std::string> ids;
    for (int type = 1; type <= 17; ++type)
        for (bool bonus : {false, true})
            ids.push_back(game::gPipe_Piece::picture_id(type, bonus));
    for (int i = 1; i <= game::EXPLOSION_FRAMES; ++i)
        ids.push_back("main_animations_explosion_" + std::to_string(i));

    for (const auto& id : ids) {
        SCOPED_TRACE(id);
        const pugi::xml_node image = game::atlas_find(atlas, id.c_str());
        ASSERT_TRUE(image);
        const float x = image.attribute("aX").as_float(), y = image.attribute("aY").as_float();
        const float w = image.attribute("aW").as_float(), h = image.attribute("aH").as_float();
        EXPECT_GT(w, 0);
        EXPECT_GT(h, 0);
        EXPECT_GE(x, 0);
        EXPECT_GE(y, 0);
        EXPECT_LE(x + w, static_cast<float>(page_w));
        EXPECT_LE(y + h, static_cast<float>(page_h));
    }
    // The sizes the field's geometry expects: 50-pixel cells.
    EXPECT_EQ(game::atlas_find(atlas, "main_elements_pipes_pipe5").attribute("aW").as_int(), 50);
    EXPECT_EQ(game::atlas_find(atlas, "main_elements_pipes_pipe9").attribute("aW").as_int(), 100);
    EXPECT_EQ(game::atlas_find(atlas, "main_elements_pipes_pipe9").attribute("aH").as_int(), 50);
    EXPECT_EQ(game::atlas_find(atlas, "main_elements_pipes_pipe15").attribute("aH").as_int(), 100);
}

TEST(PlayData, BurstAndPopupPicturesExist)
{
    for (const char* name :
         {game::COIN_TEXTURE, game::STAR_TEXTURE, game::DESTRUCTION_ICON_TEXTURE, game::COMPLETION_ICON_TEXTURE}) {
        uint32_t w = 0, h = 0;
        EXPECT_TRUE(png_size(resource_path(name), w, h)) << name;
        EXPECT_GT(w, 0u) << name;
    }
}

// The field and every close-up window name the band by one name, so the
// repository holds one texture for both while the close-up shows.
TEST(PlayData, ThePackBandIsOnePictureForTheFieldAndTheCloseUps)
{
    EXPECT_STREQ(game::PACK_STRIPE_TEXTURE, "graphics/main/interface stripe.png");
    uint32_t w = 0, h = 0;
    EXPECT_TRUE(png_size(resource_path(game::PACK_STRIPE_TEXTURE), w, h));
    EXPECT_GT(w, 0u);
    for (int pack = 1; pack <= 9; ++pack) {
        SCOPED_TRACE(pack);
        pugi::xml_document window;
        ASSERT_TRUE(window.load_file((kRoot / ("xml/Game/close_up_pack" + std::to_string(pack) + ".xml")).c_str()));
        const pugi::xml_node band = window.find_node(
            [](pugi::xml_node n) { return std::string(n.name()) == "IMAGE" && n.attribute("ID").as_int() == 99; });
        ASSERT_TRUE(band);
        EXPECT_STREQ(band.attribute("TEXTURE").value(), game::PACK_STRIPE_TEXTURE);
    }
}

}  // namespace
