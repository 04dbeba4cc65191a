// The sound device and sounds, heard through OpenAL Soft's wave back end.
#include "tests/engine/platform/sound/sound_test_fixture.h"

#include "engine/platform/clock.h"
#include "engine/platform/sound_device.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <vorbis/vorbisfile.h>

#include <memory>

namespace {

using namespace KIX;
using namespace sound_test;

// Before any test opens a device (and again in a death test's child).
const bool g_wave_backend = (use_wave_backend(), true);

// One second of mono at 44.1 kHz: 0.8 s of 440 Hz, then 0.2 s of 660 Hz, so the closing tone shows
// whether the end of a stream was played.
const char* const TONE_1S = "rate 44100\nchannels 1\nlength 1\n"
                            "tone at=0 for=0.8 freq=440 gain=0.6 attack=0.01 release=0\n"
                            "tone at=0.8 for=0.2 freq=660 gain=0.6 attack=0 release=0.01\n";

// Every test starts with an opened device on the wave back end. Tests that loop call SetUp again
// once finish has dropped the previous device.
class SoundTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(g_wave_backend);
        device = std::make_unique<KC_SOUND_DEVICE>();
        ASSERT_TRUE(device->open()) << "the wave back end must open";
    }

    void TearDown() override { device.reset(); }

    // EXPECT_NE fails the test on a null sound but still returns it, so the caller can ASSERT on
    // it and stop.
    KC_SOUND* sound(std::vector<unsigned char>& ogg, bool whole)
    {
        KC_SOUND* made = device->create_sound(ogg.data(), static_cast<int>(ogg.size()), 1, whole);
        EXPECT_NE(made, nullptr);
        return made;
    }

    // Closes the device so that the WAV file is complete, then reads it.
    MIX finish()
    {
        device.reset();
        return read_mix();
    }

    std::unique_ptr<KC_SOUND_DEVICE> device;
};

// The same tone in both modes; each round gets its own device, since finish destroys the one
// before.
TEST_F(SoundTest, WholeAndStreamedSoundsAreHeardToTheirEnd)
{
    for (bool whole : {true, false}) {
        SetUp();
        auto ogg = make_ogg(TONE_1S);
        KC_SOUND* tone = sound(ogg, whole);
        ASSERT_NE(tone, nullptr);
        EXPECT_EQ(tone->format, AL_FORMAT_MONO16);
        device->start_thread();
        EXPECT_EQ(tone->play(), 0);
        EXPECT_EQ(tone->play(), 1) << "already playing";
        ASSERT_TRUE(wait_for([&] { return !tone->playing; }));
        // Once the sound has ended, its source has gone back, and no source is in use.
        EXPECT_EQ(g_source_count.load(), 0);

        MIX mix = finish();
        ASSERT_GT(mix.rate, 0);
        SPAN span = audible_span(mix);
        const char* kind = whole ? "whole" : "streamed";
        // 0.06 s is six of the 10 ms windows that audible_span measures in.
        EXPECT_NEAR(span.length(), 1.0, 0.06) << kind;
        EXPECT_GT(tone_level(mix, 440, span.start, span.start + 0.7), 0.1) << kind;
        // A frequency that is not in the tone stays near silent, so the 440 Hz result is not
        // broadband garbage.
        EXPECT_LT(tone_level(mix, 1000, span.start, span.start + 0.7), 0.02) << kind;
        // The stream's tail sits in its last buffer: it must be played out.
        EXPECT_GT(tone_level(mix, 660, span.end - 0.18, span.end - 0.02), 0.1) << kind;
    }
}

