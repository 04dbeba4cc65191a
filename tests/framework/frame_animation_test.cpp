// G_ANIMATION on a renderer over the recording device and a real repository:
// the frame order of every play mode, the frame rate's threshold, the start
// delay, cell sizes and texture rectangles of a grid, the ANIMATION element
// and copies.
#include "framework/frame_animation.h"

#include "tests/framework/media_fixture.h"

#include "engine/core/frame_time.h"
#include "engine/platform/render_state.h"

#include <pugixml.hpp>

#include <vector>

namespace {

using namespace KIX;
using namespace KIX_GF;

// The tests write the global frame step g_frame_time, so SetUp saves it and TearDown puts it back
// for the tests that follow.
struct FrameAnimationTest : framework_test::MediaFixture
{
    void fill() override { put("strip.png", gui_test::white_png(256, 128)); }
    void SetUp() override
    {
        MediaFixture::SetUp();
        saved_step = g_frame_time;
    }
    void TearDown() override
    {
        g_frame_time = saved_step;
        MediaFixture::TearDown();
    }

    // The frames shown by `updates` updates, one frame per update.
    static std::vector<int> shown(G_ANIMATION& animation, int updates)
    {
        g_frame_time = 0.5f;  // with 4 fps the progress passes 1 at every update
        std::vector<int> out;
        for (int i = 0; i < updates; ++i) {
            // current is reduced into 0..frames-1 even when it is negative: with 4 frames, -1
            // gives ((-1 % 4) + 4) % 4 = 3. The frame recorded is the one shown before an update
            // that reports a step by returning 1.
            const int before = ((animation.current % animation.frames) + animation.frames) % animation.frames;
            if (animation.update() == 1)
                out.push_back(before);
        }
        return out;
    }
    // A 4x1 grid makes each frame one cell. In the cases below, reverese true steps 0, 1, 2, 3 and
    // false steps 3, 2, 1, 0.
    static G_ANIMATION four_frames(bool loop, bool ping_pong, bool reverese)
    {
        G_ANIMATION a;
        a.frames = 4;
        a.fps = 4.0f;
        a.set_grid(KS_VECTOR2I(4, 1));
        a.loop = loop;
        a.ping_pong = ping_pong;
        a.reverese = reverese;
        return a;
    }
    // left, top, right, bottom of the texture rectangle
    static std::vector<float> uv(const G_ANIMATION& a) { return {a.quad[0].u, a.quad[0].v, a.quad[2].u, a.quad[2].v}; }

