// Colour fades and the three blinkers.
#include <memory>
#include <vector>

#include "bot_test_util.h"
#include "engine/core/random.h"

namespace KIX::bot_test {
namespace {

// A quad's worth of vertices, all one colour.
struct Quad
{
    // The array wraps this object's own vertices, so copying a Quad would leave the copy's array
    // pointing at the original.
    KS_VERTEX vertices[4];
    KS_VERTEX_ARRAY array{vertices, 4, nullptr, 0};
    explicit Quad(u32 argb = 0xFFFFFFFFu) { array.set_color(argb); }
    // Fails when a fade writes only some of the four vertices.
    bool uniform() const
    {
        for (const KS_VERTEX& v : vertices) {
            if (v.color.value != vertices[0].color.value)
                return false;
        }
        return true;
    }
};

class Colour : public BotTest
{};

// Runs a fade on a vertex array (kind 0) or on a colour word (kind 1) and
// returns what each tick left in the target, up to the finishing tick.
std::vector<u32> fade_run(int kind, u32 from, u32 to, float duration, float delay, float step,
                          u32 change_at_delay_end = 0)
{
    // Both targets start at `from`, but only the one chosen by `kind` is given to the fade.
    Quad quad(from);
    u32 word = from;
    std::unique_ptr<KC_BASE> fade;
    if (kind == 0) {
        fade.reset(bot_create_color(&quad.array, duration, KS_COLOR(to), delay));
    } else {
        fade.reset(bot_create_color_js(&word, duration, KS_COLOR(to), delay));
    }
    std::vector<u32> seen;
    g_frame_time = step;
    // Twenty ticks at most. The tick that returns RC_FINISHED is still recorded, so the last entry
    // is the end colour.
    for (int i = 0; i < 20; ++i) {
        // The colour is changed after construction but before any tick, which shows when the fade
        // reads its start.
        if (change_at_delay_end != 0 && i == 0) {
            quad.array.set_color(change_at_delay_end);
            word = change_at_delay_end;
        }
        const int result = tick(*fade);
        EXPECT_TRUE(quad.uniform());
        seen.push_back(kind == 0 ? quad.array.color() : word);
        if (result == RC_FINISHED)
            break;
    }
    return seen;
}

// The first tick writes the start and each later tick adds the elapsed fraction, truncated per
// channel. In "up and down", alpha goes 0x80 + 127×0.25 = 0x9F, red 0xFF − 63.75 = 0xBF, green
// 0x3F and blue 0x10 + 32 = 0x30. A zero duration writes the end on the first tick, even with a
// zero step.
TEST_F(Colour, FadesWriteTheStartThenEvenStepsThenTheExactEnd)
{
    struct Case
    {
        const char* label;
        u32 from, to;
        float duration, delay, step;
        u32 changed_before_start;
        std::vector<u32> seen;
    };
    const Case cases[] = {
        // 127.5 truncates to 127 in every channel.
        {"white to clear", 0xFFFFFFFF, 0x00000000, 1, 0, 0.5f, 0, {0xFFFFFFFF, 0x7F7F7F7F, 0x00000000}},
        {"up and down",
         0x80FF0010,
         0xFF00FF90,
         1,
         0,
         0.25f,
         0,
         {0x80FF0010, 0x9FBF3F30, 0xBF7F7F50, 0xDF3FBF70, 0xFF00FF90}},
        {"no duration", 0xFFFFFFFF, 0x12345678, 0, 0, 0.5f, 0, {0x12345678}},
        {"no duration, no step", 0xFFFFFFFF, 0x12345678, 0, 0, 0.0f, 0, {0x12345678}},
        // The start is taken when the delay ends, not at construction.
        {"after a delay",
         0xFFFFFFFF,
         0x00000000,
         1,
         1,
         0.5f,
         0x80808080,
         {0x80808080, 0x80808080, 0x80808080, 0x40404040, 0x00000000}},
    };
    for (const Case& c : cases) {
        for (int kind = 0; kind < 2; ++kind) {
            SCOPED_TRACE(std::string(c.label) + (kind == 0 ? " (array)" : " (word)"));
            EXPECT_EQ(fade_run(kind, c.from, c.to, c.duration, c.delay, c.step, c.changed_before_start), c.seen);
        }
    }
}

// The callback fires once, on finish-now. The 0.5 s delay still takes two ticks before the third
// returns RC_FINISHED, and the colour stays at the end value instead of fading again.
TEST_F(Colour, FinishNowWritesTheEndColourAtOnce)
{
    Quad quad;
    CallRecord record;
    KC_BOT_COLOR fade(&quad.array, 2, KS_COLOR(0x11223344u), 0.5f);
    record.attach(fade);
    fade.message(MSG_FINISH_NOW, 0, 0, 0, nullptr);
    EXPECT_EQ(quad.array.color(), 0x11223344u);
    EXPECT_EQ(record.calls, 1);
    EXPECT_EQ(ticks_to_finish(fade, 0.25f), 3);
    EXPECT_EQ(quad.array.color(), 0x11223344u);
}

TEST_F(Colour, FadeOfAnEmptyArrayWritesNothing)
{
    KS_VERTEX_ARRAY empty;
    // With no vertices the fade still runs its three ticks of start, middle and end.
    KC_BOT_COLOR fade(&empty, 0.5f, KS_COLOR(0u), 0);
    EXPECT_EQ(ticks_to_finish(fade, 0.25f), 3);
}

// A blink with fixed levels and segment lengths, so the run is known.
class Blink : public BotTest
{
protected:
    KC_RANDOM random{7};
    Quad quad{0xFF336699u};
};

TEST_F(Blink, BurstsOfSegmentsArePausedWhileTheTotalTimeRunsDown)
{
    // Equal bounds fix the level at 100 and each segment at 0.5 s, so the seeded generator cannot
    // change the run. Twenty ticks of 0.25 use 5 s, leaving 95 of the 100.
    KC_BOT_BLINK_PULSE blink(&quad.array, 100, 100, 0.5f, 0.5f, 3, 2, false, 100, 0);
    g_frame_time = 0.25f;
    std::vector<int> counts;
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(tick(blink), 0);
        counts.push_back(blink.run.count);
    }
    // The first jump waits out a first segment; then a jump every half second
    // until three, at once two seconds of pause, then a new burst.
    const std::vector<int> expected{0, 0, 1, 1, 2, 2, 3, 3, 3, 3, 3, 3, 3, 3, 3, 0, 1, 1, 2, 2};
    EXPECT_EQ(counts, expected);
    EXPECT_FLOAT_EQ(blink.run.time_left, 95.0f);
    // Alpha 100 is 0x64, and the RGB part is untouched.
    EXPECT_EQ(quad.array.color(), 0x64336699u);  // alpha 100, colour kept
}

TEST_F(Blink, AnalogGlidesBetweenLevels)
{
    KC_BOT_BLINK_ANALOG blink(&quad.array, 55, 55, 0.5f, 0.5f, 2, 1, true, 0, 0);
    g_frame_time = 0.25f;
    tick(blink);
    // Halfway through a 0.5 s segment: 255 − (255 − 55) × 0.5 = 155.
    EXPECT_EQ(quad.array.color() >> 24, 155u);  // from 255 toward 55
    tick(blink);
    EXPECT_EQ(quad.array.color() >> 24, 55u);
    EXPECT_TRUE(quad.uniform());
}

TEST_F(Blink, ARunWithBurstsEndsOpaqueWhenItsTimeIsUp)
{
    for (int analog = 0; analog < 2; ++analog) {
        SCOPED_TRACE(analog);
        Quad q(0x20336699u);
        std::unique_ptr<KC_BASE> blink;
        if (analog != 0) {
            blink.reset(bot_create_blink_analog(&q.array, 0, 50, 0.1f, 0.2f, 2, 0.1f, false, 1, 0.5f));
        } else {
            blink.reset(bot_create_blink_pulse(&q.array, 0, 50, 0.1f, 0.2f, 2, 0.1f, false, 1, 0.5f));
        }
        // Five ticks of 0.5 s delay plus ten of blinking make 15; the random segment lengths allow
        // up to two ticks of slack.
        const int ends_at = ticks_to_finish(*blink, 0.1f);
        EXPECT_GE(ends_at, 15);  // the delay, then a second of blinking
        EXPECT_LE(ends_at, 17);
        // It ends fully opaque even though it started at alpha 0x20.
        EXPECT_EQ(q.array.color(), 0xFF336699u);
    }
}

TEST_F(Blink, WithoutBurstsOrWhenEndlessItNeverEnds)
{
    // With a burst count of 0 it never finishes, even though the total time is only 0.5.
    KC_BOT_BLINK_PULSE no_bursts(&quad.array, 0, 255, 0.1f, 0.3f, 0, 1, false, 0.5f, 0);
    EXPECT_EQ(ticks_to_finish(no_bursts, 0.1f, 200), 0);
    KC_BOT_BLINK_ANALOG endless(&quad.array, 0, 255, 0.1f, 0.3f, 2, 0.2f, true, 0.5f, 0);
    CallRecord record;
    record.attach(endless);
    // Endless mode keeps the callback but never reaches a finish that would fire it.
    EXPECT_EQ(ticks_to_finish(endless, 0.1f, 200), 0);
    EXPECT_EQ(record.calls, 0);  // stored, never fired
}

TEST_F(Blink, AnalogSegmentsWithoutLengthJumpInsteadOfDividing)
{
    // Zero-length segments keep alpha_rate at 0, and each tick sets alpha straight to alpha_to.
    KC_BOT_BLINK_ANALOG blink(&quad.array, 10, 200, 0, 0, 0, 0, true, 0, 0);
    g_frame_time = 0.1f;
    for (int i = 0; i < 20; ++i) {
        tick(blink);
        EXPECT_EQ(blink.alpha_rate, 0.0f);
        EXPECT_EQ(static_cast<float>(quad.array.color() >> 24), blink.alpha_to);
    }
}

TEST_F(Blink, WithoutARandomGeneratorTheLowBoundsAreUsed)
{
    // Saved and restored so that later tests keep their generator. With none, the constructor
    // takes the low bounds: a 0.2 s segment and alpha 40.
    KC_RANDOM* saved = KC_RANDOM::current;
    KC_RANDOM::current = nullptr;
    KC_BOT_BLINK_PULSE blink(&quad.array, 40, 200, 0.2f, 0.9f, 0, 0, true, 0, 0);
    EXPECT_EQ(blink.run.segment_left, 0.2f);
    EXPECT_EQ(ticks_to_finish(blink, 0.25f, 2), 0);
    EXPECT_EQ(quad.array.color() >> 24, 40u);
    KC_RANDOM::current = saved;
}

TEST_F(Colour, LazyBlinkerFadesAwayAndBackThenIdles)
{
    Quad quad;
    // Three ticks of about 64 go down to 64, it holds for four ticks, three ticks of about 48 come
    // back up to 207, and then it idles.
    std::unique_ptr<KC_BOT_LAZY_BLINKER> blinker(bot_create_lazy_blinker(&quad.array, 1, 1, 0.5f, 9));
    blinker->start(2, 0);
    g_frame_time = 0.25f;
    std::vector<u32> alphas;
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(tick(*blinker), 0);
        alphas.push_back(quad.array.color() >> 24);
    }
    // Toward transparent (stopping short), hold, back toward opaque, hold, idle.
    const std::vector<u32> expected{255, 191, 128, 64, 64, 64, 64, 64, 112, 160, 207, 207, 207, 207, 207, 207};
    EXPECT_EQ(alphas, expected);
    EXPECT_EQ(quad.array.color() & 0xFFFFFFu, 0xFFFFFFu);
}

TEST_F(Colour, LazyBlinkerIdlesUntilStartedAndToggles)
{
    Quad quad(0x00FFFFFFu);
    // Not started yet, so ticks change nothing.
    KC_BOT_LAZY_BLINKER blinker(&quad.array, 0, 0.5f, 0, 0);
    g_frame_time = 0.25f;
    tick(blinker);
    EXPECT_EQ(quad.array.color(), 0x00FFFFFFu);  // not started: nothing moves
    blinker.toggle(0.25f);                       // direction 0 becomes 1: toward transparent
    EXPECT_EQ(blinker.direction, 1);
    // One tick of delay, then two steps of about 64 each take alpha from 0 to 128.
    blinker.start_in_direction(0, 0.25f);  // toward opaque after a delay
    tick(blinker);
    tick(blinker);
    tick(blinker);
    EXPECT_EQ(quad.array.color() >> 24, 128u);
}

}  // namespace
}  // namespace KIX::bot_test
