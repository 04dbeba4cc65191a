// Sounds from damaged or forged Ogg files, where a sound plays in the mix,
// and which way the repository decodes a sound.
#include "tests/engine/platform/files_test_fixture.h"
#include "tests/engine/platform/sound/sound_test_fixture.h"
#include "tests/support/mutation.h"

#include "engine/SERVICE/repository.h"
#include "engine/platform/sound_device.h"

#include <memory>

namespace {

using namespace KIX;
using namespace sound_test;

const bool g_wave_backend = (use_wave_backend(), true);

// Ogg pages carry a checksum; a damaged page that keeps a correct one
// reaches the decoder instead of being skipped.
uint32_t ogg_crc(const unsigned char* bytes, size_t count)
{
    uint32_t crc = 0;
    for (size_t i = 0; i < count; ++i) {
        crc ^= static_cast<uint32_t>(bytes[i]) << 24;
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 0x80000000u) ? (crc << 1) ^ 0x04C11DB7u : crc << 1;
    }
    return crc;
}

// Walks the pages; for each whole one calls visit(offset, length).
template <typename VISIT>
void for_each_page(std::string& ogg, VISIT visit)
{
    for (size_t at = 0; at + 27 <= ogg.size();) {
        if (ogg.compare(at, 4, "OggS") != 0) {
            ++at;
            continue;
        }
        const size_t segments = static_cast<unsigned char>(ogg[at + 26]);
        size_t length = 27 + segments;
        if (at + length > ogg.size())
            return;
        for (size_t i = 0; i < segments; ++i)
            length += static_cast<unsigned char>(ogg[at + 27 + i]);
        if (at + length > ogg.size())
            return;
        visit(at, length);
        at += length;
    }
}

void fix_checksums(std::string& ogg)
{
    for_each_page(ogg, [&](size_t at, size_t length) {
        for (int i = 0; i < 4; ++i)
            ogg[at + 22 + i] = 0;
        uint32_t crc = ogg_crc(reinterpret_cast<const unsigned char*>(ogg.data() + at), length);
        for (int i = 0; i < 4; ++i)
            ogg[at + 22 + i] = static_cast<char>((crc >> (8 * i)) & 0xFF);
    });
}

std::string ogg_text(const char* recipe)
{
    auto bytes = make_ogg(recipe);
    return std::string(bytes.begin(), bytes.end());
}

const char* const TONE = "rate 44100\nchannels 1\nlength 0.4\ntone for=0.4 freq=440 gain=0.6 release=0\n";

class SoundInputTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(g_wave_backend);
        device = std::make_unique<KC_SOUND_DEVICE>();
        ASSERT_TRUE(device->open());
    }
    void TearDown() override { device.reset(); }

    std::unique_ptr<KC_SOUND_DEVICE> device;
};

TEST_F(SoundInputTest, DeclaredLengthDoesNotSizeAWholeSound)
{
    std::string intact = ogg_text(TONE);
    KC_SOUND reference;
    ASSERT_EQ(reference.open(intact.data(), static_cast<int>(intact.size()), 1, true), SOUND_OPEN_OK);
    // 0.4 s of 44.1 kHz mono, 16-bit.
    EXPECT_NEAR(reference.pcm_size, 0.4 * 44100 * 2, 2 * 1024);

    // The last page's position is the length the stream declares; 0 or 1
    // used to cut the sound to silence or one frame.
    for (int64_t declared : {0, 1, 4410}) {
        std::string forged = intact;
        size_t last = 0;
        for_each_page(forged, [&](size_t at, size_t) { last = at; });
        for (int i = 0; i < 8; ++i)
            forged[last + 6 + i] = static_cast<char>((declared >> (8 * i)) & 0xFF);
        fix_checksums(forged);
        for (bool whole : {true, false}) {
            KC_SOUND sound;
            int opened = sound.open(forged.data(), static_cast<int>(forged.size()), 1, whole);
            if (opened != SOUND_OPEN_OK)
                continue;  // refusing is sound too; cutting is not
            if (whole) {
                EXPECT_GE(sound.pcm_size, reference.pcm_size - 8192) << "declared " << declared;
            }
            EXPECT_GT(sound.pcm_size, 0);
        }
    }
}