// A whole sound plays from OpenAL's copy of its samples: its decoder goes
// once it has opened, and what it told stays known. A stream keeps its own.
TEST_F(SoundTest, AWholeSoundLetsItsDecoderGoAndStillTellsItsLengthChannelsAndRate)
{
    for (bool whole : {true, false}) {
        SCOPED_TRACE(whole ? "whole" : "streamed");
        SetUp();
        auto ogg = make_ogg(TONE_1S);
        KC_SOUND* tone = sound(ogg, whole);
        ASSERT_NE(tone, nullptr);
        // Only a streamed sound keeps a decoder after opening.
        EXPECT_EQ(tone->decoder == nullptr, whole);
        EXPECT_NEAR(tone->length(), 1.0, 0.01);
        EXPECT_EQ(tone->channels(), 1.0f);
        EXPECT_EQ(tone->rate(), 44100.0f);
        // 22050 samples at 44100 Hz is half a second.
        EXPECT_FLOAT_EQ(tone->samples_to_seconds(22050.0f), 0.5f);
    }
}

// A device opened in the background: a sound made at once waits for the
// open and is heard; a device dropped while it opens closes cleanly.
TEST_F(SoundTest, ADeviceOpenedInTheBackgroundPlaysTheFirstSoundMade)
{
    // The sound is made before the open has finished. The test expects it to wait and land in the
    // opened device, so its context is set.
    device = std::make_unique<KC_SOUND_DEVICE>();
    device->open_in_background();
    auto ogg = make_ogg(TONE_1S);
    KC_SOUND* tone = sound(ogg, true);
    ASSERT_NE(tone, nullptr);
    EXPECT_TRUE(device->wait_open());
    EXPECT_NE(tone->context, nullptr) << "made into the opened device";
    device->start_thread();
    EXPECT_EQ(tone->play(), 0);
    ASSERT_TRUE(wait_for([&] { return !tone->playing; }));
    MIX mix = finish();
    EXPECT_NEAR(audible_span(mix).length(), 1.0, 0.06);

    auto dropped = std::make_unique<KC_SOUND_DEVICE>();
    dropped->open_in_background();
    // Passes if destroying a device that is still opening returns without a crash or a hang.
    dropped.reset();
}

// A 0.25 s looping tone is still playing after 900 ms, about 3.6 of its lengths; stop must end it
// at once in both modes.
TEST_F(SoundTest, LoopKeepsPlayingAndStopStops)
{
    for (bool whole : {true, false}) {
        SetUp();
        auto ogg = make_ogg("length 0.25\nloop yes\ntone at=0 for=0.25 freq=440 attack=0 release=0\n");
        KC_SOUND* tone = sound(ogg, whole);
        ASSERT_NE(tone, nullptr);
        tone->loop = true;
        device->start_thread();
        tone->play();
        // Several lengths of the sound later it is still playing.
        std::this_thread::sleep_for(std::chrono::milliseconds(900));
        EXPECT_TRUE(tone->playing);
        EXPECT_EQ(tone->stop(), 0);
        EXPECT_FALSE(tone->playing);
        // Stopping gives the source back: the sound holds none, and no source is in use.
        EXPECT_EQ(tone->source, 0u);
        EXPECT_EQ(g_source_count.load(), 0);
        if (!whole) {
            EXPECT_EQ(ov_pcm_tell(tone->decoder), 0) << "stopping rewinds";
        }

        MIX mix = finish();
        SPAN span = audible_span(mix);
        const char* kind = whole ? "whole" : "streamed";
        // More than 0.6 s heard is more than two passes of the 0.25 s tone. Less than 3 s shows
        // that stop ended it.
        EXPECT_GT(span.length(), 0.6) << kind;
        EXPECT_LT(span.length(), 3.0) << kind << ": stopped";
    }
}

