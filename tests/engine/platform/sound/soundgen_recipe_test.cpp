// The sound maker's recipes: notes, errors that name their line, lengths and
// the wrap that makes music loop seamlessly.
#include "tools/soundgen/recipe.h"
#include "tools/soundgen/synth.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// A note name is a capital letter from A to G, with an optional # or b, then one octave digit. A
// lowercase letter, H, a missing or two-digit octave, or an empty name give 0.
TEST(SoundgenRecipe, NoteNames)
{
    struct CASE
    {
        const char* name;
        double hz;
    };
    const CASE cases[] = {{"A4", 440.0}, {"C4", 261.626}, {"A#4", 466.164}, {"Bb3", 233.082}, {"C0", 16.352},
                          {"H4", 0.0},   {"A", 0.0},      {"A44", 0.0},     {"c4", 0.0},      {"", 0.0}};
    for (const CASE& c : cases)
        EXPECT_NEAR(soundgen::note_frequency(c.name), c.hz, 0.01) << c.name;
}

TEST(SoundgenRecipe, ErrorsNameTheirLine)
{
    const char* bad[] = {
        "rate 44100\nbogus 1\n", "tone freq=abc\n", "tone wave=organ\n", "tone colour=red\n",    "tone 440\n",
        "channels 3\n",          "length -1\n",     "loop maybe\n",      "melody notes=C4,X9\n",
    };
    for (const char* text : bad) {
        soundgen::RECIPE recipe;
        std::string error;
        EXPECT_FALSE(soundgen::parse_recipe(text, recipe, error)) << text;
        // rfind at position 0 is a starts-with test: each error text must begin with "line ".
        EXPECT_EQ(error.rfind("line ", 0), 0u) << error;
    }
}

TEST(SoundgenRecipe, RendersLengthAndWrapsLoops)
{
    const char* text = "# a comment line\nrate 8000\nchannels 2\nlength 1\n"
                       "melody at=0 step=0.25 notes=C4,-,E4 gain=0.5\n"
                       "tone at=0.9 for=0.2 freq=100 gain=0.5 attack=0 release=0\n";
    for (bool loop : {false, true}) {
        soundgen::RECIPE recipe;
        std::string error;
        ASSERT_TRUE(soundgen::parse_recipe(std::string(text) + (loop ? "loop yes\n" : ""), recipe, error)) << error;
        // The rest (-) in the melody makes no voice, so C4, -, E4 give two voices and the tone a
        // third.
        EXPECT_EQ(recipe.voices.size(), 3u) << "two notes and a tone";
        std::vector<float> samples = soundgen::render(recipe);
        // One second at 8000 Hz in two channels is 16000 interleaved samples. Frame 3000 (0.375 s)
        // falls in the rest between 0.25 s and 0.5 s.
        ASSERT_EQ(samples.size(), 8000u * 2);
        // The rest between the notes is silent...
        EXPECT_FLOAT_EQ(samples[2 * 3000], 0.0f);
        // ...and the tone past the end comes back at the start only when looping.
        double head = 0.0;
        // Frames 300 to 600 lie in the C4 note. The tone at 0.9 s runs 0.1 s (800 frames) past the
        // end, and those frames wrap onto this stretch only when looping.
        for (int frame = 300; frame < 600; ++frame)
            head += std::fabs(samples[2 * frame]);
        double note_only = 0.0;
        // The tone is the last voice, so popping it leaves the notes alone for comparison.
        soundgen::RECIPE without_tone = recipe;
        without_tone.voices.pop_back();
        std::vector<float> plain = soundgen::render(without_tone);
        for (int frame = 300; frame < 600; ++frame)
            note_only += std::fabs(plain[2 * frame]);
        EXPECT_EQ(head != note_only, loop);
    }
}

}  // namespace
