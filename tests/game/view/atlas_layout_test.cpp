// The generated atlas pages are no larger than their pictures need and keep
// every picture apart: each picture with its extruded border lies inside its
// page, no two borders overlap, the border repeats the picture's edge pixels
// (so a filtered sample at the edge never reaches a neighbour), and the
// pictures with their borders fill nearly all of the page.
#include "engine/platform/texture_png.h"
#include "game/view/atlas_cut.h"
#include "game/view/element_ids.h"
#include "tests/game/view/atlas_check.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using game_view_test::kRoot;

struct Slot
{
    std::string id;
    int x = 0, y = 0, w = 0, h = 0;
};

struct Page
{
    KIX::KS_PNG_PICTURE picture;
    int gutter = -1;
    std::vector<Slot> slots;
};

bool read_page(const char* xml, const char* texture, Page& page)
{
    const std::string name = texture;
    std::ifstream file(kRoot / name.substr(0, name.find(' ')) / name.substr(name.find(' ') + 1), std::ios::binary);
    const std::vector<char> bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    if (!KIX::png_decode(bytes.data(), static_cast<int>(bytes.size()), page.picture))
        return false;
    pugi::xml_document document;
    if (!game::atlas_load(document, (kRoot / xml).string().c_str()))
        return false;
    const pugi::xml_node images = document.child("images");
    if (images.attribute("width").as_int() != page.picture.width ||
        images.attribute("height").as_int() != page.picture.height)
        return false;
    page.gutter = images.attribute("gutter").as_int(-1);
    for (pugi::xml_node image : images.children("image"))
        page.slots.push_back(Slot{image.attribute("id").value(), image.attribute("aX").as_int(),
                                  image.attribute("aY").as_int(), image.attribute("aW").as_int(),
                                  image.attribute("aH").as_int()});
    return true;
}

std::uint32_t pixel(const KIX::KS_PNG_PICTURE& p, int x, int y)
{
    return p.pixels[static_cast<size_t>(y) * static_cast<size_t>(p.width) + static_cast<size_t>(x)];
}

// Every picture with its border inside the page; the first overlapping pair
// of borders, or the first border pixel that is not its picture's edge
// pixel, is reported; returns the share of the page the bordered pictures
// cover.
double check_page(const Page& page)
{
    const int g = page.gutter;
    const int pw = page.picture.width, ph = page.picture.height;
    long long covered = 0;
    for (size_t i = 0; i < page.slots.size(); ++i) {
        const Slot& s = page.slots[i];
        SCOPED_TRACE(s.id);
        EXPECT_GT(s.w, 0);
        EXPECT_GT(s.h, 0);
        EXPECT_GE(s.x - g, 0);
        EXPECT_GE(s.y - g, 0);
        EXPECT_LE(s.x + s.w + g, pw);
        EXPECT_LE(s.y + s.h + g, ph);
        if (s.w <= 0 || s.h <= 0 || s.x - g < 0 || s.y - g < 0 || s.x + s.w + g > pw || s.y + s.h + g > ph)
            continue;
        covered += 1LL * (s.w + 2 * g) * (s.h + 2 * g);
        for (size_t j = i + 1; j < page.slots.size(); ++j) {
            const Slot& o = page.slots[j];
            const bool apart = s.x + s.w + g <= o.x - g || o.x + o.w + g <= s.x - g || s.y + s.h + g <= o.y - g ||
                               o.y + o.h + g <= s.y - g;
            EXPECT_TRUE(apart) << "overlaps " << o.id;
        }
        int wrong = 0;
        for (int y = s.y - g; y < s.y + s.h + g; ++y)
            for (int x = s.x - g; x < s.x + s.w + g; ++x) {
                const bool border = x < s.x || y < s.y || x >= s.x + s.w || y >= s.y + s.h;
                if (border && pixel(page.picture, x, y) != pixel(page.picture, std::clamp(x, s.x, s.x + s.w - 1),
                                                                 std::clamp(y, s.y, s.y + s.h - 1)))
                    ++wrong;
            }
        EXPECT_EQ(wrong, 0) << "border pixels that are not the picture's edge";
    }
    return static_cast<double>(covered) / (static_cast<double>(pw) * ph);
}

TEST(AtlasLayout, EveryPageKeepsItsPicturesApartInsideAndFillsItself)
{
    struct Case
    {
        const char* xml;
        const char* texture;
        size_t at_least;  // pictures the page holds
    };
    const Case cases[] = {
        {game::GAME_ELEMENTS_ATLAS_XML, game::GAME_ELEMENTS_ATLAS_TEXTURE, 200},
        {game::decor_atlas_xml(1), game::decor_atlas_texture(1), 36},
        {game::decor_atlas_xml(3), game::decor_atlas_texture(3), 36},
        {game::decor_atlas_xml(5), game::decor_atlas_texture(5), 36},
        {game::decor_atlas_xml(7), game::decor_atlas_texture(7), 18},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.xml);
        Page page;
        ASSERT_TRUE(read_page(c.xml, c.texture, page)) << "page, description and their sizes";
        EXPECT_GE(page.slots.size(), c.at_least);
        // Sprites are drawn with linear filtering: one texel of border at
        // least, so a sample at a picture's edge stays in that picture.
        EXPECT_GE(page.gutter, 1);
        const double share = check_page(page);
        // No larger than needed: the bordered pictures cover nearly all of
        // the page (a page rounded up to powers of two covered under half).
        EXPECT_GE(share, 0.9) << page.picture.width << " x " << page.picture.height;
        EXPECT_LE(share, 1.0);
    }
}

}  // namespace