// One sound more than there are sources: the last play finds no free source and must neither fail
// nor claim to play.
TEST_F(SoundTest, SeventeenthPlayIsRefusedAndCanPlayLater)
{
    auto ogg = make_ogg("length 0.5\ntone at=0 for=0.5 freq=440\n");
    std::vector<KC_SOUND*> sounds;
    for (int i = 0; i < SOUND_MAX_SOURCES + 1; ++i)
        sounds.push_back(sound(ogg, true));
    for (int i = 0; i < SOUND_MAX_SOURCES; ++i)
        EXPECT_EQ(sounds[i]->play(), 0);
    KC_SOUND* extra = sounds.back();
    EXPECT_EQ(g_source_count.load(), SOUND_MAX_SOURCES);
    EXPECT_EQ(extra->play(), 0);
    EXPECT_FALSE(extra->playing) << "not marked as playing without a source";
    EXPECT_EQ(extra->source, 0u);

    // Stopping one sound frees a source, which the refused sound then takes.
    sounds[0]->stop();
    EXPECT_EQ(extra->play(), 0);
    EXPECT_TRUE(extra->playing);
    EXPECT_NE(extra->source, 0u);
    EXPECT_EQ(g_source_count.load(), SOUND_MAX_SOURCES);
    // Each listed sound returns 1 on destroy. extra is the last of them, so it is already gone
    // when it is destroyed again.
    for (KC_SOUND* s : sounds)
        EXPECT_EQ(device->destroy_sound(s), 1);
    EXPECT_EQ(g_source_count.load(), 0);
    EXPECT_EQ(device->destroy_sound(extra), -1) << "no longer listed";
}

// Opening other made its context current. The test puts device's context back, and closing other
// must leave it current.
TEST_F(SoundTest, ClosingAnotherDeviceLeavesTheCurrentContextAlone)
{
    auto other = std::make_unique<KC_SOUND_DEVICE>();
    ASSERT_TRUE(other->open());  // its context is current now
    alcMakeContextCurrent(static_cast<ALCcontext*>(device->context));
    other.reset();
    EXPECT_EQ(alcGetCurrentContext(), device->context);
    auto ogg = make_ogg("length 0.1\ntone for=0.1\n");
    KC_SOUND* tone = sound(ogg, true);
    ASSERT_NE(tone, nullptr);
    EXPECT_NE(tone->context, nullptr) << "a sound made now can still be heard";
}

// Milliseconds that the fake clock reports; the test moves it by hand.
unsigned g_fake_ms = 0;
unsigned fake_clock() { return g_fake_ms; }

TEST_F(SoundTest, StartDelayCountsTheSoundThreadsOwnTime)
{
    auto ogg = make_ogg("length 0.5\ntone at=0 for=0.5 freq=440\n");
    KC_SOUND* tone = sound(ogg, true);
    // clock_set_source returns the previous source, which is put back further down.
    KIX_CLOCK_FUNC real = clock_set_source(fake_clock);
    g_fake_ms = 1000;
    // An update with no step takes it from the clock; this first call fixes the start at 1000 ms.
    device->update();  // the step is measured from here on

    tone->play_delayed(0.5f);
    // Four steps of 100 ms are 400 ms, short of the 0.5 s delay; the fifth step reaches 500 ms and
    // starts the sound.
    for (int step = 1; step <= 4; ++step) {
        g_fake_ms += 100;
        device->update();
        EXPECT_FALSE(tone->playing) << "step " << step;
    }
    g_fake_ms += 100;
    device->update();
    EXPECT_TRUE(tone->playing) << "after 500 ms of the thread's own time";
    clock_set_source(real);

    tone->stop();
    tone->play_delayed(-1.0f);
    // Ten steps of 0.1 s give a full second, twice any positive delay tried here.
    for (int step = 0; step < 10; ++step)
        device->update(0.1f);
    EXPECT_FALSE(tone->playing) << "a negative delay never starts by itself";
    tone->play_delayed(0.0f);
    EXPECT_TRUE(tone->playing) << "zero plays at once";
}

