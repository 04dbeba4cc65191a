// Frame and fade animations: the frame sequences of every direction, loop and
// ping-pong combination, the end pause, skipped frames, the text forms and the
// guards on empty grids and rates that are not positive.
#include <gtest/gtest.h>

#include <vector>

#include "engine/PRIMITIVES/fade_animation.h"
#include "engine/PRIMITIVES/frame_animation.h"
#include "engine/platform/timer.h"

namespace KIX {
namespace {

class Animation : public ::testing::Test
{
protected:
    void SetUp() override
    {
        tex.size = KS_VECTOR2I(64, 16);
        saved = g_frame_time;
    }
    void TearDown() override { g_frame_time = saved; }

    // The grid column a 4x1 frame animation shows, read back from its window.
    static int shown_column(const KC_MESH& m, bool mirrored)
    {
        const float left = mirrored ? m.array.vertices[1].u : m.array.vertices[0].u;
        return static_cast<int>(left * 4.0f + 0.5f);
    }

    KS_TEXTURE tex;
    float saved = 0.0f;
};

TEST_F(Animation, FrameSequencesForEveryDirectionLoopAndPingPong)
{
    struct Case
    {
        bool forward, loop, ping_pong;
        std::vector<int> shown;  // frame shown by each update that changed it
        bool playing_after;
    };
    const Case cases[] = {
        {true, true, false, {0, 1, 2, 3, 0, 1, 2, 3, 0}, true},
        {true, true, true, {0, 1, 2, 3, 2, 1, 0, 1, 2}, true},
        {true, false, false, {0, 1, 2, 0}, false},  // the update past the end stops on 0
        {true, false, true, {0, 1, 2, 3, 2, 1, 0}, false},
        {false, true, false, {3, 2, 1, 0, 3, 2, 1}, true},
        {false, true, true, {3, 2, 1, 0, 1, 2, 3, 2, 1}, true},
        {false, false, false, {3, 2, 1, 0}, false},
        {false, false, true, {3, 2, 1, 0, 1, 2, 0}, false},
    };
    g_frame_time = 0.11f;  // speed 10: every update passes one frame
    for (const Case& c : cases) {
        KC_FRAME_ANIMATION a(&tex, nullptr, 4, 1, 4, 10.0f, c.forward, c.loop, c.ping_pong, false);
        EXPECT_EQ(shown_column(a, false), c.forward ? 0 : 3);
        a.playing = true;
        std::vector<int> shown;
        for (int i = 0; i < 20 && (shown.size() < c.shown.size() || !c.playing_after); ++i) {
            if (a.update() == 1)
                shown.push_back(shown_column(a, false));
        }
        EXPECT_EQ(shown, c.shown) << "forward " << c.forward << " loop " << c.loop << " ping-pong " << c.ping_pong;
        EXPECT_EQ(a.playing, c.playing_after);
    }
}

TEST_F(Animation, FrameAdvancesOnlyWhenTheGatheredTimeExceedsOneFrame)
{
    KC_FRAME_ANIMATION a(&tex, nullptr, 4, 1, 4, 10.0f, true, true, false, true);
    EXPECT_EQ(shown_column(a, true), 0);  // mirrored: left and right exchanged
    EXPECT_GT(a.array.vertices[0].u, a.array.vertices[1].u);
    g_frame_time = 0.06f;
    EXPECT_EQ(a.update(), 0);  // not playing
    a.playing = true;
    EXPECT_EQ(a.update(), 0);  // 0.6 of a frame
    EXPECT_EQ(a.update(), 1);  // 1.2
    EXPECT_FLOAT_EQ(a.accumulator, 0.0f);
    g_frame_time = 0.0f;
    EXPECT_EQ(a.update(), 0);
}

TEST_F(Animation, FrameGridSizesTheQuadAndReadsTheTextForm)
{
    KC_FRAME_ANIMATION a(&tex, nullptr, 4, 2, 8, 5.0f, true, false, false, false);
    EXPECT_FLOAT_EQ(a.width(), 16);
    EXPECT_FLOAT_EQ(a.height(), 8);
    EXPECT_FLOAT_EQ(a.transform->pivot.x, 8);  // centred
    a.by_str("0 1 1 0 2 1 6 12.5");
    EXPECT_EQ(a.flags, KC_FRAME_ANIMATION::FLAG_PING_PONG | KC_FRAME_ANIMATION::FLAG_LOOP);
    EXPECT_EQ(a.count, 6);
    EXPECT_FLOAT_EQ(a.speed, 12.5f);
    EXPECT_EQ(a.columns, 2);
    EXPECT_FLOAT_EQ(a.width(), 32);
    // Too few values leave everything as it was.
    a.by_str("1 0 0 0 4 4 3");
    EXPECT_EQ(a.count, 6);
    EXPECT_EQ(a.columns, 2);
    // A grid of no cells becomes one cell instead of dividing by zero.
    a.set_grid(0, -2);
    EXPECT_EQ(a.columns, 1);
    EXPECT_EQ(a.rows, 1);
    a.show_frame(3);
    EXPECT_FLOAT_EQ(a.array.vertices[0].u, 0.0f);
}

// Advances until the shown frame changes; the frame then shown.
int next_shown(KC_FADE_ANIMATION& a)
{
    for (int i = 0; i < 10; ++i) {
        if (a.update() == FADE_FRAME_CHANGED)
            return a.current;
    }
    return -1;
}

TEST_F(Animation, FadeFrameSequences)
{
    struct Case
    {
        int first, last;
        bool forward, loop, ping_pong;
        std::vector<int> frames;
        bool playing_after;
    };
    const Case cases[] = {
        {1, 3, true, true, true, {2, 3, 2, 1, 2, 3, 2}, true},
        {1, 3, true, true, false, {2, 3, 1, 2, 3}, true},
        {2, 4, false, true, false, {3, 2, 4, 3}, true},
        {1, 3, true, false, false, {2, 3, -1}, false},
        {1, 3, true, false, true, {2, 3, 2, 1, -1}, false},  // there and back once
        {5, 5, true, true, true, {5, 5, 5}, true},           // nowhere to turn to
    };
    for (const Case& c : cases) {
        KC_FADE_ANIMATION a(&tex, nullptr, 4, 2, c.first, c.last, 10.0f, c.forward, c.loop, c.ping_pong, false);
        EXPECT_EQ(a.current, c.forward ? c.first : c.last);
        a.playing = true;
        g_frame_time = 0.15f;  // one frame and a half: a frame is due every second update
        std::vector<int> frames;
        for (size_t i = 0; i < c.frames.size(); ++i)
            frames.push_back(next_shown(a));
        EXPECT_EQ(frames, c.frames) << "first " << c.first << " forward " << c.forward;
        EXPECT_EQ(a.playing, c.playing_after);
    }
}

TEST_F(Animation, FadeWaitsTheEndPauseAtTheStartOfAPingPongLoop)
{
    KC_FADE_ANIMATION a(&tex, nullptr, 4, 1, 1, 3, 10.0f, true, true, true, false);
    a.end_pause = 1.0f;
    a.playing = true;
    g_frame_time = 0.15f;
    for (int want : {2, 3, 2}) {
        EXPECT_EQ(next_shown(a), want);
        EXPECT_FLOAT_EQ(a.pause_left, 0.0f);
    }
    EXPECT_EQ(next_shown(a), 1);
    EXPECT_FLOAT_EQ(a.pause_left, 1.0f);
    int idle = 0;
    while (a.update() == 0 && idle < 100)
        ++idle;
    EXPECT_GE(idle, 7);  // 1 s of pause at 0.15 s, then the frame's own time
    EXPECT_EQ(a.current, 2);
}

TEST_F(Animation, FadeSkipsWholeFramesThatWereOvershot)
{
    KC_FADE_ANIMATION a(&tex, nullptr, 4, 2, 1, 8, 10.0f, true, true, false, false);
    a.playing = true;
    a.time_left = -1.5f * a.duration;  // k = 1 - ceil(-1.5) = 2
    EXPECT_EQ(a.update(), FADE_FRAME_CHANGED);
    EXPECT_EQ(a.current, 3);
    EXPECT_EQ(a.next, 4);
    EXPECT_FLOAT_EQ(a.time_left, a.duration);
    // A frame step of many hours advances a bounded number of frames.
    a.time_left = -1e30f;
    EXPECT_EQ(a.update(), FADE_FRAME_CHANGED);
    EXPECT_GE(a.current, 1);
    EXPECT_LE(a.current, 8);
}

TEST_F(Animation, FadeTextFormRoundTrips)
{
    KC_FADE_ANIMATION a(&tex, nullptr, 4, 2, 1, 6, 8.0f, true, true, false, true);
    EXPECT_STREQ(a.to_str(), "1 0 1 1 4 2 6 8.000000");
    KC_FADE_ANIMATION b(&tex, nullptr);
    b.by_str(a.to_str());
    EXPECT_STREQ(b.to_str(), "1 0 1 1 4 2 6 8.000000");
    EXPECT_EQ(b.start, 1);
    EXPECT_EQ(b.end, 6);
    b.by_str("0 1 0 0 2 2 4 5 extra values");
    EXPECT_STREQ(b.to_str(), "0 1 0 0 2 2 4 5.000000");
    EXPECT_EQ(b.current, 4);  // backwards: starts at the last frame
    // Too few values: a message, and the animation stays as it was.
    b.by_str("1 0 1 0 3 3 9");
    b.by_str(nullptr);
    EXPECT_STREQ(b.to_str(), "0 1 0 0 2 2 4 5.000000");
}

TEST_F(Animation, FadeGuardsAgainstEmptyGridsAndStillRates)
{
    KC_FADE_ANIMATION a(&tex, nullptr, 0, 0, 1, 4, 0.0f, true, true, false, false);
    EXPECT_EQ(a.columns, 1);
    EXPECT_EQ(a.rows, 1);
    EXPECT_FLOAT_EQ(a.duration, 0.0f);
    EXPECT_STREQ(a.to_str(), "1 0 1 0 1 1 4 0.000000");
    a.playing = true;
    g_frame_time = 1.0f;
    EXPECT_EQ(a.update(), 0);
    EXPECT_EQ(a.current, 1);
    a.cross_fade = true;
    a.draw();  // no renderer: only the window and colours change
    EXPECT_EQ(a.get_vertex_color(0) >> 24, 255u);
}

TEST_F(Animation, CrossFadeShowsTheCurrentFrameFadingOut)
{
    KC_FADE_ANIMATION a(&tex, nullptr, 4, 1, 1, 4, 10.0f, true, true, false, false);
    a.cross_fade = true;
    a.time_left = a.duration * 0.25f;
    a.draw_world();
    // The last pass is the current frame (column 0) at a quarter alpha.
    EXPECT_FLOAT_EQ(a.array.vertices[0].u, 0.0f);
    EXPECT_EQ(a.get_vertex_color(2), (63u << 24) | 0xffffffu);
    // An overdue frame wraps the share into its low byte, however far it is due.
    const struct
    {
        float frames_due;
        u32 alpha;
    } overdue[] = {{-0.5f, 129u}, {-1.0f, 1u}, {-1e30f, 0u}};
    for (const auto& c : overdue) {
        a.time_left = a.duration * c.frames_due;
        a.draw_world();
        EXPECT_EQ(a.get_vertex_color(2) >> 24, c.alpha) << c.frames_due;
    }
    a.cross_fade = false;
    a.current = 3;
    a.set_color(0xffffffffu);
    a.draw();
    EXPECT_FLOAT_EQ(a.array.vertices[0].u, 0.5f);
}

}  // namespace
}  // namespace KIX
