// The computed field pictures as the field view uses them: pipe pieces whose
// channel meets the 24-pixel water pictures and whose ends show, wall stones
// that join from piece to piece, decorations that stay inside their sprite
// and fill enough of it to be seen.
#include "tools/artgen/art_list.h"
#include "tools/artgen/painters.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

artgen::Picture render(const std::string& painter, int w, int h, const std::vector<std::string>& args)
{
    artgen::ArtEntry e;
    e.name = "p";
    e.width = w;
    e.height = h;
    e.painter = painter;
    e.args = args;
    artgen::Picture p;
    std::string error;
    EXPECT_TRUE(artgen::render_entry(e, p, error)) << painter << " " << error;
    return p;
}

unsigned alpha(const artgen::Picture& p, int x, int y) { return p.at(x, y) >> 24; }

enum : unsigned
{
    UP = 1,
    RIGHT = 2,
    DOWN = 4,
    LEFT = 8
};

// A point of a cell side seen from the side: `depth` pixels into the cell
// from the middle of side `side`, moved `across` pixels along the side.
void side_point(unsigned side, int cell_x, int depth, int across, int& x, int& y)
{
    const int mid = 25;
    switch (side) {
    case UP:
        x = cell_x + mid + across;
        y = depth;
        break;
    case DOWN:
        x = cell_x + mid + across;
        y = 49 - depth;
        break;
    case LEFT:
        x = cell_x + depth;
        y = mid + across;
        break;
    default:
        x = cell_x + 49 - depth;
        y = mid + across;
        break;
    }
}

TEST(ArtgenFieldArt, EveryPipeOpeningHasAChannelOf24PixelsAndAFlangeWiderThanThePipe)
{
    // Openings of each type at angle 0 (part 0, part 1) toward other
    // cells; the joint between a two-cell pipe's parts is left out.
    const struct
    {
        int type;
        unsigned part0, part1;
    } pipes[] = {
        {1, LEFT, 0},
        {2, UP | RIGHT | DOWN, 0},
        {3, UP | RIGHT | DOWN | LEFT, 0},
        {4, UP | LEFT, 0},
        {5, RIGHT | LEFT, 0},
        {6, DOWN, UP},
        {7, UP | DOWN, UP | DOWN},
        {8, DOWN, DOWN},
        {9, UP | LEFT, RIGHT | DOWN},
        {10, UP, UP | DOWN},
        {11, DOWN | LEFT, RIGHT},
        {12, UP | DOWN, RIGHT},
    };
    for (const auto& pipe : pipes)
        for (const bool bonus : {false, true}) {
            const int w = pipe.type >= 6 ? 100 : 50;
            std::vector<std::string> args{std::to_string(pipe.type)};
            if (bonus)
                args.push_back("bonus");
            const auto body = render("pipe", w, 50, args);
            args.push_back("frame");
            const auto frame = render("pipe", w, 50, args);
            for (int part = 0; part < (w == 100 ? 2 : 1); ++part) {
                const unsigned open = part == 0 ? pipe.part0 : pipe.part1;
                for (unsigned side = UP; side <= LEFT; side <<= 1) {
                    if (w == 100 && ((part == 0 && side == RIGHT) || (part == 1 && side == LEFT)))
                        continue;
                    const std::string where = "type " + std::to_string(pipe.type) + (bonus ? " bonus" : "") + " part " +
                                              std::to_string(part) + " side " + std::to_string(side);
                    int x, y;
                    if (!(open & side)) {
                        side_point(side, 50 * part, 0, 0, x, y);
                        EXPECT_EQ(alpha(body, x, y), 0u) << where << ": no opening, nothing at the side";
                        continue;
                    }
                    // The water channel: open in the overlay over exactly
                    // 24 pixels (-12 .. 11 around the middle), filled in
                    // the body; the walls just outside it.
                    for (int across = -12; across <= 11; ++across) {
                        side_point(side, 50 * part, 1, across, x, y);
                        EXPECT_EQ(alpha(frame, x, y), 0u) << where << " across " << across;
                        EXPECT_EQ(alpha(body, x, y), 255u) << where << " across " << across;
                    }
                    for (const int across : {-14, 13}) {
                        side_point(side, 50 * part, 1, across, x, y);
                        EXPECT_EQ(alpha(frame, x, y), 255u) << where << " wall at " << across;
                    }
                    // The flange at the end reaches past the pipe's own
                    // width, which ends before it 12 pixels further in.
                    for (const int across : {-23, 22}) {
                        side_point(side, 50 * part, 3, across, x, y);
                        EXPECT_EQ(alpha(frame, x, y), 255u) << where << " flange at " << across;
                        // Beside a lone straight arm nothing is drawn.
                        side_point(side, 50 * part, 15, across, x, y);
                        const unsigned joint = w == 100 ? (part == 0 ? unsigned{RIGHT} : unsigned{LEFT}) : 0u;
                        const unsigned all = open | joint;
                        if (all == side || all == (UP | DOWN) || all == (LEFT | RIGHT)) {
                            EXPECT_EQ(alpha(body, x, y), 0u) << where << " beside the arm at " << across;
                        }
                    }
                }
            }
        }
}