TEST_F(SoundInputTest, AStreamThatGivesNoAudioDoesNotOpen)
{
    // Damaged headers with correct page checksums: the stream opens in
    // libvorbisfile but its first decode fails. It used to open, play,
    // and on a second play end the process inside libvorbis.
    std::string intact = ogg_text(TONE);
    int refused = 0;
    for (size_t at = 60; at < 400; at += 17) {
        std::string damaged = intact;
        damaged[at] = static_cast<char>(damaged[at] ^ 0x5A);
        fix_checksums(damaged);
        for (bool whole : {true, false}) {
            KC_SOUND* sound = device->create_sound(damaged.data(), static_cast<int>(damaged.size()), 1, whole);
            if (!sound) {
                ++refused;
                continue;
            }
            // Whatever opened plays, stops and plays again without harm.
            sound->play();
            sound->stop();
            sound->play();
            sound->restart();
            EXPECT_GT(sound->pcm_size, 0);
            device->destroy_sound(sound);
        }
    }
    EXPECT_GT(refused, 0) << "some of these damage the decoder's set-up";
    EXPECT_EQ(g_source_count.load(), 0);
    std::string nothing = intact.substr(0, intact.size() / 3);  // headers only, no audio page
    fix_checksums(nothing);
    KC_SOUND sound;
    EXPECT_NE(sound.open(nothing.data(), static_cast<int>(nothing.size()), 1, false), SOUND_OPEN_OK);
}

// The identification header's sample rate (32 bits, after the channel
// count) forged, its page's checksum made right: a rate past what OpenAL
// takes used to open, drop the samples and play silence.
TEST_F(SoundInputTest, ARateTheDeviceCannotTakeFailsTheOpen)
{
    const std::string intact = ogg_text(TONE);
    const struct
    {
        uint32_t rate;
        bool opens;
    } cases[] = {{0xFFFFFFFFu, false}, {0x80000000u, false}, {8000u, true}, {44100u, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rate);
        std::string forged = intact;
        const size_t header = forged.find("\x01vorbis");
        ASSERT_NE(header, std::string::npos);
        for (int i = 0; i < 4; ++i)
            forged[header + 12 + i] = static_cast<char>((c.rate >> (8 * i)) & 0xFF);
        fix_checksums(forged);
        for (bool whole : {true, false}) {
            KC_SOUND* sound = device->create_sound(forged.data(), static_cast<int>(forged.size()), 1, whole);
            EXPECT_EQ(sound != nullptr, c.opens) << (whole ? "whole" : "streamed");
            if (sound) {
                EXPECT_EQ(sound->sample_rate, static_cast<int>(c.rate));
                device->destroy_sound(sound);
            }
            KC_SOUND direct;
            EXPECT_EQ(direct.open(forged.data(), static_cast<int>(forged.size()), 1, whole) == SOUND_OPEN_OK, c.opens);
        }
    }
    EXPECT_TRUE(device->sounds.empty());
}

TEST_F(SoundInputTest, DamagedStreamsNeverCrashNorPlayGarbage)
{
    const std::string originals[] = {ogg_text(TONE),
                                     ogg_text("channels 2\nlength 0.3\ntone for=0.3 wave=noise gain=0.3\n")};
    uint32_t seed = 2105;
    for (const std::string& original : originals) {
        for (kix_test::MUTANT& mutant : kix_test::make_mutants(original, seed++)) {
            // Half of them with their checksums made right, so they reach the decoder.
            if (seed % 2 == 0)
                fix_checksums(mutant.bytes);
            ++seed;
            for (bool whole : {true, false}) {
                KC_SOUND* sound =
                    device->create_sound(mutant.bytes.data(), static_cast<int>(mutant.bytes.size()), 1, whole);
                if (!sound)
                    continue;
                EXPECT_GT(sound->pcm_size, 0) << mutant.what;
                // A streamed sound decodes its first two buffers when it starts.
                sound->play();
                sound->stop();
                sound->play();
                sound->stop();
                device->destroy_sound(sound);
            }
        }
    }
    EXPECT_TRUE(device->sounds.empty());
    EXPECT_EQ(g_source_count.load(), 0);
}

