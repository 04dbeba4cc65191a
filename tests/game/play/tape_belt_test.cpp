// What the player sees of the belt and how a click reads it: every piece
// drawn at its built size inside the belt's opening and apart from its
// neighbours through a long run of the worst mix of pieces at both widths,
// frames long and short, a click picking the piece whose slot it lands in,
// and the call button where a stretched frame draws it.
#include "game/play/tape.h"

#include "tests/game/play/tape_fixture.h"

#include "engine/PRIMITIVES/mesh.h"
#include "engine/core/frame_time.h"
#include "game/play/pipe_piece.h"

#include <array>
#include <sstream>
#include <string>

namespace {

using game::gPipe_Piece;
using game::gTape;

struct Box
{
    float left, top, right, bottom;
};

Box drawn_box(const gPipe_Piece& piece)
{
    const KIX::KS_VECTOR2 at = piece.position();
    const KIX::KS_VECTOR2 size = piece.drawn_size();
    return {at.x - size.x / 2, at.y - size.y / 2, at.x + size.x / 2, at.y + size.y / 2};
}

// Frame steps of a game that is not always smooth: mostly 60 a second, now
// and then a long one (a texture loading, a busy machine), in seconds.
constexpr std::array<float, 8> STEPS = {1 / 60.f, 1 / 60.f, 0.12f, 1 / 60.f, 1 / 30.f, 0.25f, 1 / 60.f, 0.08f};

struct TapeBeltTest : play_test::TapeFixture
{
    gTape tape;
    int now = 0;
    int frames = 0;

    void frame()
    {
        const float step = STEPS[static_cast<size_t>(frames++) % STEPS.size()];
        KIX::g_frame_time = step;
        now += static_cast<int>(step * 1000.0f);
        tape.update(now);
    }