TEST(ArtgenFieldArt, WallStonesJoinFromPieceToPieceInEveryStyle)
{
    // The field view lays quarter pieces (25 x 25) over block bodies
    // (50 x 50) on a 25-pixel grid: each quarter must show exactly the
    // stones of the body's quarter it covers, or seams show.
    for (int style = 1; style <= 3; ++style) {
        const auto body = render("wall", 50, 50, {std::to_string(style), "2"});
        for (const int piece : {5, 6, 7, 8, 11}) {
            const auto quarter = render("wall", 25, 25, {std::to_string(style), std::to_string(piece)});
            int differing = 0;
            for (int y = 0; y < 25; ++y)
                for (int x = 0; x < 25; ++x)
                    for (const int qx : {0, 25})
                        for (const int qy : {0, 25}) {
                            const int bx = qx + x, by = qy + y;
                            // Only where the body's rounded corners leave it whole.
                            if (alpha(body, bx, by) == 255u && body.at(bx, by) != quarter.at(x, y))
                                ++differing;
                        }
            EXPECT_EQ(differing, 0) << "style " << style << " piece " << piece;
        }
    }
}

TEST(ArtgenFieldArt, DecorationsStayInsideTheirSpriteAndAreBigEnoughToRead)
{
    // Sizes as the decoration lists give them: kinds 1 and 2 (n % 3) are
    // 40 x 40, kind 0 is 36 x 30.
    for (int set = 1; set <= 7; ++set)
        for (int n = 1; n <= 18; ++n) {
            const int w = n % 3 == 0 ? 36 : 40, h = n % 3 == 0 ? 30 : 40;
            const auto p = render("field", w, h, {"decor", std::to_string(set), std::to_string(n)});
            const std::string where = "set " + std::to_string(set) + " decor " + std::to_string(n);
            // Nothing cut by the sprite's edge: the outer ring stays clear.
            unsigned edge = 0;
            for (int x = 0; x < w; ++x)
                edge = std::max({edge, alpha(p, x, 0), alpha(p, x, h - 1)});
            for (int y = 0; y < h; ++y)
                edge = std::max({edge, alpha(p, 0, y), alpha(p, w - 1, y)});
            EXPECT_LT(edge, 40u) << where;
            // Solid things (stones, cacti, crates, flowers: kinds 0 and 1)
            // span at least three fifths of the sprite each way.
            if (n % 3 == 2)
                continue;
            int x0 = w, x1 = -1, y0 = h, y1 = -1;
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x)
                    if (alpha(p, x, y) > 200) {
                        x0 = std::min(x0, x);
                        x1 = std::max(x1, x);
                        y0 = std::min(y0, y);
                        y1 = std::max(y1, y);
                    }
            EXPECT_GE(x1 - x0 + 1, w * 3 / 5) << where;
            EXPECT_GE(y1 - y0 + 1, h * 3 / 5) << where;
        }
}

// The water strip as the game list makes it: the field lays its top edge 10
// pixels over the field's bottom row, so those rows stay clear in every
// frame and the water lies below them, solid to the picture's lower edge.
TEST(ArtgenFieldArt, WaterStripLeavesTheFieldsBottomRowClear)
{
    std::vector<artgen::ArtEntry> entries;
    std::string error;
    ASSERT_TRUE(artgen::read_art_list(std::string(KIX_TEST_SOURCE_DIR) + "/../../../data/art/game_elements.list",
                                      entries, error))
        << error;
    int frames = 0;
    for (const artgen::ArtEntry& e : entries) {
        if (e.painter != "water_strip")
            continue;
        ++frames;
        const artgen::Picture p = render(e.painter, e.width, e.height, e.args);
        unsigned over_the_field = 0, lower_edge = 255;
        for (int x = 0; x < e.width; ++x) {
            for (int y = 0; y < 10; ++y)
                over_the_field = std::max(over_the_field, alpha(p, x, y));
            lower_edge = std::min(lower_edge, alpha(p, x, e.height - 1));
        }
        EXPECT_EQ(over_the_field, 0u) << e.name;
        EXPECT_GT(lower_edge, 200u) << e.name;
    }
    EXPECT_EQ(frames, 15);
}

}  // namespace