    float saved_step = 0.0f;
};

TEST_F(FrameAnimationTest, EveryPlayModeShowsItsFramesInOrderAndStopsWhereItShould)
{
    struct Case
    {
        bool loop, ping_pong, reverese;
        std::vector<int> frames;
        bool playing_after;
    };
    // Ping-pong turns at each end without showing the end frame twice. A play without loop stops
    // after its last frame and clears playing; for a ping-pong play, that is after it comes back
    // to where it started.
    const Case cases[] = {
        {true, false, true, {0, 1, 2, 3, 0, 1, 2, 3, 0, 1}, true},
        {true, true, true, {0, 1, 2, 3, 2, 1, 0, 1, 2, 3}, true},
        {false, false, true, {0, 1, 2, 3}, false},
        {false, true, true, {0, 1, 2, 3, 2, 1, 0}, false},
        // Backwards plays start on the last frame and step down.
        {true, false, false, {3, 2, 1, 0, 3, 2, 1, 0, 3, 2}, true},
        {true, true, false, {3, 2, 1, 0, 1, 2, 3, 2, 1, 0}, true},
        {false, false, false, {3, 2, 1, 0}, false},
        {false, true, false, {3, 2, 1, 0, 1, 2, 3}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "loop " << c.loop << " ping_pong " << c.ping_pong << " reverese "
                                        << c.reverese);
        G_ANIMATION a = four_frames(c.loop, c.ping_pong, c.reverese);
        a.play(0.0f);
        EXPECT_EQ(shown(a, 10), c.frames);
        EXPECT_EQ(a.playing, c.playing_after);
    }
}

TEST_F(FrameAnimationTest, ABackwardsLoopNeverRunsAwayFromItsFrames)
{
    G_ANIMATION a = four_frames(true, false, false);
    a.play(0.0f);
    // A thousand backward steps would take a counter far below zero if it only counted down, so
    // current has to wrap instead.
    shown(a, 1000);
    EXPECT_GE(a.current, 0);
    EXPECT_LT(a.current, 4);
}

TEST_F(FrameAnimationTest, ProgressMustPassOneSoAnExactStepShowsEveryOtherUpdate)
{
    G_ANIMATION a = four_frames(true, false, true);
    a.play(0.0f);
    g_frame_time = 0.25f;  // 0.25 s x 4 fps = exactly 1
    std::vector<int> results;
    // At 0.25 s the progress reaches exactly 1, which does not pass it, so a step comes only on
    // every second update.
    for (int i = 0; i < 6; ++i)
        results.push_back(a.update());
    EXPECT_EQ(results, (std::vector<int>{0, 1, 0, 1, 0, 1}));

    g_frame_time = 0.0f;
    EXPECT_EQ(a.update(), 0) << "no time, no step";
    // A stopped play takes no step even with a full second. After resume, 1.0 s x 4 fps gives
    // enough progress for a step.
    a.stop();
    g_frame_time = 1.0f;
    EXPECT_EQ(a.update(), 0);
    a.resume();
    EXPECT_EQ(a.update(), 1);
}

TEST_F(FrameAnimationTest, StartDelayShowsTheStartFrameAtOnceAndStepsAfterDelayAndOneFrame)
{
    G_ANIMATION a = four_frames(true, false, true);
    // play returns to the start frame, 0 when stepping upward, whatever set_frame chose. The
    // texture rectangle shows the first of four columns at once: u from 0 to 0.25.
    a.set_frame(2);
    a.play(0.5f);
    EXPECT_EQ(a.current, 0);
    EXPECT_EQ(uv(a), (std::vector<float>{0.0f, 0.0f, 0.25f, 1.0f}));
    g_frame_time = 0.125f;
    int first_step = 0;
    // Counts the 0.125 s updates until the first step.
    for (int i = 1; i <= 10 && first_step == 0; ++i)
        if (a.update() == 1)
            first_step = i;
    EXPECT_EQ(first_step, 6) << "0.5 s of delay, then 0.25 s to pass one frame at 4 fps";
}

TEST_F(FrameAnimationTest, GridSizesTheSpriteToOneCellAndFramesPickCells)
{
    // Built from a file name, the sprite has wrap addressing; the rows below the grid rely on it.
    G_ANIMATION a("media strip.png");
    EXPECT_EQ(a.state.address(), ADDRESS_WRAP);
    a.set_grid(KS_VECTOR2I(4, 2));
    a.frames = 8;
    a.load_texture();
    ASSERT_TRUE(a.is_loaded());
    // 256x128 split into a 4x2 grid gives 64x64 cells.
    EXPECT_FLOAT_EQ(a.get_width(), 64.0f);
    EXPECT_FLOAT_EQ(a.get_height(), 64.0f);

    // Frame 5 is column 5 % 4 = 1 and row 5 / 4 = 1, so u runs from 0.25 to 0.5 and v from 0.5 to
    // 1.
    a.set_frame(5);
    EXPECT_EQ(uv(a), (std::vector<float>{0.25f, 0.5f, 0.5f, 1.0f}));
    a.flip = true;
    a.set_frame(5);
    EXPECT_EQ(uv(a), (std::vector<float>{0.5f, 0.5f, 0.25f, 1.0f})) << "mirrored left to right";
    a.flip = false;
    // 13 % 8 = 5, and -1 wraps to 7.
    a.set_frame(13);  // wraps into the frames
    EXPECT_EQ(a.current, 5);
    a.set_frame(-1);
    EXPECT_EQ(a.current, 7);

    a.frames = 12;  // more frames than cells: the cells below the grid, wrapped by the addressing
    // Frame 9 is column 1 and row 2, so v runs from 1.0 to 1.5, below the texture.
    a.set_frame(9);
    EXPECT_EQ(uv(a), (std::vector<float>{0.25f, 1.0f, 0.5f, 1.5f}));

    a.set_grid(KS_VECTOR2I(0, 2));  // refused: cells divide the texture
    EXPECT_EQ(a.grid, KS_VECTOR2I(4, 2));
    EXPECT_FLOAT_EQ(a.get_width(), 64.0f);
}

TEST_F(FrameAnimationTest, AnimationElementSetsThePlayAndBadCountsAreRefused)
{
    pugi::xml_document doc;
    // The booleans are read from "false", "yes", "1" and "n"; fps 12.9 keeps only its integer
    // part.
    ASSERT_TRUE(doc.load_string(R"(<SPRITE><FILE>media strip.png</FILE>
        <ANIMATION loop="false" flip="yes" ping_pong="1" reverese="n" grid="4 2" frames="6" fps="12.9"/></SPRITE>)"));
    G_ANIMATION a(doc.first_child());
    EXPECT_FALSE(a.loop);
    EXPECT_TRUE(a.flip);
    EXPECT_TRUE(a.ping_pong);
    EXPECT_FALSE(a.reverese);
    EXPECT_EQ(a.grid, KS_VECTOR2I(4, 2));
    EXPECT_EQ(a.frames, 6);
    EXPECT_FLOAT_EQ(a.fps, 12.0f) << "fps keeps its integer part";
    a.load_texture();
    // 256 / 4 columns = 64.
    EXPECT_FLOAT_EQ(a.get_width(), 64.0f);

    pugi::xml_document bad;
    // A zero grid and zero frames are each raised to 1.
    ASSERT_TRUE(bad.load_string(R"(<SPRITE><ANIMATION grid="0 0" frames="0"/></SPRITE>)"));
    G_ANIMATION b(bad.first_child());
    EXPECT_EQ(b.grid, KS_VECTOR2I(1, 1));
    EXPECT_EQ(b.frames, 1);

    pugi::xml_document plain;
    ASSERT_TRUE(plain.load_string("<SPRITE><FILE>media strip.png</FILE></SPRITE>"));
    // Without an ANIMATION element the sprite loops, steps upward, is not playing and runs at 1
    // fps.
    G_ANIMATION c(plain.first_child());
    EXPECT_TRUE(c.loop);
    EXPECT_TRUE(c.reverese);
    EXPECT_FALSE(c.playing);
    EXPECT_FLOAT_EQ(c.fps, 1.0f);
}

TEST_F(FrameAnimationTest, CopiesTakeThePlayButNotTheStartDelay)
{
    G_ANIMATION a = four_frames(false, true, true);
    a.play(0.75f);
    // The copy constructor takes the play but leaves delay at 0; assignment takes the rest and
    // keeps the target's own delay.
    G_ANIMATION copy(a);
    EXPECT_EQ(copy.delay, 0.0f);
    EXPECT_TRUE(copy.playing);
    EXPECT_TRUE(copy.ping_pong);
    EXPECT_EQ(copy.frames, 4);

    G_ANIMATION target;
    target.delay = 0.3f;
    target = a;
    EXPECT_FLOAT_EQ(target.delay, 0.3f);
    EXPECT_EQ(target.grid, KS_VECTOR2I(4, 1));
    EXPECT_FALSE(target.loop);
}

}  // namespace
