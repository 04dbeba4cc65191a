// The generated data: "xml sounds.xml" declares every name the game plays,
// each with an Ogg Vorbis file that decodes and plays through the sound
// device (OpenAL Soft's null back end), music streamed at the music volume,
// effects decoded whole.
#include "engine/SERVICE/repository.h"
#include "engine/platform/file_system.h"
#include "engine/platform/lock.h"
#include "engine/platform/sound.h"
#include "engine/platform/sound_device.h"
#include "framework/sound_manager.h"
#include "support/engine_globals.h"

#include <AL/al.h>
#include <gtest/gtest.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace KIX;

const char* const EFFECTS[] = {"sound_button_click",         "sound_gui_window",     "sound_tube_wrong",
                               "sound_water_flow",           "sound_get_trophy",     "sound_tube_place",
                               "sound_money_received",       "sound_bonus_fill",     "sound_tube_box",
                               "sound_receive_bonus_reward", "sound_level_finished", "sound_equip_connect",
                               "sound_bonus_destroy"};
const char* const MUSIC[] = {"music_title", "music_track1", "music_track2", "music_track3"};

float source_gain(KC_SOUND* sound)
{
    KC_LOCK_GUARD guard(&g_sound_lock);
    ALfloat value = -1.0f;
    if (sound->source)
        alGetSourcef(sound->source, AL_GAIN, &value);
    return value;
}

class SoundsDataTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The data root is the folder "Resources" under the working folder.
        files = std::make_unique<KC_FILE_SYSTEM>(std::filesystem::path(FLUMO_RESOURCES_DIR).parent_path().string());
        g_file_system = files.get();
        device = std::make_unique<KC_SOUND_DEVICE>();
        ASSERT_TRUE(device->open());
        repo = std::make_unique<KC_REPOSITORY>();
        g_repository = repo.get();
        ASSERT_EQ(repo->add_pack("xml", nullptr), PACK_ADDED);
        ASSERT_EQ(repo->add_pack("sounds", nullptr), PACK_ADDED);
    }

    void TearDown() override
    {
        globals.restore();
        repo.reset();
        device.reset();
        files.reset();
    }

    kix_test::SCOPED_ENGINE_GLOBALS globals;  // declared first: it goes last
    std::unique_ptr<KC_FILE_SYSTEM> files;
    std::unique_ptr<KC_SOUND_DEVICE> device;
    std::unique_ptr<KC_REPOSITORY> repo;
};

TEST_F(SoundsDataTest, EveryNameTheGamePlaysHasAPlayableSound)
{
    KIX_GF::gSoundManager library;
    ASSERT_TRUE(library.load("xml sounds.xml"));
    library.set_music_volume(0.8f);
    library.set_sound_volume(0.3f);
    for (bool music : {false, true}) {
        for (const char* name : music ? std::vector<const char*>(std::begin(MUSIC), std::end(MUSIC))
                                      : std::vector<const char*>(std::begin(EFFECTS), std::end(EFFECTS))) {
            SCOPED_TRACE(name);
            ASSERT_TRUE(library.has_sound(name));
            KC_SOUND* sound = library.find(name);
            ASSERT_NE(sound, nullptr) << "the file decodes as Ogg Vorbis";
            EXPECT_EQ(sound->whole, !music) << "music streams, effects are decoded whole";
            double seconds = sound->length();
            if (music) {
                EXPECT_GE(seconds, 60.0) << "a track runs a minute or more";
            } else {
                EXPECT_GT(seconds, 0.05);
                EXPECT_LE(seconds, 3.0) << "effects stay short";
            }
            library.play(name, music);
            EXPECT_TRUE(library.is_playing(name));
            EXPECT_FLOAT_EQ(source_gain(sound), music ? 0.8f : 0.3f) << "the music flag";
            library.stop(name);
        }
    }
    library.release_all();
}

// The first channel of frames [first, first + count) of an Ogg file.
std::vector<float> decode_frames(const std::string& path, ogg_int64_t first, int count)
{
    std::vector<float> out;
    OggVorbis_File file;
    if (ov_fopen(path.c_str(), &file) != 0)
        return out;
    if (ov_pcm_seek(&file, first) == 0) {
        int section = 0;
        while (static_cast<int>(out.size()) < count) {
            float** planes = nullptr;
            long got = ov_read_float(&file, &planes, count - static_cast<int>(out.size()), &section);
            if (got <= 0)
                break;
            out.insert(out.end(), planes[0], planes[0] + got);
        }
    }
    ov_clear(&file);
    return out;
}

double rms(const std::vector<float>& samples)
{
    double sum = 0.0;
    for (float sample : samples)
        sum += double(sample) * sample;
    return samples.empty() ? 0.0 : std::sqrt(sum / samples.size());
}

TEST(SoundsData, LoopsRunOnWithoutAClick)
{
    const int window = 2048;
    for (const char* name : {"music_title", "music_track1", "music_track2", "music_track3", "sound_water_flow"}) {
        SCOPED_TRACE(name);
        std::string path = std::string(FLUMO_RESOURCES_DIR) + "/sounds/" + name + ".ogg";
        OggVorbis_File file;
        ASSERT_EQ(ov_fopen(path.c_str(), &file), 0);
        ogg_int64_t frames = ov_pcm_total(&file, -1);
        ov_clear(&file);
        std::vector<float> tail = decode_frames(path, frames - window, window);
        std::vector<float> head = decode_frames(path, 0, window);
        ASSERT_EQ(tail.size(), size_t(window));
        ASSERT_EQ(head.size(), size_t(window));
        // The step from the last sample to the first is no larger than the
        // largest steps the sound takes anyway around it (a click stands out
        // above the top tenth of a percent of them).
        std::vector<float> steps;
        for (const auto* part : {&tail, &head})
            for (size_t i = 1; i < part->size(); ++i)
                steps.push_back(std::fabs((*part)[i] - (*part)[i - 1]));
        std::sort(steps.begin(), steps.end());
        float usual = steps[steps.size() * 999 / 1000];
        EXPECT_LE(std::fabs(head.front() - tail.back()), std::max(0.005f, usual));
        // A new bar begins there: the start is heard at once.
        EXPECT_GT(rms(head), 0.01) << "no silent gap at the seam";
    }
}

}  // namespace
