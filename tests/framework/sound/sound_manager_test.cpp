// The sound library over a real sound device (OpenAL Soft's null back end)
// and a repository reading a temporary data root: names from the sounds
// list, volumes and mute on the sources, and the timed on/off cycle driven
// by the frame step.
#include "tests/engine/platform/files_test_fixture.h"
#include "tests/engine/platform/sound/sound_test_fixture.h"

#include "engine/SERVICE/repository.h"
#include "engine/SERVICE/repository_resource.h"
#include "engine/core/frame_time.h"
#include "engine/platform/sound_device.h"
#include "framework/sound_manager.h"

#include <AL/al.h>

#include <memory>

namespace {

using namespace KIX;
using KIX_GF::gSoundManager;

const char* const LIST = R"(<?xml version="1.0"?>
<sounds>
  <sound name="click" path="sounds click.ogg" buffcount="1" streamed="0"/>
  <music name="theme" path="sounds theme.ogg" buffcount="2" streamed="1" music="true"/>
  <sound name="click" path="sounds other.ogg" buffcount="1" streamed="0" music="yes"/>
  <sound name="no_streamed" path="sounds click.ogg" buffcount="1"/>
  <sound name="no_buffers" path="sounds click.ogg" streamed="0"/>
  <sound name="no_path" buffcount="1" streamed="0"/>
  <sound path="sounds click.ogg" buffcount="1" streamed="0"/>
  <anything name="empty_values" path="sounds other.ogg" buffcount="" streamed=""/>
  <sound name="missing" path="sounds nowhere.ogg" buffcount="1" streamed="0"/>
  <sound name="water" path="sounds other.ogg" buffcount="1" streamed="0" music="no"/>
</sounds>
)";

class SoundManagerTest : public kix_test::DataRootTest
{
protected:
    void SetUp() override
    {
        DataRootTest::SetUp();
        auto tone = sound_test::make_ogg("length 0.2\ntone for=0.2 freq=440\n");
        auto other = sound_test::make_ogg("length 0.3\ntone for=0.3 freq=660\n");
        put("sounds/click.ogg", std::string(tone.begin(), tone.end()));
        put("sounds/theme.ogg", std::string(tone.begin(), tone.end()));
        put("sounds/other.ogg", std::string(other.begin(), other.end()));
        put("xml/sounds.xml", LIST);
        put("xml/not_sounds.xml", "<sound name=\"a\" path=\"sounds click.ogg\" buffcount=\"1\" streamed=\"0\"/>");
        put("xml/broken.xml", "<sounds><sound name=");
        device = std::make_unique<KC_SOUND_DEVICE>();
        ASSERT_TRUE(device->open()) << "the null back end must open";
        repo = std::make_unique<KC_REPOSITORY>();
        g_repository = repo.get();
        ASSERT_EQ(repo->add_pack("sounds", nullptr), PACK_ADDED);
        ASSERT_EQ(repo->add_pack("xml", nullptr), PACK_ADDED);
        library = std::make_unique<gSoundManager>();
    }

    void TearDown() override
    {
        library.reset();
        globals.restore();
        repo.reset();
        device.reset();
        DataRootTest::TearDown();
    }

    bool load() { return library->load("xml sounds.xml"); }

    // The gain of the sound's source, read under the sound lock; -1 without one.
    static float gain(KC_SOUND* sound)
    {
        KC_LOCK_GUARD guard(&g_sound_lock);
        if (!sound || !sound->source)
            return -1.0f;
        ALfloat value = -1.0f;
        alGetSourcef(sound->source, AL_GAIN, &value);
        return value;
    }

    int uses(const char* name) { return repo->find(name)->use_count; }

    std::unique_ptr<KC_SOUND_DEVICE> device;
    std::unique_ptr<KC_REPOSITORY> repo;
    std::unique_ptr<gSoundManager> library;
};

