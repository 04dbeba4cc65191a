// Checks of the generated atlases the view and resource tests share: a PNG
// page's size, and ids that stand exactly once in an atlas, inside its page.
#pragma once

#include "game/view/atlas_cut.h"
#include "game/view/element_ids.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace game_view_test {

// The inline variable gives every test file that includes this header the same root.
inline const std::filesystem::path kRoot = FLUMO_RESOURCES_DIR;

inline bool png_size(const std::filesystem::path& path, uint32_t& w, uint32_t& h)
{
    std::ifstream in(path, std::ios::binary);
    unsigned char head[24] = {};
    // Only the read of 24 bytes and the second signature byte 'P' are checked; on failure w and h
    // are left unchanged.
    if (!in.read(reinterpret_cast<char*>(head), sizeof head) || head[1] != 'P')
        return false;
    // PNG stores width and then height as big-endian 32-bit values at bytes 16 to 23, after the
    // signature and the IHDR chunk header; bytes 00 00 04 00 give 1024.
    w = (uint32_t(head[16]) << 24) | (uint32_t(head[17]) << 16) | (uint32_t(head[18]) << 8) | head[19];
    h = (uint32_t(head[20]) << 24) | (uint32_t(head[21]) << 16) | (uint32_t(head[22]) << 8) | head[23];
    return true;
}

inline void expect_inside(const char* xml, const char* texture, const std::vector<std::string>& ids)
{
    const std::string name = texture;
    uint32_t pw = 0, ph = 0;
    // The texture name is split at its first space into folder and file, so "graphics/main
    // page.png" becomes kRoot/graphics/main/page.png; an ASSERT failure here returns only from
    // this function.
    ASSERT_TRUE(png_size(kRoot / name.substr(0, name.find(' ')) / name.substr(name.find(' ') + 1), pw, ph)) << texture;
    pugi::xml_document atlas;
    ASSERT_TRUE(game::atlas_load(atlas, (kRoot / xml).string().c_str())) << xml;
    for (const auto& id : ids) {
        SCOPED_TRACE(id);
        int count = 0;
        for (pugi::xml_node n : atlas.child("images").children())
            count += id == n.attribute("id").value();
        EXPECT_EQ(count, 1);
        const pugi::xml_node image = game::atlas_find(atlas, id.c_str());
        const float x = image.attribute("aX").as_float(), y = image.attribute("aY").as_float();
        const float w = image.attribute("aW").as_float(), h = image.attribute("aH").as_float();
        EXPECT_GT(w, 0);
        EXPECT_GT(h, 0);
        EXPECT_GE(x, 0);
        EXPECT_GE(y, 0);
        // The right and bottom edges may touch the page edge but not pass it: x 994 with w 30 fits
        // a 1024 page, x 1000 with w 30 does not.
        EXPECT_LE(x + w, static_cast<float>(pw));
        EXPECT_LE(y + h, static_cast<float>(ph));
    }
}

// The ids of the pipe, obstacle, ground and mark layers, with the tiles of
// the given styles.
inline std::vector<std::string> element_layer_ids(const std::vector<int>& tile_styles)
{
    std::vector<std::string> ids;
    // The fixed part has 17 + 12 + 7 + 5 + 3 + 4 + 1 = 49 ids, and one tile id is added per style,
    // so styles {1, 3, 5} give 52.
    for (int n = 1; n <= 17; ++n)
        ids.push_back(game::pipe_sprite_id(n));
    for (int n = 1; n <= 12; ++n)
        ids.push_back(game::frame_sprite_id(n));
    for (int k = 1; k <= 7; ++k)
        ids.push_back(game::active_frame_id(k));
    for (int t : {1, 2, 4, 7, 8})  // the pictures the obstacle pass draws
        ids.push_back(game::obstacle_sprite_id(t, 1, 0));
    for (int f = 1; f <= 3; ++f)
        ids.push_back(game::glow_sprite_id(f));
    for (int f = 1; f <= 4; ++f)
        ids.push_back(game::coin_sprite_id(f));
    ids.push_back(game::OPEN_CONNECTION_ID);
    for (int style : tile_styles)
        ids.push_back(game::tile_sprite_id(style));
    return ids;
}

}  // namespace game_view_test