TEST_F(SoundTest, OpenRefusesWhatItCannotPlay)
{
    struct CASE
    {
        const char* recipe;  // null: bytes that are no Ogg Vorbis
        int channels;        // encoded channel count when not from a recipe
        int result;
        // The format is compared only when the open is expected to succeed.
        int format;
    };
    const CASE cases[] = {
        {"channels 1\nlength 0.1\ntone for=0.1\n", 0, SOUND_OPEN_OK, AL_FORMAT_MONO16},
        {"channels 2\nlength 0.1\ntone for=0.1\n", 0, SOUND_OPEN_OK, AL_FORMAT_STEREO16},
        {nullptr, 3, SOUND_OPEN_TOO_MANY_CHANNELS, 0},
        {nullptr, 0, SOUND_OPEN_NOT_OGG, 0},
    };
    for (const CASE& c : cases) {
        std::vector<unsigned char> bytes;
        // Bytes come three ways: from a recipe; 4410 frames of three channels (0.1 s at 44100 Hz)
        // encoded directly, since recipes refuse channels 3; or 200 bytes that are no Ogg.
        if (c.recipe)
            bytes = make_ogg(c.recipe);
        else if (c.channels)
            ASSERT_TRUE(soundgen::encode_ogg(std::vector<float>(4410 * 3, 0.1f), 3, 44100, 0.3f, bytes));
        else
            bytes.assign(200, 'x');
        KC_SOUND opened;
        EXPECT_EQ(opened.open(bytes.data(), static_cast<int>(bytes.size()), 1, true), c.result);
        // When open refuses the bytes, create_sound must refuse them too, and it must list
        // nothing.
        if (c.result == SOUND_OPEN_OK)
            EXPECT_EQ(opened.format, c.format);
        else
            EXPECT_EQ(device->create_sound(bytes.data(), static_cast<int>(bytes.size()), 1, true), nullptr);
    }
    EXPECT_TRUE(device->sounds.empty());
}

TEST_F(SoundTest, DamagedStreamPlaysOnOrStopsCleanly)
{
    // Noise keeps the audio pages large next to the headers.
    auto ogg = make_ogg("length 1\ntone for=1 freq=440 gain=0.6 release=0\n"
                        "tone for=1 wave=noise gain=0.05 release=0\n");
    // Spoil a stretch of audio pages: they fail their checks.
    size_t spoilt = ogg.size() * 7 / 10;
    // 64 bytes at 70% of the file, with checksums left wrong, so those pages fail and the decoder
    // has to get past them.
    for (size_t i = spoilt; i < spoilt + 64; ++i)
        ogg[i] ^= 0x5A;
    KC_SOUND* tone = sound(ogg, false);
    ASSERT_NE(tone, nullptr);
    device->start_thread();
    tone->play();
    ASSERT_TRUE(wait_for([&] { return !tone->playing; }));
    EXPECT_EQ(g_source_count.load(), 0);
    MIX mix = finish();
    SPAN span = audible_span(mix);
    // More than half of the one-second sound is heard, and never more than its length plus a
    // window.
    EXPECT_GT(span.length(), 0.5) << "what could be decoded is heard";
    EXPECT_LT(span.length(), 1.1);
}

// EXPECT_EXIT runs the block in a child process that exits with 0 only if every check holds. A
// crash or a failed check gives a different exit.
TEST(SoundNoDevice, SoundsAreSilentAndNothingBreaks)
{
    // The threadsafe style starts the test binary again for the child rather than forking, so the
    // wave back end is set up again before the block replaces the driver.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            setenv("ALSOFT_DRIVERS", "no-such-driver", 1);
            KC_SOUND_DEVICE device;
            bool opened = device.open();
            auto ogg = make_ogg("length 0.2\ntone for=0.2\n");
            KC_SOUND* quiet = device.create_sound(ogg.data(), static_cast<int>(ogg.size()), 1, false);
            bool ok = !opened && quiet && quiet->play() == 0 && !quiet->playing && quiet->stop() == 0;
            quiet->play_delayed(0.1f);
            device.start_thread();
            device.update(1.0f);
            device.stop_thread();
            ok = ok && device.destroy_sound(quiet) == 1;
            std::exit(ok ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
