// Sounds through the repository: made on first use, shared by use count,
// destroyed by a collection, and silent without an output device.
#include "tests/engine/platform/files_test_fixture.h"
#include "tests/engine/platform/sound/sound_test_fixture.h"

#include "engine/SERVICE/repository.h"
#include "engine/platform/sound_device.h"

#include <memory>

namespace {

using namespace KIX;

// Each test gets a data root whose sounds pack holds a 0.3 s tone and a file that is not Ogg
// Vorbis. The wave back end is chosen first, before the base set-up and before any device is made.
class SoundRepositoryTest : public kix_test::DataRootTest
{
protected:
    void SetUp() override
    {
        sound_test::use_wave_backend();
        DataRootTest::SetUp();
        auto ogg = sound_test::make_ogg("length 0.3\ntone for=0.3 freq=440\n");
        put("sounds/beep.ogg", std::string(ogg.begin(), ogg.end()));
        put("sounds/bad.ogg", "this is no Ogg Vorbis stream");
    }

    // Walks one repository sound through its whole life on the given device. audible is what play
    // should leave in playing: true only for an opened device.
    void check_repository_sounds(KC_SOUND_DEVICE& device, bool audible)
    {
        KC_REPOSITORY repo;
        ASSERT_EQ(repo.add_pack("sounds", nullptr), PACK_ADDED);
        KC_SOUND* beep = repo.get_sound("sounds beep.ogg", 2, 0);
        ASSERT_NE(beep, nullptr);
        // A second lookup, by the bare file name, gives the same pointer and adds no second sound
        // to the device, so the two calls hold two uses of one sound.
        EXPECT_EQ(repo.get_sound("beep.ogg", 2, 0), beep);
        EXPECT_EQ(device.sounds.size(), 1u);
        EXPECT_EQ(beep->play(), 0);
        EXPECT_EQ(bool(beep->playing), audible);
        beep->stop();

        EXPECT_EQ(repo.get_sound("sounds bad.ogg", 2, 0), nullptr);
        KS_RESOURCE* bad = repo.find("sounds bad.ogg");
        EXPECT_FALSE(bad->loaded);
        EXPECT_EQ(bad->data, nullptr);

        repo.release_sound(beep);
        // Two uses were taken and one was released, so the collection destroys nothing. After the
        // named release drops the last use, it destroys exactly one.
        EXPECT_EQ(repo.collect_garbage(), 0);
        repo.release_named("sounds beep.ogg");
        EXPECT_EQ(repo.collect_garbage(), 1);
        EXPECT_TRUE(device.sounds.empty()) << "the collection destroyed the sound";
        EXPECT_EQ(repo.find("sounds beep.ogg")->data, nullptr);
    }
};

TEST_F(SoundRepositoryTest, SoundsComeAndGoWithTheirUses)
{
    KC_SOUND_DEVICE device;
    ASSERT_TRUE(device.open());
    check_repository_sounds(device, true);
}

TEST_F(SoundRepositoryTest, WithoutAnOutputDeviceSoundsAreSilent)
{
    KC_SOUND_DEVICE device;  // never opened: no device, no context
    check_repository_sounds(device, false);
}

TEST_F(SoundRepositoryTest, ARecordOutlivingItsDeviceNeverTouchesTheGoneSound)
{
    KC_REPOSITORY repo;
    ASSERT_EQ(repo.add_pack("sounds", nullptr), PACK_ADDED);
    auto first = std::make_unique<KC_SOUND_DEVICE>();
    // The first device is never opened, yet the repository still makes the sound in it.
    ASSERT_NE(repo.get_sound("sounds beep.ogg", 2, 0), nullptr);
    first.reset();  // the device goes first and takes its sounds with it

    KC_SOUND_DEVICE second;
    // The record still holds a sound that its device has destroyed. The collection must still
    // count it and free its bytes, and nothing may reach second's list.
    repo.release_named("sounds beep.ogg");
    EXPECT_EQ(repo.collect_garbage(), 1);
    KS_RESOURCE* record = repo.find("sounds beep.ogg");
    EXPECT_FALSE(record->loaded);
    EXPECT_EQ(record->sound_bytes, nullptr) << "the encoded bytes are freed all the same";
    EXPECT_TRUE(second.sounds.empty());

    // Read again, the sound belongs to the device there is now.
    ASSERT_NE(repo.get_sound("sounds beep.ogg", 2, 0), nullptr);
    EXPECT_EQ(second.sounds.size(), 1u);
}

}  // namespace