TEST_F(SoundManagerTest, NamesResolveAndTheFirstDeclarationWins)
{
    ASSERT_TRUE(load());
    EXPECT_EQ(library->file_name(), "xml sounds.xml");
    struct CASE
    {
        const char* name;
        bool declared;
        bool has_sound;
    };
    const CASE cases[] = {{"click", true, true},          {"theme", true, true},     {"water", true, true},
                          {"empty_values", true, true},   {"missing", true, false},  {"no_streamed", false, false},
                          {"no_buffers", false, false},   {"no_path", false, false}, {"", false, false},
                          {"sound_unknown", false, false}};
    for (const CASE& c : cases) {
        EXPECT_EQ(library->has_sound(c.name), c.declared) << c.name;
        EXPECT_EQ(library->find(c.name) != nullptr, c.has_sound) << c.name;
    }
    // The second "click" names another file and claims music: both ignored.
    EXPECT_EQ(library->find("click"), repo->get_sound("sounds click.ogg", 1, 0));
    EXPECT_NE(library->find("click"), library->find("water"));
    library->set_music_volume(0.8f);
    library->set_sound_volume(0.3f);
    library->play("click");
    library->play("theme", true);
    EXPECT_FLOAT_EQ(gain(library->find("click")), 0.3f) << "an effect, as first declared";
    EXPECT_FLOAT_EQ(gain(library->find("theme")), 0.8f);

    // Names without a sound are silent and harmless.
    library->play("missing", true, 1.0f, 1.0f);
    library->stop("missing");
    EXPECT_FALSE(library->is_playing("missing"));
    EXPECT_FALSE(library->is_playing("sound_unknown"));

    // A second load of the same list adds nothing and takes no second use.
    EXPECT_TRUE(load());
    EXPECT_EQ(uses("xml sounds.xml"), 1);
    EXPECT_EQ(uses("sounds click.ogg"), 2) << "the library's and the check's above";
}

// A list read for first use declares its names and makes nothing: a sound
// asked for (found or played) is made then and plays at its volume, one
// whose file is missing stays silent, and make_next makes the others one at
// a time, music aside: it waits for its first play, and stopping it or asking
// whether it plays makes nothing. Given back before it was made, a sound is
// never made.
TEST_F(SoundManagerTest, SoundsForFirstUseAreMadeWhenAskedOrOneAtATime)
{
    ASSERT_TRUE(library->load("xml sounds.xml", true));
    for (const char* name : {"click", "theme", "water", "empty_values", "missing"})
        EXPECT_TRUE(library->has_sound(name)) << name;
    EXPECT_FALSE(library->has_sound("no_path"));
    EXPECT_EQ(library->waiting(), 5u);
    EXPECT_TRUE(device->sounds.empty()) << "nothing decoded by the list";
    EXPECT_EQ(uses("sounds click.ogg"), 0);

    library->set_sound_volume(0.3f);
    library->play("click");
    EXPECT_TRUE(library->is_playing("click")) << "played before it was made";
    EXPECT_FLOAT_EQ(gain(library->find("click")), 0.3f);
    EXPECT_EQ(uses("sounds click.ogg"), 1);
    library->play("missing");
    EXPECT_FALSE(library->is_playing("missing"));
    EXPECT_EQ(library->waiting(), 3u);

    int made = 0;
    while (library->make_next())
        ++made;
    EXPECT_EQ(made, 2) << "water and empty_values";
    EXPECT_EQ(library->waiting(), 1u) << "the theme, music";
    library->stop("theme");
    EXPECT_FALSE(library->is_playing("theme"));
    EXPECT_EQ(uses("sounds theme.ogg"), 0);
    library->play("theme", true);
    EXPECT_TRUE(library->is_playing("theme"));
    EXPECT_EQ(library->waiting(), 0u);
    EXPECT_EQ(uses("sounds theme.ogg"), 1);
    EXPECT_EQ(uses("sounds other.ogg"), 2) << "water and empty_values";
    EXPECT_EQ(library->find("water"), repo->get_sound("sounds other.ogg", 1, 0));

    gSoundManager later;
    ASSERT_TRUE(later.load("xml sounds.xml", true));
    later.release_all();
    EXPECT_TRUE(later.has_sound("theme"));
    EXPECT_EQ(later.find("theme"), nullptr);
    later.play("theme", true);
    EXPECT_FALSE(later.is_playing("theme"));
    EXPECT_FALSE(later.make_next());
    EXPECT_EQ(uses("sounds theme.ogg"), 1) << "only the first library's";
}

TEST_F(SoundManagerTest, ListsThatAreNoSoundsListLeaveTheLibraryEmpty)
{
    for (const char* name : {"xml nothing.xml", "xml not_sounds.xml", "xml broken.xml"}) {
        gSoundManager other;
        EXPECT_FALSE(other.load(name)) << name;
        EXPECT_FALSE(other.has_sound("a")) << name;
        other.play("a", true, 1.0f, 1.0f);
        EXPECT_FALSE(other.is_playing("a"));
    }
    EXPECT_EQ(uses("xml not_sounds.xml"), 0) << "the use of a wrong document is given back";
    g_repository = nullptr;
    EXPECT_FALSE(library->load("xml sounds.xml")) << "no repository";
    g_repository = repo.get();
}

