// The sound maker's richer voices: chords, long notes, repeats, filters,
// decay, the mix's peak and echo, and sharps that are not comments.
#include "tools/soundgen/recipe.h"
#include "tools/soundgen/synth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

// Checks the parse as a test expectation, not an assertion, so a bad recipe records the parser's
// message and still returns whatever was read; the callers then stop on their own size assertions.
soundgen::RECIPE parse(const std::string& text)
{
    soundgen::RECIPE recipe;
    std::string error;
    EXPECT_TRUE(soundgen::parse_recipe(text, recipe, error)) << error;
    return recipe;
}

// Gives the largest absolute sample in [from, to). The end is cut to the buffer's size, so a span
// past the end, or an empty one, gives 0.
double loudest(const std::vector<float>& samples, size_t from, size_t to)
{
    double most = 0.0;
    for (size_t i = from; i < to && i < samples.size(); ++i)
        most = std::max(most, double(std::fabs(samples[i])));
    return most;
}

TEST(SoundgenVoices, ChordsLongNotesAndHold)
{
    // Traced: "C4+E4" is a chord, so two voices start together at 1. Its step of 0.5 and "-*2" (a
    // rest of two steps, 1.0) put F#4 at 1 + 0.5 + 1.0 = 2.5. A note sounds for steps × step ×
    // hold: 0.5 × 0.5 = 0.25 for C4, and 3 × 0.5 × 0.5 = 0.75 for F#4*3. The '#' inside F#4 must
    // stay part of the note, while "# the end" is dropped.
    auto recipe = parse("melody at=1 step=0.5 notes=C4+E4,-*2,F#4*3 hold=0.5 # the end\n");
    ASSERT_EQ(recipe.voices.size(), 3u);
    EXPECT_DOUBLE_EQ(recipe.voices[0].at, 1.0);
    EXPECT_DOUBLE_EQ(recipe.voices[1].at, 1.0);
    EXPECT_NEAR(recipe.voices[1].freq, 329.63, 0.01);
    EXPECT_DOUBLE_EQ(recipe.voices[0].length, 0.25);
    EXPECT_DOUBLE_EQ(recipe.voices[2].at, 2.5) << "after a note and a two-step rest";
    EXPECT_DOUBLE_EQ(recipe.voices[2].length, 0.75);
    EXPECT_NEAR(recipe.voices[2].freq, 369.99, 0.01) << "a sharp, not a comment";
}

TEST(SoundgenVoices, RepeatsFollowOnAndScatterTheSameEveryRun)
{
    // Three tones every 0.25 s from 0.5 start at 0.5, 0.75 and 1.0.
    auto tones = parse("tone at=0.5 for=0.1 freq=440 repeat=3 every=0.25\n");
    ASSERT_EQ(tones.voices.size(), 3u);
    EXPECT_DOUBLE_EQ(tones.voices[2].at, 1.0);

    // A melody repeats after its own length unless told otherwise.
    auto melody = parse("melody at=0 step=0.5 notes=C4,D4,- repeat=2\n");
    // The melody is three steps of 0.5, so 1.5 s long, and the rest makes no voice. Two repeats
    // therefore give four voices, and the third (C4 again) starts at 1.5.
    ASSERT_EQ(melody.voices.size(), 4u);
    EXPECT_DOUBLE_EQ(melody.voices[2].at, 1.5);

    // Parsing the same text twice must give identical times, so the scatter depends only on the
    // seed. The test expects starts in [0, 2) and frequencies within 400 × (1 ∓ 0.3), that is 280
    // to 520, with at least one start differing from the first.
    const char* scattered = "tone for=0.05 freq=400 repeat=50 jitter=2 spread=0.3 seed=4\n";
    auto first = parse(scattered);
    auto second = parse(scattered);
    ASSERT_EQ(first.voices.size(), 50u);
    bool moved = false;
    for (size_t i = 0; i < first.voices.size(); ++i) {
        EXPECT_EQ(first.voices[i].at, second.voices[i].at);
        EXPECT_GE(first.voices[i].at, 0.0);
        EXPECT_LT(first.voices[i].at, 2.0);
        EXPECT_GE(first.voices[i].freq, 280.0);
        EXPECT_LE(first.voices[i].freq, 520.0);
        moved = moved || first.voices[i].at != first.voices[0].at;
    }
    EXPECT_TRUE(moved);
}

