// gSprite9 on a renderer over the recording device and a real repository:
// the smallest size from the corners, stretching around the centre, parts
// that are missing, the texture addressing and the frame's transform.
#include "framework/sprite9.h"

#include "tests/framework/media_fixture.h"

#include "engine/platform/render_state.h"

#include <pugixml.hpp>

#include <map>

namespace {

using namespace KIX;
using namespace KIX_GF;

// Screen box of one drawn part, compared exactly because every expected edge is a whole number.
struct Box
{
    float left, top, right, bottom;
    bool operator==(const Box& o) const
    {
        return left == o.left && top == o.top && right == o.right && bottom == o.bottom;
    }
};

// Lets gtest print a Box when a comparison fails.
std::ostream& operator<<(std::ostream& out, const Box& b)
{
    return out << "(" << b.left << ", " << b.top << ") - (" << b.right << ", " << b.bottom << ")";
}

struct Sprite9Test : framework_test::MediaFixture
{
    void fill() override
    {
        // Each part gets its own 16 x 16 picture, so the corners make a 32 x 32 minimum. short.png
        // is 16 x 8 for the uneven lower row.
        for (const char* name : {"ul", "up", "ur", "lt", "mid", "rt", "dl", "dn", "dr"})
            put(std::string(name) + ".png", gui_test::white_png(16, 16));
        put("short.png", gui_test::white_png(16, 8));
    }

    // Pictures are named by pack and file, as "media ul.png".
    static std::string f(const char* name) { return std::string("media ") + name + ".png"; }
    static gSprite9 full()
    {
        // The arguments follow the parts' order: upper row, middle row, lower row, each left to
        // right.
        return gSprite9(f("ul"), f("up"), f("ur"), f("lt"), f("mid"), f("rt"), f("dl"), f("dn"), f("dr"));
    }