TEST_F(SoundManagerTest, VolumesAndMuteReachThePlayingSources)
{
    ASSERT_TRUE(load());
    KC_SOUND* theme = library->find("theme");
    KC_SOUND* click = library->find("click");
    EXPECT_EQ(library->music_volume(), 0.5f);
    EXPECT_EQ(library->sound_volume(), 0.5f);
    library->set_music_volume(0.7f);  // nothing plays: only stored
    EXPECT_EQ(gain(theme), -1.0f);
    library->play("theme", true);
    library->play("click");
    ASSERT_TRUE(library->is_playing("theme"));
    EXPECT_TRUE(bool(theme->loop));
    EXPECT_FALSE(bool(click->loop));
    EXPECT_FLOAT_EQ(gain(theme), 0.7f);
    EXPECT_FLOAT_EQ(gain(click), 0.5f);

    library->set_music_volume(0.8f);
    EXPECT_FLOAT_EQ(gain(theme), 0.8f);
    EXPECT_FLOAT_EQ(gain(click), 0.5f) << "effects keep their own volume";
    library->set_sound_volume(0.2f);
    EXPECT_FLOAT_EQ(gain(click), 0.2f);
    EXPECT_FLOAT_EQ(gain(theme), 0.8f);

    for (int focus_lost = 0; focus_lost < 3; ++focus_lost) {
        library->set_muted(true);
        EXPECT_TRUE(library->muted());
        EXPECT_EQ(gain(theme), 0.0f);
        EXPECT_EQ(gain(click), 0.0f);
        EXPECT_TRUE(library->is_playing("theme")) << "muting pauses nothing";
        library->set_music_volume(0.9f);  // while muted: stored nowhere
        library->play("water");           // starts silent
        EXPECT_EQ(gain(theme), 0.0f);
        EXPECT_EQ(gain(library->find("water")), 0.0f);
        library->set_muted(false);
        EXPECT_FLOAT_EQ(gain(theme), 0.8f);
        EXPECT_FLOAT_EQ(gain(click), 0.2f);
        EXPECT_FLOAT_EQ(gain(library->find("water")), 0.2f);
    }
    EXPECT_FLOAT_EQ(library->music_volume(), 0.8f);

    // Playing what plays already keeps its source and takes the new loop flag.
    unsigned source = theme->source;
    library->play("theme", false);
    EXPECT_EQ(theme->source, source);
    EXPECT_FALSE(bool(theme->loop));

    // A profile's out-of-range volume stays a gain.
    library->set_sound_volume(1.5f);
    EXPECT_EQ(gain(click), 1.0f);
    library->set_sound_volume(-0.5f);
    EXPECT_EQ(gain(click), 0.0f);

    library->stop("theme");
    EXPECT_FALSE(library->is_playing("theme"));
    EXPECT_EQ(theme->source, 0u);
}

TEST_F(SoundManagerTest, AWholeLoopTheSoundThreadRestartsKeepsItsVolume)
{
    ASSERT_TRUE(load());
    // "click" and "theme" are declared with opposite streamed flags: one of
    // them is decoded whole, and a whole sound loops by taking a new source.
    const char* name = library->find("click")->whole ? "click" : "theme";
    KC_SOUND* sound = library->find(name);
    ASSERT_TRUE(sound->whole);
    library->set_sound_volume(0.3f);
    library->set_music_volume(0.3f);
    library->play(name, true);
    {
        // The source ends as if the sound had played out.
        KC_LOCK_GUARD guard(&g_sound_lock);
        alSourceStop(sound->source);
        alSourcef(sound->source, AL_GAIN, 0.7f);  // so a kept source would show
    }
    device->update(0.01f);  // one step of the sound thread: the loop restarts
    ASSERT_TRUE(library->is_playing(name));
    ASSERT_NE(sound->source, 0u);
    EXPECT_FLOAT_EQ(gain(sound), 0.3f);
}

TEST_F(SoundManagerTest, TheOnOffCycleSwitchesOnItsTimes)
{
    ASSERT_TRUE(load());
    g_frame_time = 0.5f;
    library->play("water", true, 3.0f, 2.0f);
    const KIX_GF::gSoundRepeat* record = library->repeat("water");
    ASSERT_NE(record, nullptr);
    EXPECT_TRUE(record->active);
    // Frame n ends at n x 0.5 s. The audible phase is timed from the first
    // update (0.5): it ends at 3.5; the silence ends at 5.5, when the sound
    // plays again and its next audible phase is timed from 6.0 to 9.0, the next
    // silence from 9.0 to 11.0.
    for (int frame = 1; frame <= 20; ++frame) {
        library->update();
        bool audible = frame < 7 || (frame >= 11 && frame < 18);
        EXPECT_EQ(library->is_playing("water"), audible) << "frame " << frame;
        EXPECT_EQ(record->paused, !audible) << "frame " << frame;
        EXPECT_TRUE(bool(library->find("water")->loop));
    }
    EXPECT_DOUBLE_EQ(library->clock(), 10.0);

    // Playing again while it runs times the audible phase afresh.
    library->update();  // 10.5
    library->play("water", true, 3.0f, 2.0f);
    EXPECT_EQ(record->start, 0.0f);
    for (int frame = 0; frame < 6; ++frame)
        library->update();  // 11.0 .. 13.5
    EXPECT_TRUE(library->is_playing("water"));
    library->update();  // 14.0: three seconds after 11.0
    EXPECT_FALSE(library->is_playing("water"));

    // Stopping by name ends the cycle for good; the record stays.
    library->stop("water");
    EXPECT_FALSE(record->active);
    for (int frame = 0; frame < 20; ++frame)
        library->update();
    EXPECT_FALSE(library->is_playing("water"));
    // A later play with times arms the same record again.
    library->play("water", true, 1.0f, 1.0f);
    EXPECT_EQ(library->repeat("water"), record);
    EXPECT_TRUE(record->active);
    EXPECT_EQ(record->on, 1.0f);
}