TEST(SoundgenVoices, DecayAndFiltersShapeTheWave)
{
    // A held tone with decay 0.1 is at 1/e of its level 0.1 s after the attack.
    auto decaying =
        parse("rate 8000\nlength 0.5\ntone for=0.5 freq=100 wave=square gain=1 attack=0 release=0 decay=0.1\n");
    auto samples = soundgen::render(decaying);
    // At 8000 samples a second, 0.1 s is sample 800. A square wave of gain 1 with no attack should
    // peak there near e^-1 ≈ 0.368.
    EXPECT_NEAR(loudest(samples, 800, 810), std::exp(-1.0), 0.02);

    // At 44100 a second, samples 11025 to 22050 are 0.25 to 0.5 s, well past the attack.
    auto level = [](const std::string& voice) {
        auto recipe = parse("rate 44100\nlength 0.5\n" + voice + "\n");
        auto out = soundgen::render(recipe);
        return loudest(out, 11025, 22050);
    };
    double plain_high = level("tone for=0.5 freq=8000 gain=0.5");
    double plain_low = level("tone for=0.5 freq=60 gain=0.5");
    // A lowpass at 400 Hz should cut an 8000 Hz tone below a tenth and leave a 60 Hz tone above
    // 95%; a highpass at 2000 Hz should do the opposite. Adding the second and third harmonics
    // should make the tone louder.
    EXPECT_LT(level("tone for=0.5 freq=8000 gain=0.5 lowpass=400"), plain_high * 0.1);
    EXPECT_GT(level("tone for=0.5 freq=60 gain=0.5 lowpass=400"), plain_low * 0.95);
    EXPECT_LT(level("tone for=0.5 freq=60 gain=0.5 highpass=2000"), plain_low * 0.1);
    EXPECT_GT(level("tone for=0.5 freq=8000 gain=0.5 highpass=2000"), plain_high * 0.8);
    EXPECT_GT(level("tone for=0.5 freq=100 gain=0.5 h2=0.5 h3=0.5"), plain_low);
}

TEST(SoundgenVoices, PeakAndEchoWorkOnTheMix)
{
    // The square wave of gain 3 would peak at 3. "peak 0.5" rescales the whole mix so that its
    // loudest sample is exactly 0.5.
    auto loud = parse("rate 8000\nlength 1\npeak 0.5\ntone for=0.5 freq=200 gain=3 wave=square\n");
    auto samples = soundgen::render(loud);
    EXPECT_NEAR(loudest(samples, 0, samples.size()), 0.5, 1e-6) << "scaled, never clipped";

    // A click at 0.1 s echoes 0.25 s later at half its level; on a loop the
    // echo of a click near the end comes round at the start.
    for (bool loop : {false, true}) {
        // The clicks sit at samples 800 and 7200. The first one's echo comes at 0.35 s (sample
        // 2800) at 0.8 × 0.5 = 0.4, and the echo of that echo comes at 0.6 s (sample 4800) at 0.2.
        // The second click's echo falls at 1.15 s, past the 1 s length. Only on a loop does it
        // wrap to 0.15 s (sample 1200), at 0.4.
        auto recipe = parse(std::string("rate 8000\nlength 1\necho 0.25 0.5\n") + (loop ? "loop yes\n" : "") +
                            "tone at=0.1 for=0.01 freq=100 wave=square gain=0.8 attack=0 release=0\n"
                            "tone at=0.9 for=0.01 freq=100 wave=square gain=0.8 attack=0 release=0\n");
        auto out = soundgen::render(recipe);
        // Round a loop the echoes also come back on themselves, a little.
        double within = loop ? 0.05 : 1e-6;
        EXPECT_NEAR(loudest(out, 2800, 2880), 0.4, within);
        EXPECT_NEAR(loudest(out, 4800, 4880), 0.2, within);
        EXPECT_NEAR(loudest(out, 1200, 1280), loop ? 0.4 : 0.0, within) << "the end's echo at the start";
    }
}

TEST(SoundgenVoices, BadSettingsNameTheirLine)
{
    // Each line breaks one rule: a zero or fractional repeat, spread 1, a negative interval, an
    // echo missing its level or with level 1, peak 2, a zero-length note, an unknown note, hold 0,
    // and a decay that is not a number.
    const char* bad[] = {"tone repeat=0\n",
                         "tone repeat=1.5\n",
                         "tone spread=1\n",
                         "tone every=-1\n",
                         "echo 0.2\n",
                         "echo 0.2 1\n",
                         "peak 2\n",
                         "melody notes=C4*0\n",
                         "melody notes=C4+X4\n",
                         "melody hold=0 notes=C4\n",
                         "tone decay=x\n"};
    for (const char* text : bad) {
        soundgen::RECIPE recipe;
        std::string error;
        EXPECT_FALSE(soundgen::parse_recipe(text, recipe, error)) << text;
        EXPECT_EQ(error.rfind("line 1", 0), 0u) << error;
    }
}

}  // namespace