    // The drawn box of each present part, keyed by part, in drawing order.
    std::map<int, Box> drawn(gSprite9& frame)
    {
        frame.draw();
        const std::vector<KS_VERTEX> v = drawn_vertices();
        std::map<int, Box> out;
        size_t at = 0;
        // Parts are walked in PART order, which must match the order draw emits them. Each present
        // part takes four vertices, with v[at] its top-left and v[at + 2] its bottom-right corner.
        for (int p = 0; p < gSprite9::PART_COUNT; ++p) {
            if (!frame.part(gSprite9::PART(p)).is_loaded())
                continue;
            EXPECT_LE(at + 4, v.size());
            // Stops rather than read past the vertices when fewer were drawn than expected.
            if (at + 4 > v.size())
                break;
            out[p] = {v[at].position.x, v[at].position.y, v[at + 2].position.x, v[at + 2].position.y};
            at += 4;
        }
        EXPECT_EQ(at, v.size()) << "only present parts draw";
        return out;
    }
};

TEST_F(Sprite9Test, CornersGiveTheSmallestSizeAndTheMiddleStartsEmpty)
{
    gSprite9 frame = full();
    // -1 marks a size not yet known, before any texture is loaded.
    EXPECT_EQ(frame.get_width(), -1.0f);
    frame.load_textures();
    EXPECT_FLOAT_EQ(frame.get_min_width(), 32.0f);
    EXPECT_FLOAT_EQ(frame.get_min_height(), 32.0f);
    EXPECT_FLOAT_EQ(frame.get_width(), 32.0f);
    EXPECT_FLOAT_EQ(frame.get_height(), 32.0f);
    // The middle has no size of its own until the frame is stretched beyond its corners.
    EXPECT_FLOAT_EQ(frame.part(gSprite9::MID).get_width(), 0.0f);
    EXPECT_FLOAT_EQ(frame.part(gSprite9::MID).get_height(), 0.0f);

    // A size below the corners' minimum is raised to 32 x 32.
    frame.set_size(10, 10);
    EXPECT_FLOAT_EQ(frame.get_width(), 32.0f);
    EXPECT_FLOAT_EQ(frame.get_height(), 32.0f);
}

TEST_F(Sprite9Test, StretchedFrameClosesAroundItsCentre)
{
    gSprite9 frame = full();
    frame.load_textures();
    frame.set_position(200.0f, 100.0f);
    // A 100 x 60 frame centred on (200, 100) spans x 150..250 and y 70..130. The 16-pixel corners
    // leave the middle 68 x 28, at x 166..234 and y 86..114, and the edges fill the strips
    // between.
    frame.set_size(100, 60);
    auto boxes = drawn(frame);
    ASSERT_EQ(boxes.size(), 9u);
    EXPECT_EQ(boxes[gSprite9::MID], (Box{166, 86, 234, 114}));
    EXPECT_EQ(boxes[gSprite9::UP], (Box{166, 70, 234, 86}));
    EXPECT_EQ(boxes[gSprite9::DN], (Box{166, 114, 234, 130}));
    EXPECT_EQ(boxes[gSprite9::LT], (Box{150, 86, 166, 114}));
    EXPECT_EQ(boxes[gSprite9::RT], (Box{234, 86, 250, 114}));
    EXPECT_EQ(boxes[gSprite9::UL], (Box{150, 70, 166, 86}));
    EXPECT_EQ(boxes[gSprite9::UR], (Box{234, 70, 250, 86}));
    EXPECT_EQ(boxes[gSprite9::DL], (Box{150, 114, 166, 130}));
    EXPECT_EQ(boxes[gSprite9::DR], (Box{234, 114, 250, 130}));

    // The parts hang from the frame's transform.
    frame.get_transform()->translate(10.0f, -20.0f);
    // The translation moves every part by (10, -20): UL goes from (150, 70) to (160, 50).
    boxes = drawn(frame);
    EXPECT_EQ(boxes[gSprite9::UL], (Box{160, 50, 176, 66}));
    EXPECT_EQ(boxes[gSprite9::MID], (Box{176, 66, 244, 94}));

    // Released and loaded again, the frame keeps its size.
    frame.release_textures();
    EXPECT_FALSE(frame.part(gSprite9::UL).is_loaded());
    // Loading again after a release does not reset the size to the corners' minimum.
    frame.load_textures();
    EXPECT_FLOAT_EQ(frame.get_width(), 100.0f);
    EXPECT_FLOAT_EQ(frame.get_height(), 60.0f);
}

TEST_F(Sprite9Test, EdgesAndMiddleWrapTheirTexturesCornersClamp)
{
    gSprite9 frame = full();
    // The addresses are set at construction, before any texture loads.
    EXPECT_EQ(frame.part(gSprite9::UP).state.address(), ADDRESS_WRAP_U);
    EXPECT_EQ(frame.part(gSprite9::DN).state.address(), ADDRESS_WRAP_U);
    EXPECT_EQ(frame.part(gSprite9::LT).state.address(), ADDRESS_WRAP_V);
    EXPECT_EQ(frame.part(gSprite9::RT).state.address(), ADDRESS_WRAP_V);
    EXPECT_EQ(frame.part(gSprite9::MID).state.address(), ADDRESS_WRAP);
    for (auto corner : {gSprite9::UL, gSprite9::UR, gSprite9::DL, gSprite9::DR})
        EXPECT_EQ(frame.part(corner).state.address(), ADDRESS_CLAMP);
}

TEST_F(Sprite9Test, MissingPartsCountNothingAndPlacingFallsBackToTheLowerEdge)
{
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(R"(<FRAME ul="media ul.png" ur="media ur.png" lt="media lt.png" rt="media rt.png"
                                         dl="media dl.png" dn="media dn.png" dr="media dr.png"/>)"));
    // Parts are read from attributes named after them; "up" and "mid" are absent and stay
    // nameless.
    gSprite9 frame(doc.first_child());
    EXPECT_TRUE(frame.part(gSprite9::UP).get_file().empty());
    EXPECT_TRUE(frame.part(gSprite9::MID).get_file().empty());
    frame.load_textures();
    frame.set_position(100.0f, 100.0f);
    // A 64 x 48 frame around (100, 100) spans x 68..132 and y 76..124, so DN is 64 - 32 = 32 wide
    // and LT is 48 - 32 = 16 high.
    frame.set_size(64, 48);
    auto boxes = drawn(frame);
    EXPECT_EQ(boxes.size(), 7u);
    EXPECT_EQ(boxes.count(gSprite9::UP), 0u);
    // Width 32 of the lower edge, height 16 of the left edge around the centre.
    EXPECT_EQ(boxes[gSprite9::DN], (Box{84, 108, 116, 124}));
    // The corners land as they would with a full set of parts: UL at x 68..84, y 76..92.
    EXPECT_EQ(boxes[gSprite9::UL], (Box{68, 76, 84, 92}));
    EXPECT_EQ(boxes[gSprite9::LT], (Box{68, 92, 84, 108}));
}

TEST_F(Sprite9Test, ShorterLowerCornersMakeTheFrameExactlyAsHighAsItsSize)
{
    // Only the lower corners are short: DL and DR are 16 x 8, while DN stays 16 x 16.
    gSprite9 frame(f("ul"), f("up"), f("ur"), f("lt"), f("mid"), f("rt"), "media short.png", f("dn"),
                   "media short.png");
    frame.load_textures();
    EXPECT_FLOAT_EQ(frame.get_min_height(), 24.0f) << "upper row 16 + lower row 8";
    frame.set_position(0.0f, 0.0f);
    // At 40 x 40 on the origin, the middle is 40 - 32 = 8 wide and 40 - 24 = 16 high.
    frame.set_size(40, 40);
    auto boxes = drawn(frame);
    // The middle (16 high) is centred; the rows above and below close on it.
    EXPECT_EQ(boxes[gSprite9::MID], (Box{-4, -8, 4, 8}));
    // The upper row, 16 high, ends where the middle starts at -8, so it begins at -24.
    EXPECT_FLOAT_EQ(boxes[gSprite9::UL].top, -24.0f);
    EXPECT_FLOAT_EQ(boxes[gSprite9::DL].top, 8.0f);
    // The lower corners, 8 high, run from 8 to 16, so the frame spans -24..16, exactly 40.
    EXPECT_FLOAT_EQ(boxes[gSprite9::DL].bottom - boxes[gSprite9::UL].top, 40.0f);
}

}  // namespace
