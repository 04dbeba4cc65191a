// The conveyor tape on a fixed frame step: arrival, sliding and parking,
// the weighted choice and its order of draws, the bonus look, taking a
// piece, the tutorial restrictions, the width switch, putting a piece back
// with its flight, and the panel's call button and belt picture.
#include "game/play/tape.h"

#include "tests/game/play/tape_fixture.h"

#include "engine/PRIMITIVES/mesh.h"
#include "engine/gui/gui_root.h"
#include "engine/gui/image.h"
#include "game/play/pipe_piece.h"

#include <algorithm>
#include <deque>
#include <vector>

namespace {

using game::gPipe_Piece;
using game::gTape;

struct TapeTest : play_test::TapeFixture
{
    gTape tape;
    int now = 0;

    void frames(int count, int ms_per_frame = 1)
    {
        for (int i = 0; i < count; ++i) {
            now += ms_per_frame;
            tape.update(now);
        }
    }
    std::vector<float> xs() const
    {
        std::vector<float> out;
        for (const auto& [key, piece] : tape.pieces())
            out.push_back(piece->position().x);
        return out;
    }
    // Pieces of type 1 lying at the given x, keys 1.. from left to right.
    void lay(const std::vector<float>& at)
    {
        for (size_t i = 0; i < at.size(); ++i)
            tape.spawn_pipe();
        int i = 0;
        for (const auto& [key, piece] : tape.pieces())
            piece->set_position(at[static_cast<size_t>(i++)], gTape::BELT_Y);
    }
    std::unique_ptr<gPipe_Piece> held(int type, float x, float y = 400.0f)
    {
        auto piece = std::make_unique<gPipe_Piece>();
        piece->build(type);
        piece->set_position(x, y);
        return piece;
    }
    // Replays the numbers in order, then zeros.
    void script(std::deque<int> numbers)
    {
        auto queue = std::make_shared<std::deque<int>>(std::move(numbers));
        tape.set_random([queue] {
            if (queue->empty())
                return 0;
            const int v = queue->front();
            queue->pop_front();
            return v;
        });
    }
};

TEST_F(TapeTest, FirstPieceArrivesAtTheRightEndAndSlidesTwoPixelsAFrame)
{
    tape.init(level);
    EXPECT_EQ(tape.belt_x(), 138);
    EXPECT_FLOAT_EQ(tape.get_left_end(), 173);
    EXPECT_FLOAT_EQ(tape.get_spawn_x(), 863);
    EXPECT_FALSE(tape.is_running());
    frames(5);  // stopped: nothing comes
    EXPECT_EQ(tape.piece_count(), 0);

    tape.start();
    ASSERT_EQ(tape.piece_count(), 1);
    EXPECT_FLOAT_EQ(tape.piece(1)->position().x, 833);
    EXPECT_FLOAT_EQ(tape.piece(1)->position().y, 711);
    frames(1);
    EXPECT_NEAR(tape.piece(1)->position().x, 831, 1e-3);
    EXPECT_NEAR(tape.get_belt_phase(), 2.0 / 44.0, 1e-6);
    frames(21);  // the phase wraps back to 0 once it reaches 1
    EXPECT_LT(tape.get_belt_phase(), 1.0);
}

TEST_F(TapeTest, ThreePiecesFollowEachOtherThenTheFourthWaitsForTheDelay)
{
    tape.seed(7);
    tape.init(level);
    tape.start();
    std::vector<int> spawn_frames;  // frame of each new piece
    int after_third = -1;
    int frame = 0;
    while (tape.piece_count() < 4 && frame < 10000) {
        const int before = tape.piece_count();
        const float leader = before ? xs().back() : 0.0f;
        frames(1);
        ++frame;
        if (tape.piece_count() > before) {
            spawn_frames.push_back(frame);
            if (tape.piece_count() <= 3) {  // the one before has just left the spawn zone
                EXPECT_LE(leader - 2.0f, 773.0f + 1e-3f);
            }
        } else if (tape.piece_count() == 3 && after_third < 0) {
            after_third = now;
        }
    }
    ASSERT_EQ(spawn_frames.size(), 3u);
    // 833 - 30 x 2 = 773; the float steps may take one frame more.
    EXPECT_NEAR(spawn_frames[0], 30, 1);
    EXPECT_NEAR(spawn_frames[1] - spawn_frames[0], 30, 1);
    const int waited = now - after_third;
    EXPECT_GE(waited, 2000);
    EXPECT_LT(waited, 4000);
}

TEST_F(TapeTest, PiecesParkSixtyApartAndCloseTheGapOfATakenOne)
{
    tape.init(level);
    tape.start();
    for (int i = 0; i < 20000 && !(tape.piece_count() == 4 && xs().back() == 353.0f); ++i)
        frames(1);
    ASSERT_EQ(xs(), (std::vector<float>{173, 233, 293, 353}));
    EXPECT_FLOAT_EQ(tape.get_park_x(), 413);

    auto taken = tape.take(1);
    ASSERT_NE(taken, nullptr);
    EXPECT_FLOAT_EQ(tape.get_park_x(), 173);
    EXPECT_EQ(tape.take(1), nullptr);  // a key with no piece changes nothing
    EXPECT_EQ(tape.get_taken(), 1);
    frames(100);
    EXPECT_EQ(xs(), (std::vector<float>{173, 233, 293}));
    EXPECT_NE(tape.piece(2), nullptr);  // taking leaves the keys as they are
}

TEST_F(TapeTest, TwoCellPiecesLieAcrossTheBelt)
{
    for (int type : {1, 7}) {
        allow({type});
        tape.init(level);
        tape.start();
        EXPECT_EQ(tape.piece(1)->type(), type);
        EXPECT_EQ(tape.piece(1)->angle(), type == 7 ? 90 : 0);
    }
}

TEST_F(TapeTest, WeightedChoiceSplitsTheRangeByCumulativeLimits)
{
    const std::vector<std::pair<int, double>> weights = {{3, 1.0}, {5, 1.0}, {9, 2.0}};
    const struct
    {
        int r;
        int type;
    } cases[] = {{0, 3}, {2499, 3}, {2500, 5}, {4999, 5}, {5000, 9}, {9999, 9}};
    for (const auto& c : cases)
        EXPECT_EQ(gTape::choose_type(weights, c.r), c.type) << c.r;
    EXPECT_EQ(gTape::choose_type({}, 10), 1);                       // no candidate
    EXPECT_EQ(gTape::choose_type({{4, 0.0}, {5, 0.0}}, 10), 1);     // nothing weighs anything
    EXPECT_EQ(gTape::choose_type({{4, -1.0}, {5, 0.5}}, 9999), 1);  // broken weights
}

TEST_F(TapeTest, DrawsComeInTheBeltsFixedOrder)
{
    allow({1, 2});  // equal weights: r below 5000 gives 1, else 2
    const struct
    {
        std::deque<int> numbers;
        int type;
        bool bonus;
    } cases[] = {
        {{20, 3, 0, 99}, 1, false},                     // k 0: r = s mod 10000, coin 0
        {{40, 3, 1, 0}, 2, true},                       // coin 1 mirrors r to 9996; roll 0 is a bonus
        {{2, 777, 9000, 100, 55, 1, 0, 50}, 1, false},  // k 2: the last r (100) and the last coin (0) count
        {{2, 777, 9000, 100, 55, 0, 1, 50}, 2, false},  // the last coin 1 mirrors 100 to 9899
    };
    level.percentOfBonusPipesOnTape = 1;
    for (const auto& c : cases) {
        tape.init(level);
        script(c.numbers);
        tape.spawn_pipe();
        ASSERT_EQ(tape.piece_count(), 1);
        EXPECT_EQ(tape.piece(1)->type(), c.type);
        EXPECT_EQ(tape.piece(1)->is_bonus(), c.bonus);
    }
}

TEST_F(TapeTest, SameSeedSameBelt)
{
    allow({1, 2, 3, 4, 5, 7});
    auto sequence = [&](unsigned seed) {
        gTape t;
        t.seed(seed);
        t.init(level);
        std::vector<int> types;
        for (int i = 0; i < 12; ++i) {
            t.spawn_pipe();
            types.push_back(t.piece(t.piece_count())->type());
        }
        return types;
    };
    EXPECT_EQ(sequence(42), sequence(42));
    EXPECT_NE(sequence(42), sequence(43));
}

TEST_F(TapeTest, WeightsDropWhenAPieceComesAndRiseWhenOneIsTaken)
{
    tape.init(level);
    EXPECT_DOUBLE_EQ(tape.weight(1), 1.0);
    EXPECT_DOUBLE_EQ(tape.get_weight_step(), 0.5);
    tape.spawn_pipe();
    EXPECT_DOUBLE_EQ(tape.weight(1), 0.5);
    tape.spawn_pipe();
    EXPECT_DOUBLE_EQ(tape.weight(1), 0.5);  // only while above the step
    tape.take(1);
    EXPECT_DOUBLE_EQ(tape.weight(1), 1.0);
}

TEST_F(TapeTest, BonusLookFollowsTheLevelAndTheShop)
{
    const struct
    {
        int percent;
        int shop_level;
        bool bonus;
    } cases[] = {{0, 0, false}, {100, 0, true}, {0, 1, true}};
    for (const auto& c : cases) {
        level.percentOfBonusPipesOnTape = c.percent;
        buy(10, c.shop_level);
        tape.init(level);
        tape.spawn_pipe();
        EXPECT_EQ(tape.piece(1)->is_bonus(), c.bonus) << c.percent << " " << c.shop_level;
    }
}

struct FixedDelayTape : TapeTest
{
    FixedDelayTape()
    {
        values["minimumTimeDelayBeforeAddingNewPipeOnTape"] = "2000";
        values["maximumTimeDelayBeforeAddingNewPipeOnTape"] = "2000";
    }
};

TEST_F(FixedDelayTape, TapeSpeedUpgradeStretchesTheDelay)
{
    for (int level_bought : {0, 1}) {  // level 1 adds 50 percent
        buy(7, level_bought);
        tape.init(level);
        tape.start();
        while (tape.get_spawned() < 3)
            frames(1);
        frames(1);
        EXPECT_EQ(tape.get_next_spawn_time(), now + (level_bought ? 3000 : 2000));
    }
}

TEST_F(TapeTest, ForcedStraightComesOnceAndFreezesTheBelt)
{
    allow({1, 2});
    tape.init(level);
    tape.set_force_straight_once(true);
    tape.start();
    ASSERT_EQ(tape.piece_count(), 1);
    EXPECT_EQ(tape.piece(1)->type(), 5);
    frames(200);
    EXPECT_FLOAT_EQ(tape.piece(1)->position().x, 833);  // frozen while it lies there
    auto hand = tape.take(1);
    EXPECT_FALSE(tape.put_back(hand));  // no putting back under a restriction
    EXPECT_NE(hand, nullptr);
    frames(5000);
    EXPECT_EQ(tape.piece_count(), 0);  // taken once: nothing more comes
}

TEST_F(TapeTest, RestrictionsForceTheirTypesInOrder)
{
    allow({1});
    const struct
    {
        void (*set)(gTape&);
        int type;
    } cases[] = {
        {[](gTape& t) { t.set_force_tee_twice(true); }, 2},
        {[](gTape& t) { t.reset_restrictions(true); }, 7},
        {[](gTape& t) { t.set_force_straight_thrice(true); }, 5},
        {[](gTape& t) {  // several set: the thrice flag wins
             t.set_force_tee_twice(true);
             t.set_force_straight_thrice(true);
         },
         5},
    };
    for (const auto& c : cases) {
        tape.init(level);
        c.set(tape);
        tape.spawn_pipe();
        EXPECT_EQ(tape.piece(1)->type(), c.type);
    }
    tape.init(level);
    tape.set_force_tee_twice(true);
    tape.start();
    tape.take(1);
    frames(1);
    ASSERT_EQ(tape.piece_count(), 1);  // the second tee
    tape.take(1);
    frames(3000);
    EXPECT_EQ(tape.piece_count(), 0);  // not a third
    tape.reset_restrictions(false);
    EXPECT_EQ(tape.get_taken(), 0);
    frames(1);
    EXPECT_EQ(tape.piece_count(), 1);
}

TEST_F(TapeTest, HoldingTheBeltStopsEverythingUntilReleased)
{
    tape.init(level);
    tape.start();
    frames(10);
    const float x = tape.piece(1)->position().x;
    const double phase = tape.get_belt_phase();
    tape.set_hold_belt(true);
    frames(3000);
    EXPECT_EQ(tape.piece_count(), 1);
    EXPECT_FLOAT_EQ(tape.piece(1)->position().x, x);
    EXPECT_DOUBLE_EQ(tape.get_belt_phase(), phase);
    tape.set_hold_belt(false);
    frames(1);
    EXPECT_NEAR(tape.piece(1)->position().x, x - 2, 1e-3);
}

TEST_F(TapeTest, WidthSwitchMovesPiecesBy171AndTheBeltBy165)
{
    tape.init(level);
    tape.start();
    frames(400);
    const std::vector<float> before = xs();
    const float park = tape.get_park_x();
    game::g_screen_width = 1366;
    tape.on_screen_width_changed(1024);
    EXPECT_EQ(tape.belt_x(), 303);
    EXPECT_FLOAT_EQ(tape.get_park_x(), park + 171);
    const std::vector<float> after = xs();
    ASSERT_EQ(after.size(), before.size());
    for (size_t i = 0; i < after.size(); ++i)
        EXPECT_FLOAT_EQ(after[i], before[i] + 171);
    game::g_screen_width = 1024;
    tape.on_screen_width_changed(1366);
    EXPECT_EQ(tape.belt_x(), 138);
    for (size_t i = 0; i < before.size(); ++i)
        EXPECT_NEAR(xs()[i], before[i], 1e-3);
}

TEST_F(TapeTest, PutBackFindsTheStretchNearTheDrop)
{
    const struct
    {
        std::vector<float> pieces;
        float drop;
        float x;  // where the piece goes
        int key;
    } cases[] = {
        {{}, 400, 518, 1},                       // empty belt: the middle
        {{173, 233, 293}, 500, 578, 4},          // right of the last: the right end
        {{300, 600}, 200, 236.5f, 1},            // left of the first: the left end
        {{173, 233, 500}, 250, 366.5f, 3},       // between two, that stretch wide enough
        {{173, 233, 293, 600}, 200, 446.5f, 4},  // between two too close: the nearest usable
    };
    for (const auto& c : cases) {
        tape.init(level);
        lay(c.pieces);
        auto hand = held(1, c.drop);
        ASSERT_TRUE(tape.put_back(hand)) << c.drop;
        EXPECT_EQ(hand, nullptr);
        ASSERT_NE(tape.piece(c.key), nullptr);
        EXPECT_FLOAT_EQ(tape.piece(c.key)->position().x, c.x);
        EXPECT_FLOAT_EQ(tape.piece(c.key)->position().y, 711);
        EXPECT_EQ(tape.piece_count(), static_cast<int>(c.pieces.size()) + 1);
        const std::vector<float> order = xs();
        EXPECT_TRUE(std::is_sorted(order.begin(), order.end()));  // keys still run left to right
        EXPECT_EQ(tape.get_flying_slot(), c.key);
    }
}

TEST_F(TapeTest, FullBeltRefusesAndGivesTheWeightBack)
{
    tape.init(level);
    std::vector<float> full;
    for (int i = 0; i < 12; ++i)
        full.push_back(173.0f + 60.0f * static_cast<float>(i));
    lay(full);
    const double before = tape.weight(1);  // at the step after twelve spawns
    ASSERT_LE(before, tape.get_weight_step());
    for (float drop : {150.0f, 500.0f, 233.0f, 880.0f}) {
        auto hand = held(1, drop);
        EXPECT_FALSE(tape.put_back(hand));
        ASSERT_NE(hand, nullptr);
        EXPECT_FLOAT_EQ(hand->position().x, drop);  // unchanged in the hand
    }
    // Each refusal gives back a step even where none was taken, so a weight
    // at the step climbs once and then holds.
    EXPECT_DOUBLE_EQ(tape.weight(1), before + tape.get_weight_step());
    EXPECT_EQ(tape.piece_count(), 12);
}

TEST_F(TapeTest, PutBackTurnsTwoCellPiecesAcrossAndFliesACopy)
{
    tape.init(level);
    tape.start();
    auto two_cell = held(7, 500, 300);
    auto one_cell = held(1, 300, 300);
    one_cell->set_angle(180);
    ASSERT_TRUE(tape.put_back(two_cell));
    const int two_key = tape.get_flying_slot();
    EXPECT_EQ(tape.piece(two_key)->angle(), 90);
    EXPECT_FALSE(tape.piece(two_key)->is_visible());
    ASSERT_NE(tape.flying_copy(), nullptr);
    EXPECT_EQ(tape.flying_copy()->angle(), 90);

    // A second put-back ends the first flight and shows its piece.
    ASSERT_TRUE(tape.put_back(one_cell));
    const int one_key = tape.get_flying_slot();
    EXPECT_EQ(tape.piece(one_key)->angle(), 180);  // a one-cell piece keeps its turn
    for (const auto& [key, piece] : tape.pieces())
        EXPECT_EQ(piece->is_visible(), key != one_key);

    frames(6);  // 0.1 s: half way
    const float copy_y = tape.flying_copy()->position().y;
    EXPECT_GT(copy_y, 300);
    EXPECT_LT(copy_y, 711);
    frames(7);
    EXPECT_EQ(tape.flying_copy(), nullptr);
    EXPECT_EQ(tape.get_flying_slot(), 0);
    for (const auto& [key, piece] : tape.pieces())
        EXPECT_TRUE(piece->is_visible());
}

TEST_F(TapeTest, TakingThePieceUnderItsFlightShowsIt)
{
    tape.init(level);
    auto hand = held(1, 400);
    ASSERT_TRUE(tape.put_back(hand));
    auto again = tape.take(tape.get_flying_slot());
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(again->is_visible());
    EXPECT_EQ(tape.flying_copy(), nullptr);
}

TEST_F(TapeTest, SlotUnderCursorUsesTheTurnedWidth)
{
    allow({7});
    tape.init(level);
    // 100 x 50 turned across and drawn smaller: the click still answers for
    // the piece's whole slot, 30 either side of its centre.
    tape.spawn_pipe();
    tape.piece(1)->set_position(400, 711);
    const struct
    {
        float x, y;
        int key;
    } cases[] = {{400, 711, 1}, {372, 711, 1}, {428, 661, 1}, {369, 711, -1}, {400, 762, -1}};
    for (const auto& c : cases)
        EXPECT_EQ(tape.slot_at(c.x, c.y), c.key) << c.x << "," << c.y;
}

constexpr const char* kTapePanel = R"(<window _type="HUD_PANEL_TAPE" _name="HUD_TAPE" _typePos="POS_IN_PIX"
    _position="0 0" _typeOpen="SH_MOMENTAL" _typeClose="SH_MOMENTAL"><GUI>
  <IMAGE ID="1" TEXTURE="graphics/main tape_frame.png"><POSITION>518 711</POSITION></IMAGE>
  <IMAGE ID="2" TEXTURE="graphics/main belt.png"><POSITION>144 691</POSITION></IMAGE>
</GUI></window>)";