TEST_F(SoundManagerTest, OnlyALoopWithBothTimesIsCycled)
{
    ASSERT_TRUE(load());
    g_frame_time = 1.0f;
    library->play("click", false, 3.0f, 2.0f);  // once: nothing armed
    library->play("theme", true);               // looped for good
    library->play("water", true, 3.0f, 0.0f);
    EXPECT_EQ(library->repeat("click"), nullptr);
    EXPECT_EQ(library->repeat("theme"), nullptr);
    EXPECT_EQ(library->repeat("water"), nullptr);
    for (int frame = 0; frame < 10; ++frame)
        library->update();
    EXPECT_TRUE(library->is_playing("theme"));
    EXPECT_TRUE(library->is_playing("water"));

    // A name without a sound cycles silently.
    library->play("missing", true, 1.0f, 1.0f);
    library->play("never_declared", true, 1.0f, 1.0f);
    for (int frame = 0; frame < 5; ++frame)
        library->update();
    ASSERT_NE(library->repeat("missing"), nullptr);
    EXPECT_TRUE(library->repeat("missing")->active);
    EXPECT_TRUE(library->repeat("never_declared")->active);
}

TEST_F(SoundManagerTest, ReleaseAllGivesBackEveryUseAndPlaysNothingAfter)
{
    ASSERT_TRUE(load());
    library->play("theme", true);
    EXPECT_EQ(uses("sounds theme.ogg"), 1);
    library->release_all();
    library->release_all();  // twice gives back nothing more
    EXPECT_EQ(uses("sounds theme.ogg"), 0);
    EXPECT_EQ(uses("sounds click.ogg"), 0);
    EXPECT_TRUE(library->has_sound("theme"));
    EXPECT_EQ(library->find("theme"), nullptr);
    repo->collect_garbage();
    EXPECT_TRUE(device->sounds.empty());
    library->play("theme", true);
    library->set_muted(true);
    EXPECT_FALSE(library->is_playing("theme"));

    EXPECT_EQ(uses("xml sounds.xml"), 1);
    library.reset();
    EXPECT_EQ(uses("xml sounds.xml"), 0) << "the library's end gives the list back";
}

// A second start in one process empties the library first: no name stays
// declared (released ones would play nothing), the list goes back, the
// volumes and the mute are the library's first, and a load makes the
// sounds anew.
TEST_F(SoundManagerTest, ClearForgetsEveryNameAndALoadMakesTheSoundsAnew)
{
    ASSERT_TRUE(load());
    library->set_music_volume(0.9f);
    library->set_muted(true);
    library->play("theme", true, 1.0f, 1.0f);
    library->update();
    library->release_all();
    library->clear();
    EXPECT_FALSE(library->has_sound("theme"));
    EXPECT_EQ(library->repeat("theme"), nullptr);
    EXPECT_EQ(uses("xml sounds.xml"), 0);
    EXPECT_FLOAT_EQ(library->music_volume(), 0.5f);
    EXPECT_FALSE(library->muted());
    EXPECT_EQ(library->clock(), 0.0);

    ASSERT_TRUE(load());
    ASSERT_NE(library->find("theme"), nullptr);
    EXPECT_EQ(uses("sounds theme.ogg"), 1);
    library->play("theme");
    EXPECT_TRUE(library->is_playing("theme"));
}

TEST_F(SoundManagerTest, TheGameHasOneLibrary)
{
    gSoundManager* sounds = KIX_GF::fGetSounds();
    EXPECT_EQ(KIX_GF::fGetSounds(), sounds);
    EXPECT_EQ(sounds->music_volume(), 0.5f);
    EXPECT_EQ(sounds->sound_volume(), 0.5f);
    EXPECT_FALSE(sounds->muted());
    EXPECT_FALSE(sounds->has_sound("music_title"));
}

}  // namespace
