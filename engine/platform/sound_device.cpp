// The OpenAL device, the sound list and the sound thread.
#include "engine/platform/sound_device.h"

#include "engine/platform/clock.h"
#include "engine/platform/thread.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>

namespace KIX {

KS_LOCK g_sound_lock;
KC_SOUND_DEVICE* g_sound_device = nullptr;
// The device most recently constructed. Only that device's destructor clears it, and get_error
// reads it.
KC_SOUND_DEVICE* KC_SOUND_DEVICE::current = nullptr;

// The clock is read here so that the first argument-less update measures from construction rather
// than from the clock's zero.
KC_SOUND_DEVICE::KC_SOUND_DEVICE() : last_update_ms(time_ms()) { current = this; }

KC_SOUND_DEVICE::~KC_SOUND_DEVICE()
{
    // Any background open is joined first. Otherwise the opener thread could still be writing
    // device and context while they are being closed, and a joinable std::thread that is destroyed
    // ends the program.
    wait_open();
    // The sound thread stops before the sounds are deleted, so its update never reaches a deleted
    // sound.
    stop_thread();
    {
        KC_LOCK_GUARD guard(&g_sound_lock);
        for (KC_SOUND* sound : sounds)
            delete sound;
        sounds.clear();
    }
    if (context) {
        // Another device's context may be current by now; it keeps playing.
        if (alcGetCurrentContext() == context)
            alcMakeContextCurrent(nullptr);
        alcDestroyContext(static_cast<ALCcontext*>(context));
        context = nullptr;
    }
    if (device) {
        alcCloseDevice(static_cast<ALCdevice*>(device));
        device = nullptr;
    }
    if (current == this)
        current = nullptr;
}

bool KC_SOUND_DEVICE::open()
{
    auto* opened = alcOpenDevice(nullptr);
    if (!opened)
        return false;
    device = opened;
    ALCcontext* made = alcCreateContext(opened, nullptr);
    last_error = alcGetError(opened);
    if (!made)
        return false;
    context = made;
    // Made current so that KC_SOUND::open finds it through alcGetCurrentContext; a sound opened
    // without it stays silent.
    alcMakeContextCurrent(made);

    listener_position = KS_VECTOR3(1.0f, 1.0f, 1.0f);
    listener_velocity = KS_VECTOR3(0.0f, 0.0f, 0.0f);
    listener_at = KS_VECTOR3(1.0f, 1.0f, 2.0f);
    // AL_ORIENTATION takes six floats: the "at" vector followed by the "up" vector.
    const float orientation[6] = {listener_at.x, listener_at.y, listener_at.z,
                                  listener_up.x, listener_up.y, listener_up.z};
    alListener3f(AL_POSITION, listener_position.x, listener_position.y, listener_position.z);
    alListener3f(AL_VELOCITY, listener_velocity.x, listener_velocity.y, listener_velocity.z);
    alListenerfv(AL_ORIENTATION, orientation);
    last_error = alcGetError(opened);
    return true;
}

void KC_SOUND_DEVICE::open_in_background()
{
    // Does nothing while an open is running or after a device was opened, so at most one opener
    // thread exists.
    if (!opener.joinable() && !device)
        opener = std::thread([this] { open(); });
}

bool KC_SOUND_DEVICE::wait_open()
{
    if (opener.joinable())
        opener.join();
    return device != nullptr;
}

KC_SOUND* KC_SOUND_DEVICE::create_sound(void* data, int size, int buffer_count, bool whole)
{
    wait_open();  // a sound made before the device would stay silent
    auto* sound = new KC_SOUND;
    // A sound that fails to open is deleted and never listed; the caller gets null.
    if (sound->open(data, size, buffer_count, whole) != SOUND_OPEN_OK) {
        delete sound;
        return nullptr;
    }
    KC_LOCK_GUARD guard(&g_sound_lock);
    sounds.push_back(sound);
    return sound;
}

int KC_SOUND_DEVICE::destroy_sound(KC_SOUND* sound)
{
    KC_LOCK_GUARD guard(&g_sound_lock);
    auto it = std::find(sounds.begin(), sounds.end(), sound);
    // A pointer that is not listed, including one already destroyed, returns -1 and nothing is
    // deleted.
    if (it == sounds.end())
        return -1;
    sounds.erase(it);
    delete sound;
    return 1;
}

void KC_SOUND_DEVICE::update()
{
    unsigned now = time_ms();
    // Unsigned subtraction spans a wrap: with last 4294967290 and now 6, elapsed is 12.
    unsigned elapsed = now - last_update_ms;  // one wrap of the clock is harmless
    last_update_ms = now;
    // Milliseconds become seconds, so 12 ms gives a step of 0.012.
    update(static_cast<float>(elapsed) / 1000.0f);
}

void KC_SOUND_DEVICE::update(float step)
{
    // The sound thread starts only once the open has ended.
    if (!device)
        return;
    KC_LOCK_GUARD guard(&g_sound_lock);
    // A sound's step may stop it but never removes it from the list.
    for (size_t i = 0; i < sounds.size(); ++i)
        sounds[i]->update(step);
}

int KC_SOUND_DEVICE::get_error()
{
    return current && current->wait_open() ? alcGetError(static_cast<ALCdevice*>(current->device)) : 0;
}

void KC_SOUND_DEVICE::apply_listener_position()
{
    wait_open();
    KC_LOCK_GUARD guard(&g_sound_lock);
    if (context)
        alListener3f(AL_POSITION, listener_position.x, listener_position.y, listener_position.z);
}

KS_THREAD* KC_SOUND_DEVICE::start_thread()
{
    if (thread)
        return thread;
    wait_open();
    // Both are reset so that a thread started after a stop runs, and its first step does not count
    // the time no thread ran.
    stop_flag = false;
    last_update_ms = time_ms();
    thread = thread_start(sound_thread_main, this);
    return thread;
}

void KC_SOUND_DEVICE::stop_thread()
{
    if (!thread)
        return;
    stop_flag = true;
    thread_free(thread);
    thread = nullptr;
}

int sound_thread_main(void* argument)
{
    // A null argument falls back to the global device; with neither, the thread returns at once.
    auto* device = argument ? static_cast<KC_SOUND_DEVICE*>(argument) : g_sound_device;
    if (!device)
        return 0;
    while (!device->stop_requested()) {
        device->update();
        platform_sleep(SOUND_THREAD_PERIOD_MS);
    }
    return 0;
}

}  // namespace KIX