TEST_F(TapeTest, CallButtonBringsTheNextPieceAtOnce)
{
    tape.init(level);
    EXPECT_FALSE(tape.click_call_button_at(100, 870, 700));  // no panel, no button
    add_window(kTapePanel);
    tape.set_windows(bottom.get());
    EXPECT_FALSE(tape.click_call_button_at(100, 800, 700));
    EXPECT_FALSE(tape.click_call_button_at(100, 870, 650));
    EXPECT_TRUE(tape.click_call_button_at(100, 870, 700));  // the strip 851..896 across
    EXPECT_EQ(tape.get_next_spawn_time(), 100);
}

TEST_F(TapeTest, BeltPictureScrollsWithThePhase)
{
    tape.init(level);
    tape.draw();  // without a panel only the pieces are drawn
    KIX_GF::G_WINDOW* panel = add_window(kTapePanel);
    panel->on_open_begin();
    tape.set_windows(bottom.get());
    tape.start();
    frames(11);  // phase 0.5
    tape.draw();
    auto* belt = dynamic_cast<KIX::KC_GUI_IMAGE*>(panel->get_gui()->find_by_id(2));
    ASSERT_NE(belt, nullptr);
    const KIX::KC_MESH* sprite = belt->sprite;
    EXPECT_NEAR(sprite->quad[0].u, 0.5f / 18.0f, 1e-5);
    EXPECT_NEAR(sprite->quad[1].u, 0.5f / 18.0f + 17.0f / 18.0f, 1e-5);
    EXPECT_FLOAT_EQ(sprite->quad[1].position.x - sprite->quad[0].position.x, 748);
    EXPECT_FLOAT_EQ(sprite->quad[2].position.y - sprite->quad[0].position.y, 40);
    EXPECT_EQ(sprite->anchor, KIX::ANCHOR_TOP_LEFT);
}

TEST_F(TapeTest, ResetEmptiesAndStopsButKeepsWeightsAndRestrictions)
{
    tape.init(level);
    tape.start();
    frames(100);
    tape.set_force_tee_twice(true);
    const double weight = tape.weight(1);
    tape.reset();
    EXPECT_EQ(tape.piece_count(), 0);
    EXPECT_FALSE(tape.is_running());
    EXPECT_EQ(tape.get_next_spawn_time(), 0);
    EXPECT_FLOAT_EQ(tape.get_park_x(), 173);
    EXPECT_DOUBLE_EQ(tape.weight(1), weight);
    tape.start();
    EXPECT_EQ(tape.piece(1)->type(), 2);
}

struct NoSpeedTape : TapeTest
{
    NoSpeedTape() { values.erase("speedOfTape"); }
};

TEST_F(NoSpeedTape, MissingSpeedStandsTheBeltStill)
{
    tape.init(level);
    tape.start();
    frames(50);
    EXPECT_FLOAT_EQ(tape.piece(1)->position().x, 833);
}

}  // namespace
