// Sound groups through the real sound device (OpenAL Soft's null back end):
// the description's groups and items, play by name at the group's volume,
// and the playlist that moves on in name order once a sound has ended.
#include "framework/sound_groups.h"

#include "tests/engine/platform/files_test_fixture.h"
#include "tests/engine/platform/sound/sound_test_fixture.h"

#include "engine/SERVICE/repository.h"
#include "engine/core/frame_time.h"
#include "engine/platform/sound_device.h"

#include <AL/al.h>
#include <pugixml.hpp>

namespace {

using namespace KIX;
using namespace KIX_GF;

// Three "music" items are written out of name order (c, a, b) so the playlist test can show name
// order. "fx" points one item at a file that is never written. The XML comment is not a group,
// which leaves two groups of five items in all.
const char* const kGroups = R"(<groups>
  <group name="music">
    <s name="c" path="sounds c.ogg"/>
    <s name="a" path="sounds a.ogg" streamed="true" cnt_buffers="2" looped="yes"/>
    <s name="b" path="sounds b.ogg"/>
  </group>
  <group name="fx">
    <s name="click" path="sounds a.ogg"/>
    <s name="gone" path="sounds missing.ogg"/>
  </group>
  <!-- a comment is no group -->
</groups>)";

class SoundGroupsTest : public kix_test::DataRootTest
{
protected:
    void SetUp() override
    {
        DataRootTest::SetUp();
        // All three files hold the same quarter-second tone, so any loaded item has a sound_length
        // near 0.25.
        auto ogg = sound_test::make_ogg("length 0.25\ntone for=0.25 freq=440\n");
        for (const char* name : {"a", "b", "c"})
            put(std::string("sounds/") + name + ".ogg", std::string(ogg.begin(), ogg.end()));
        // The files are written before the pack is added, and g_repository is set before anything
        // loads. Items name their files by pack and file, as "sounds a.ogg".
        device.open();
        ASSERT_EQ(repository.add_pack("sounds", nullptr), PACK_ADDED);
        g_repository = &repository;
        ASSERT_TRUE(doc.load_string(kGroups));
        // read only parses the description; no sound is loaded until load_group.
        groups.read(doc.first_child());
    }
    void TearDown() override
    {
        // Each group's sounds are released before the base tear-down runs.
        for (const auto& [name, group] : groups.groups)
            groups.release_group(name);
        DataRootTest::TearDown();
    }

    // There are no null checks, so use this only for a group and item that exist.
    KC_SOUND* sound(const char* group, const char* name) { return groups.find_group(group)->find(name)->sound; }
    // The name of the one playing item of a group, "" when none plays.
    std::string playing(const char* group)
    {
        // Names are appended, so two playing items would show as a longer string and fail the
        // comparisons.
        std::string found;
        for (auto& [name, item] : groups.find_group(group)->sounds)
            if (item->sound && item->sound->playing)
                found += name;
        return found;
    }
    void frames(float step, int count)
    {
        // update takes its step from the global g_frame_time, so each call here moves the playlist
        // clock on by step.
        g_frame_time = step;
        for (int i = 0; i < count; ++i)
            groups.update();
    }

    KC_SOUND_DEVICE device;
    KC_REPOSITORY repository;
    pugi::xml_document doc;
    // Declared last, groups is destroyed first, before the document, the repository and the
    // device.
    gSoundGroups groups;
};

TEST_F(SoundGroupsTest, ReadsGroupsAndItemsWithoutLoadingSounds)
{
    EXPECT_EQ(groups.group_count(), 2);
    EXPECT_EQ(groups.total_sounds(), 5);
    gSoundGroupItem* a = groups.find_group("music")->find("a");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->path, "sounds a.ogg");
    EXPECT_TRUE(a->streamed);
    EXPECT_TRUE(a->looped);
    EXPECT_EQ(a->cnt_buffers, 2);
    // The sound stays null until the group is loaded; looped="yes" reads as true, and absent
    // attributes give streamed false and zero buffers.
    EXPECT_EQ(a->sound, nullptr);
    gSoundGroupItem* b = groups.find_group("music")->find("b");
    EXPECT_FALSE(b->streamed);
    EXPECT_EQ(b->cnt_buffers, 0);
    EXPECT_EQ(groups.find_group("none"), nullptr);
}

TEST_F(SoundGroupsTest, ARepeatedGroupNameReplacesTheWholeGroup)
{
    pugi::xml_document again;
    ASSERT_TRUE(again.load_string(R"(<g><group name="music"><s name="z" path="sounds a.ogg"/></group></g>)"));
    // Reading a group name that already exists drops all of its old items rather than merging
    // them, and the group count stays at two.
    groups.read(again.first_child());
    EXPECT_EQ(groups.group_count(), 2);
    EXPECT_EQ(groups.find_group("music")->size(), 1);
    EXPECT_EQ(groups.find_group("music")->find("a"), nullptr);
    EXPECT_NE(groups.find_group("music")->find("z"), nullptr);
}

