// The art maker's arithmetic and parsing: packing with gutters, edge
// extrusion, the art list's form, and the pipe painter's channel.
#include "tools/artgen/art_list.h"
#include "tools/artgen/atlas.h"
#include "tools/artgen/packer.h"
#include "tools/artgen/painters.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <algorithm>
#include <utility>

namespace {

using artgen::PackResult;
using artgen::PackSize;

bool slots_overlap(const PackSize& a, const artgen::PackPlace& pa, const PackSize& b, const artgen::PackPlace& pb,
                   int g)
{
    return pa.x - g < pb.x + b.width + g && pb.x - g < pa.x + a.width + g && pa.y - g < pb.y + b.height + g &&
           pb.y - g < pa.y + a.height + g;
}

TEST(ArtgenPacker, SlotsKeepTheirGuttersInsideThePageAndApart)
{
    const std::vector<PackSize> sizes{{50, 50}, {100, 50}, {100, 100}, {30, 12}, {50, 50}, {7, 90}};
    for (int gutter : {0, 1, 2, 4}) {
        PackResult r;
        std::string error;
        ASSERT_TRUE(artgen::pack_shelves(sizes, 256, 4096, gutter, r, error)) << error;
        ASSERT_EQ(r.places.size(), sizes.size());
        int bottom = 0;  // the page ends at the lowest slot: no spare rows
        for (size_t i = 0; i < sizes.size(); ++i)
            bottom = std::max(bottom, r.places[i].y + sizes[i].height + gutter);
        EXPECT_EQ(r.page_height, bottom);
        for (size_t i = 0; i < sizes.size(); ++i) {
            EXPECT_GE(r.places[i].x - gutter, 0);
            EXPECT_GE(r.places[i].y - gutter, 0);
            EXPECT_LE(r.places[i].x + sizes[i].width + gutter, r.page_width);
            EXPECT_LE(r.places[i].y + sizes[i].height + gutter, r.page_height);
            for (size_t j = i + 1; j < sizes.size(); ++j)
                EXPECT_FALSE(slots_overlap(sizes[i], r.places[i], sizes[j], r.places[j], gutter)) << i << " " << j;
        }
    }
}

TEST(ArtgenPacker, TallestFirstOnShelvesAndSameInputSamePlaces)
{
    // 100-high first at the top left, gutter 2: picture at (2, 2); the next
    // fits beside it on the same shelf.
    const std::vector<PackSize> sizes{{50, 50}, {100, 100}};
    PackResult a, b;
    std::string error;
    ASSERT_TRUE(artgen::pack_shelves(sizes, 256, 4096, 2, a, error));
    EXPECT_EQ(a.places[1].x, 2);
    EXPECT_EQ(a.places[1].y, 2);
    EXPECT_EQ(a.places[0].x, 106);
    EXPECT_EQ(a.places[0].y, 2);
    EXPECT_EQ(a.page_height, 104);  // the rows used, not rounded up
    ASSERT_TRUE(artgen::pack_shelves(sizes, 256, 4096, 2, b, error));
    EXPECT_EQ(a.places[0].x, b.places[0].x);
    EXPECT_EQ(a.places[1].y, b.places[1].y);
}

TEST(ArtgenPacker, RefusesWhatCannotFit)
{
    PackResult r;
    std::string error;
    EXPECT_FALSE(artgen::pack_shelves({{253, 10}}, 256, 4096, 2, r, error));  // 257 with its gutter
    EXPECT_FALSE(artgen::pack_shelves({{100, 100}, {100, 100}, {100, 100}}, 128, 256, 2, r, error));
    EXPECT_FALSE(artgen::pack_shelves({{0, 10}}, 256, 4096, 2, r, error));
    EXPECT_TRUE(artgen::pack_smallest({{100, 100}, {100, 100}, {100, 100}}, 1024, 2, r, error));
    EXPECT_EQ(1LL * r.page_width * r.page_height, 3LL * 104 * 104);  // the three slots and nothing more
}

TEST(ArtgenPacker, ShortPicturesStackUnderATallerOneOnItsShelf)
{
    // Gutter 0, width 100: the 100-high picture opens a shelf 100 rows
    // high; the first 40x40 starts a column beside it, the second and the
    // 40x20 stack under it in that column instead of opening new shelves.
    const std::vector<PackSize> sizes{{50, 100}, {40, 40}, {40, 40}, {40, 20}};
    PackResult r;
    std::string error;
    ASSERT_TRUE(artgen::pack_shelves(sizes, 100, 4096, 0, r, error)) << error;
    const std::vector<std::pair<int, int>> expected{{0, 0}, {50, 0}, {50, 40}, {50, 80}};
    for (size_t i = 0; i < sizes.size(); ++i) {
        EXPECT_EQ(r.places[i].x, expected[i].first) << i;
        EXPECT_EQ(r.places[i].y, expected[i].second) << i;
    }
    EXPECT_EQ(r.page_height, 100);
    EXPECT_EQ(artgen::used_width(sizes, r, 0), 90);
    // A picture wider than the column does not go under it.
    ASSERT_TRUE(artgen::pack_shelves({{50, 100}, {40, 40}, {45, 30}}, 100, 4096, 0, r, error)) << error;
    EXPECT_EQ(r.places[2].y, 100);
}

TEST(ArtgenPacker, SmallestPageIsTrimmedToItsColumnsAndRows)
{
    // Nine 30x30 pictures with a 1-pixel gutter: 32x32 slots, 9216 pixels,
    // and the page holds exactly that whatever width wins.
    const std::vector<PackSize> sizes(9, PackSize{30, 30});
    PackResult r;
    std::string error;
    ASSERT_TRUE(artgen::pack_smallest(sizes, 4096, 1, r, error)) << error;
    EXPECT_EQ(1LL * r.page_width * r.page_height, 9LL * 32 * 32);
    EXPECT_EQ(r.page_width, r.page_height) << "the squarer of equal areas";
    EXPECT_FALSE(artgen::pack_smallest({{300, 10}}, 256, 2, r, error)) << "wider than the largest page";
}

TEST(ArtgenAtlas, GutterRepeatsTheEdgePixels)
{
    artgen::Picture pic(2, 2);
    pic.at(0, 0) = 0xff000001;
    pic.at(1, 0) = 0xff000002;
    pic.at(0, 1) = 0xff000003;
    pic.at(1, 1) = 0xff000004;
    artgen::Picture page(8, 8);
    artgen::blit_extruded(pic, 3, 3, 2, page);
    EXPECT_EQ(page.at(3, 3), 0xff000001u);
    EXPECT_EQ(page.at(1, 1), 0xff000001u);  // corner
    EXPECT_EQ(page.at(6, 2), 0xff000002u);  // right of the top row, above it
    EXPECT_EQ(page.at(2, 4), 0xff000003u);  // left of the bottom row
    EXPECT_EQ(page.at(6, 6), 0xff000004u);
    EXPECT_EQ(page.at(0, 0), 0u);  // outside the gutter
    EXPECT_EQ(page.at(7, 7), 0u);
}

TEST(ArtgenAtlas, DescriptionListsEveryPictureWithItsRectangle)
{
    std::vector<artgen::NamedPicture> pics{{"a", artgen::Picture(10, 20)}, {"b&c", artgen::Picture(30, 5)}};
    artgen::Atlas atlas;
    std::string error;
    ASSERT_TRUE(artgen::build_atlas(pics, 1024, 2, atlas, error)) << error;
    const std::string xml = artgen::atlas_xml(pics, atlas);
    // Element by element as the game reads it: the first picture's
    // rectangle, and a name that needs escaping comes back whole.
    pugi::xml_document d;
    ASSERT_TRUE(d.load_string(xml.c_str())) << xml;
    const pugi::xml_node first = d.child("images").child("image");
    EXPECT_STREQ(first.attribute("id").value(), "a");
    EXPECT_EQ(first.attribute("aX").as_int(-1), atlas.places[0].x);
    EXPECT_EQ(first.attribute("aY").as_int(-1), atlas.places[0].y);
    EXPECT_EQ(first.attribute("aW").as_int(), 10);
    EXPECT_EQ(first.attribute("aH").as_int(), 20);
    EXPECT_STREQ(first.next_sibling("image").attribute("id").value(), "b&c");
    EXPECT_NE(xml.find("id=\"b&amp;c\""), std::string::npos);
}

TEST(ArtgenList, ReadsSvgAndPainterLinesAndRejectsBadOnes)
{
    std::vector<artgen::ArtEntry> e;
    std::string error;
    ASSERT_TRUE(artgen::parse_art_list("# comment\n\npipe1 50x50 @pipe 1 bonus  # tail\n"
                                       "coin.png - art/coin.svg style=a.css style=b.css\n",
                                       "/src", e, error))
        << error;
    ASSERT_EQ(e.size(), 2u);
    EXPECT_EQ(e[0].painter, "pipe");
    EXPECT_EQ(e[0].args, (std::vector<std::string>{"1", "bonus"}));
    EXPECT_EQ(e[0].line, 3);
    EXPECT_EQ(e[1].width, 0);
    EXPECT_EQ(e[1].svg_path, "/src/art/coin.svg");
    EXPECT_EQ(e[1].style_paths, (std::vector<std::string>{"/src/a.css", "/src/b.css"}));

    for (const char* bad : {"a 50x50\n", "a 50 @pipe 1\n", "a 0x5 x.svg\n", "a 5x5 x.svg size=3\n",
                            "a 5x5 x.svg\na 5x5 y.svg\n", "a - @pipe 1\n"}) {
        std::vector<artgen::ArtEntry> out;
        EXPECT_FALSE(artgen::parse_art_list(bad, "", out, error)) << bad;
    }
}

TEST(ArtgenPainters, PipeChannelIsOpenInTheRimOverlayOnly)
{
    auto render = [](const std::vector<std::string>& args) {
        artgen::ArtEntry e;
        e.name = "p";
        e.width = 50;
        e.height = 50;
        e.painter = "pipe";
        e.args = args;
        artgen::Picture p;
        std::string error;
        EXPECT_TRUE(artgen::render_entry(e, p, error)) << error;
        return p;
    };
    // A straight pipe (right-left): channel rows 13..36 along the middle,
    // walls just outside it, nothing in the corners.
    const auto body = render({"5"});
    const auto rim = render({"5", "frame"});
    EXPECT_EQ(body.at(25, 25) >> 24, 255u);
    EXPECT_EQ(rim.at(25, 25) >> 24, 0u);
    EXPECT_EQ(rim.at(10, 20) >> 24, 0u);
    EXPECT_EQ(body.at(25, 9) >> 24, 255u);
    EXPECT_EQ(rim.at(25, 9) >> 24, 255u);
    EXPECT_EQ(body.at(25, 1) >> 24, 0u);

    artgen::ArtEntry bad;
    bad.width = 50;
    bad.height = 50;
    bad.painter = "pipe";
    bad.args = {"13"};
    artgen::Picture p;
    std::string error;
    EXPECT_FALSE(artgen::render_entry(bad, p, error));
}

}  // namespace