    // Every piece inside the opening of the belt (x0 + 7 to x0 + 723 across,
    // the 104-pixel belt around its y) and clear of every other ("" when so).
    std::string faults() const
    {
        std::ostringstream out;
        const float x0 = static_cast<float>(tape.belt_x());
        const std::array<float, 4> belt = {x0 + 7.0f, gTape::BELT_Y - 52.0f, x0 + 723.0f, gTape::BELT_Y + 52.0f};
        std::vector<std::pair<int, Box>> boxes;
        for (const auto& [key, piece] : tape.pieces()) {
            const Box b = drawn_box(*piece);
            if (b.left < belt[0] || b.top < belt[1] || b.right > belt[2] || b.bottom > belt[3])
                out << "piece " << key << " (type " << piece->type() << ") at " << b.left << ".." << b.right << " x "
                    << b.top << ".." << b.bottom << " leaves the belt; ";
            for (const auto& [other_key, o] : boxes)
                if (b.left < o.right && o.left < b.right && b.top < o.bottom && o.top < b.bottom)
                    out << "pieces " << other_key << " and " << key << " overlap; ";
            boxes.emplace_back(key, b);
        }
        return out.str();
    }
};

// A belt kept full of two-cell pieces (the tallest) among one-cell ones,
// at both widths, on frames long and short: the player takes pieces from
// the middle and the ends, puts some back and calls the next piece, so
// pieces slide, park, close gaps and fly home all the time.
TEST_F(TapeBeltTest, AFullBeltOfTheWorstMixStaysWholeAndApartOnUnevenFrames)
{
    for (const int width : {1024, 1366}) {
        SCOPED_TRACE(width);
        game::g_screen_width = width;
        allow({1, 5, 6, 7, 8, 9, 10, 11, 12});
        tape.init(level);
        tape.seed(7);
        tape.start();
        std::string first_fault;
        int frames_with_a_full_belt = 0;
        std::unique_ptr<gPipe_Piece> hand;
        frames = 0;
        for (int f = 0; f < 200 * 60 && first_fault.empty(); ++f) {
            frame();
            if (tape.piece_count() >= 12)
                ++frames_with_a_full_belt;
            // Every 3 seconds the hand takes a piece (the middle one, then
            // the first, then the last) and a second later puts it back near
            // where it came from.
            const int phase = f % 180;
            if (phase == 0 && !hand && tape.piece_count() > 2) {
                const int n = tape.piece_count();
                const int key = (f / 180) % 3 == 0 ? n / 2 : (f / 180) % 3 == 1 ? 1 : n;
                if (tape.piece(key))
                    hand = tape.take(key);
            } else if (phase == 60 && hand) {
                hand->set_position(tape.get_left_end() + static_cast<float>((f * 37) % 600), 400.0f);
                if (tape.put_back(hand))
                    hand.reset();
            } else if (phase == 120) {
                hand.reset();  // a piece that found no room goes to the press
            }
            if (const std::string found = faults(); !found.empty())
                first_fault = "after " + std::to_string(f) + " frames: " + found;
        }
        EXPECT_EQ(first_fault, "");
        EXPECT_GT(frames_with_a_full_belt, 30 * 60) << "the belt stood full to its end for a good part of the run";
        tape.reset();
    }
}

// On the belt, in the hand and flying back, a piece has its built size: a
// two-cell piece lies across the belt, 50 wide and 100 high.
TEST_F(TapeBeltTest, PiecesRideTheBeltAtTheirBuiltSize)
{
    const struct
    {
        int type;
        float width, height;  // drawn on the belt
    } cases[] = {{1, 50, 50}, {5, 50, 50}, {7, 50, 100}, {12, 50, 100}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        allow({c.type});
        tape.init(level);
        tape.spawn_pipe();
        gPipe_Piece* piece = tape.piece(1);
        ASSERT_NE(piece, nullptr);
        EXPECT_NEAR(piece->drawn_size().x, c.width, 0.01f);
        EXPECT_NEAR(piece->drawn_size().y, c.height, 0.01f);
        std::unique_ptr<gPipe_Piece> hand = tape.take(1);
        ASSERT_NE(hand, nullptr);
        EXPECT_NEAR(hand->drawn_size().y, c.height, 0.01f);
        hand->set_angle(0.0f);
        hand->set_position(500.0f, 400.0f);
        ASSERT_TRUE(tape.put_back(hand));
        EXPECT_NEAR(tape.piece(1)->drawn_size().y, c.height, 0.01f) << "put back, across the belt again";
        ASSERT_NE(tape.flying_copy(), nullptr);
        EXPECT_NEAR(tape.flying_copy()->drawn_size().y, c.height, 0.01f);
        tape.reset();
    }
}

// A click answers for the piece whose slot (half the spacing either side of
// its centre) it lands in; of two pieces closer than the spacing (their
// hit zones would overlap), the nearer one.
TEST_F(TapeBeltTest, AClickPicksThePieceWhoseSlotItLandsIn)
{
    allow({7});
    tape.init(level);
    tape.spawn_pipe();
    tape.spawn_pipe();
    tape.piece(1)->set_position(400, 711);
    tape.piece(2)->set_position(455, 711);  // 55 apart: their slots overlap
    const struct
    {
        float x, y;
        int key;
    } cases[] = {{400, 711, 1}, {371, 711, 1}, {369, 711, -1}, {427, 711, 1},
                 {428, 711, 2}, {484, 711, 2}, {486, 711, -1}, {400, 762, -1}};
    for (const auto& c : cases)
        EXPECT_EQ(tape.slot_at(c.x, c.y), c.key) << c.x << "," << c.y;
}

constexpr const char* kStretchedPanel = R"(<window _type="HUD_PANEL_TAPE" _name="HUD_TAPE" _typePos="POS_IN_PIX"
    _position="0 0" _typeOpen="SH_MOMENTAL" _typeClose="SH_MOMENTAL"><GUI>
  <IMAGE ID="1" TEXTURE="graphics/main tape_frame.png"><TRANSFORM>524 711 0 0 0 0 0 0 0 1.0342 1 1</TRANSFORM></IMAGE>
  <IMAGE ID="2" TEXTURE="graphics/main belt.png"><POSITION>144 691</POSITION></IMAGE>
</GUI></window>)";

// The frame drawn 786 wide (from 131 to 917): its button strip is the 45
// pixels from 870, where the picture puts it.
TEST_F(TapeBeltTest, CallButtonFollowsAStretchedFrame)
{
    tape.init(level);
    add_window(kStretchedPanel);
    tape.set_windows(bottom.get());
    const struct
    {
        float x;
        bool hit;
    } cases[] = {{860, false}, {872, true}, {905, true}, {914, true}, {917, false}};
    for (const auto& c : cases)
        EXPECT_EQ(tape.click_call_button_at(100, c.x, 711), c.hit) << c.x;
}

}  // namespace