TEST_F(SoundGroupsTest, MissingGroupsItemsAndSoundsAnswerAndChangeNothing)
{
    EXPECT_EQ(groups.play("music", "a"), -1) << "not loaded yet";
    EXPECT_EQ(groups.load_group("none"), 0);
    EXPECT_EQ(groups.release_group("none"), 0);
    EXPECT_EQ(groups.clear_group("none"), 0);
    EXPECT_EQ(groups.set_volume("none", 50.0f), -1);
    // The group counts as loaded even though "gone" finds no file. That item just keeps a null
    // sound, which play answers with -1 and sound_length with 0.
    EXPECT_EQ(groups.load_group("fx"), 1);
    EXPECT_NE(sound("fx", "click"), nullptr);
    EXPECT_EQ(sound("fx", "gone"), nullptr);
    EXPECT_EQ(groups.play("fx", "gone"), -1);
    EXPECT_EQ(groups.play("fx", "nothing"), -1);
    EXPECT_EQ(groups.play_delayed("none", "click", 0.5f), -1);
    EXPECT_EQ(groups.sound_length("fx", "gone"), 0.0);
    EXPECT_NEAR(groups.sound_length("fx", "click"), 0.25, 0.01);
}

TEST_F(SoundGroupsTest, PlaysAtTheGroupVolumeAndAVolumeOfZeroPlaysNothing)
{
    // The gain checks need a real context, because without one the source cannot be queried.
    if (!device.context)
        GTEST_SKIP() << "no OpenAL output";
    groups.load_group("fx");
    ASSERT_EQ(groups.set_volume("fx", 40.0f), 1);
    EXPECT_EQ(groups.play("fx", "click"), 1);
    KC_SOUND* click = sound("fx", "click");
    ASSERT_TRUE(click->playing);
    float gain = 0.0f;
    alGetSourcef(click->source, AL_GAIN, &gain);
    // The volume is a percentage: 40 becomes a gain of 0.4.
    EXPECT_FLOAT_EQ(gain, 0.4f);

    groups.set_volume("fx", 70.0f);  // reaches the playing source at once
    alGetSourcef(click->source, AL_GAIN, &gain);
    EXPECT_FLOAT_EQ(gain, 0.7f);

    click->stop();
    groups.set_volume("fx", 0.0f);
    // At volume zero, play still reports success but the sound is not started.
    EXPECT_EQ(groups.play("fx", "click"), 1);
    EXPECT_FALSE(click->playing);
}

TEST_F(SoundGroupsTest, StartingAMissingPlaylistStillMarksPlaylistsRunning)
{
    EXPECT_FALSE(groups.playlist_running);
    // The running flag is set even though the group is missing and -1 is returned, and the
    // interval keeps its 1.0 default.
    EXPECT_EQ(groups.start_playlist("none", 0.5f), -1);
    EXPECT_TRUE(groups.playlist_running);
    EXPECT_FLOAT_EQ(groups.playlist_interval, 1.0f) << "a missing group sets no interval";
}

TEST_F(SoundGroupsTest, PlaylistGoesOnInNameOrderAfterEachSoundEnds)
{
    if (!device.context)
        GTEST_SKIP() << "no OpenAL output";
    groups.load_group("music");
    ASSERT_EQ(groups.start_playlist("music", 0.5f), 1);
    // The first item in name order, "a", starts at once.
    std::string heard = playing("music");
    // One turn with a 0.5 interval and 0.25 steps: two frames make a look that finds the sound
    // still playing. After the stop, one frame is only half an interval, and the next completes it
    // and starts the next name. After "c" the list wraps to "a", hence "abca".
    for (int turn = 0; turn < 3; ++turn) {
        frames(0.25f, 2);  // a look while the sound plays changes nothing
        EXPECT_EQ(playing("music"), heard.substr(heard.size() - 1));
        groups.find_group("music")->current_item()->sound->stop();
        frames(0.25f, 1);  // not yet a whole interval since the last look
        EXPECT_EQ(playing("music"), "");
        frames(0.25f, 1);
        heard += playing("music");
    }
    EXPECT_EQ(heard, "abca");
}

TEST_F(SoundGroupsTest, AClearedGroupGivesItsSoundsBackAndItsPlaylistWaits)
{
    groups.load_group("music");
    KS_RESOURCE* record = repository.find("sounds a.ogg");
    ASSERT_NE(record, nullptr);
    ASSERT_EQ(groups.start_playlist("music", 0.1f), 1);
    // Clearing empties the group but keeps it, while fx still holds its two unloaded items. The
    // three music files lose their only uses, so garbage collection frees all three records.
    EXPECT_EQ(groups.clear_group("music"), 1);
    EXPECT_EQ(groups.find_group("music")->size(), 0);
    EXPECT_EQ(groups.total_sounds(), 2);
    EXPECT_EQ(repository.collect_garbage(), 3) << "every use given back";
    // The playlist still runs on an empty group, so update must cope with nothing to play.
    frames(0.1f, 3);  // nothing to move to, and no fault

    pugi::xml_document again;
    ASSERT_TRUE(again.load_string(R"(<g><group name="fx"><s name="x" path="sounds b.ogg"/></group></g>)"));
    groups.read(again.first_child());
    // Reading "fx" again replaces that group while the cleared "music" remains, so the count stays
    // two.
    EXPECT_EQ(groups.group_count(), 2);
}

}  // namespace