TEST_F(SoundInputTest, MonoEffectsPlayCentredAtFullVolume)
{
    // The same 440 Hz tone as a mono effect and as stereo music: both
    // channels of the mix carry the mono one at the stereo one's level.
    auto mono = make_ogg("rate 44100\nchannels 1\nlength 0.6\ntone for=0.6 freq=440 gain=0.5 attack=0 release=0\n");
    auto stereo = make_ogg("rate 44100\nchannels 2\nlength 0.6\ntone for=0.6 freq=440 gain=0.5 attack=0 release=0\n");
    double levels[2][2] = {};
    int i = 0;
    for (auto* ogg : {&mono, &stereo}) {
        SetUp();
        KC_SOUND* sound = device->create_sound(ogg->data(), static_cast<int>(ogg->size()), 1, true);
        ASSERT_NE(sound, nullptr);
        device->start_thread();
        sound->play();
        ASSERT_TRUE(wait_for([&] { return !sound->playing; }));
        device.reset();
        MIX mix = read_mix();
        ASSERT_FALSE(mix.right.empty());
        SPAN span = audible_span(mix);
        ASSERT_GT(span.length(), 0.4);
        levels[i][0] = tone_level(mix, 440, span.start + 0.1, span.end - 0.1, false);
        levels[i][1] = tone_level(mix, 440, span.start + 0.1, span.end - 0.1, true);
        ++i;
    }
    EXPECT_NEAR(levels[0][0], levels[0][1], 0.05 * levels[0][0]) << "centred";
    // The mixer's pan law keeps a centred mono source a little below a
    // stereo one (about 0.84 of it); a source a distance away fell to 0.58
    // of that again.
    EXPECT_GT(levels[0][0], 0.75 * levels[1][0]) << "mono " << levels[0][0] << " stereo " << levels[1][0];
    SetUp();  // TearDown expects a device

    // A position given to the sound is kept, not played: it stays centred.
    auto ogg = mono;
    KC_SOUND* placed = device->create_sound(ogg.data(), static_cast<int>(ogg.size()), 1, true);
    ASSERT_NE(placed, nullptr);
    placed->set_position(1.0f, 0.0f, 0.0f);
    EXPECT_EQ(placed->position, KS_VECTOR3(1.0f, 0.0f, 0.0f));
    device->start_thread();
    placed->play();
    placed->set_position(-1.0f, 0.0f, 0.0f);  // while it plays, too
    ASSERT_TRUE(wait_for([&] { return !placed->playing; }));
    device.reset();
    MIX mix = read_mix();
    const double right = tone_level(mix, 440, 0.0, mix.seconds(), true);
    EXPECT_GT(right, 0.01);
    EXPECT_NEAR(right, tone_level(mix, 440, 0.0, mix.seconds()), 0.05 * right);
    SetUp();
}

class SoundRepositoryModeTest : public kix_test::DataRootTest
{};

TEST_F(SoundRepositoryModeTest, ASetStreamedValueLoadsTheSoundWhole)
{
    // The sound lists' "streamed" value, set, asks for the sound decoded
    // whole; clear, the sound streams.
    use_wave_backend();
    KC_SOUND_DEVICE device;
    ASSERT_TRUE(device.open());
    auto ogg = make_ogg(TONE);
    put("sounds/a.ogg", std::string(ogg.begin(), ogg.end()));
    put("sounds/b.ogg", std::string(ogg.begin(), ogg.end()));
    KC_REPOSITORY repo;
    ASSERT_EQ(repo.add_pack("sounds", nullptr), PACK_ADDED);
    KC_SOUND* streamed = repo.get_sound("sounds a.ogg", 2, 0);
    KC_SOUND* whole = repo.get_sound("sounds b.ogg", 2, 1);
    ASSERT_NE(streamed, nullptr);
    ASSERT_NE(whole, nullptr);
    EXPECT_FALSE(streamed->whole);
    EXPECT_EQ(streamed->pcm_size, SOUND_STREAM_BUFFER_BYTES);
    EXPECT_TRUE(whole->whole);
    EXPECT_NEAR(whole->pcm_size, 0.4 * 44100 * 2, 2 * 1024);
    // OpenAL holds the whole sound's samples; no second copy stays with it.
    EXPECT_EQ(whole->pcm.capacity(), 0u);
    EXPECT_EQ(streamed->pcm.size(), static_cast<size_t>(SOUND_STREAM_BUFFER_BYTES));
    repo.release_sound(streamed);
    repo.release_sound(whole);
    repo.collect_garbage();
}

}  // namespace
