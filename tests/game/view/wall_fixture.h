// The view fixture with the pictures of the walls-and-water layers: the
// type-3 wall and shadow pieces 2-23 (plain style) and the seven water kinds
// sized like the pipe channels (all frames of a kind share one place), and
// helpers that read the records back as pieces and water quads.
#pragma once

#include "tests/game/view/view_fixture.h"

#include <string>
#include <utility>
#include <vector>

namespace view_test {

// Width and height of the water kinds 1..7 as the art draws them.
inline constexpr std::pair<int, int> kWaterSizes[8] = {{0, 0},   {24, 50}, {50, 24}, {24, 21},
                                                       {37, 37}, {36, 37}, {36, 36}, {36, 36}};

inline std::string wall_and_water_images()
{
    std::string xml;
    for (int p = 2; p <= 23; ++p)
        xml += "<image id='" + game::obstacle_sprite_id(3, p, 0) + "' aX='" + std::to_string((p - 2) * 51) +
               "' aY='360' aW='50' aH='50'/>";
    for (int k = 1; k <= 7; ++k)
        for (int f = 1; f <= 16; ++f)
            xml += "<image id='" + game::water_sprite_id(k, f) + "' aX='" + std::to_string(1200 + 60 * k) +
                   "' aY='420' aW='" + std::to_string(kWaterSizes[k].first) + "' aH='" +
                   std::to_string(kWaterSizes[k].second) + "'/>";
    return xml;
}

struct WallFixture : ViewFixture
{
    std::string atlas_xml() override { return element_atlas(wall_and_water_images()); }

    // A view whose margin is 0, the worked examples' set-up.
    game::gField_View& make_plain(int width, int height, int scrolling)
    {
        level.scrollingType = scrolling;
        game::gField_View& v = make_view(width, height);
        level.scrollingType = scrolling;
        v.left_margin = 0;
        return v;
    }

    struct Piece
    {
        int number;
        float x, y;
        bool operator==(const Piece&) const = default;
    };
    // The type-3 pieces drawn, in order (other records are left out).
    std::vector<Piece> pieces() const
    {
        const std::string prefix = game::obstacle_sprite_id(3, 0, 0);  // "..._obstacle3_0"
        const std::string stem = prefix.substr(0, prefix.size() - 1);
        std::vector<Piece> out;
        for (const auto& r : rec.records)
            if (r.id.compare(0, stem.size(), stem) == 0)
                out.push_back({std::stoi(r.id.substr(stem.size())), r.x, r.y});
        return out;
    }
};

}  // namespace view_test
