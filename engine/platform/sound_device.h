// KC_SOUND_DEVICE: the OpenAL output device, its one context and listener,
// every sound, and the sound thread that keeps them playing.
//
// The sound thread runs update() every 10 ms under the sound lock until its
// stop flag is set; it is joined before the device goes away. No audio device
// is a normal case: open() fails, sounds are still made and decoded but stay
// silent, and nothing else changes. Depends on OpenAL Soft, the lock and
// thread services and the millisecond clock. Does not mix or position sounds
// itself.
#pragma once

#include "engine/core/vector3.h"
#include "engine/platform/lock.h"
#include "engine/platform/sound.h"

#include <atomic>
#include <thread>
#include <vector>

namespace KIX {

struct KS_THREAD;

// Guards the sound list and every OpenAL call on a sound's source or buffers.
extern KS_LOCK g_sound_lock;

inline constexpr int SOUND_THREAD_PERIOD_MS = 10;

class KC_SOUND_DEVICE
{
public:
    KC_SOUND_DEVICE();
    // Stops and joins the sound thread, destroys the sounds still listed
    // (the device owns them), then closes the context and the device.
    ~KC_SOUND_DEVICE();
    KC_SOUND_DEVICE(const KC_SOUND_DEVICE&) = delete;
    KC_SOUND_DEVICE& operator=(const KC_SOUND_DEVICE&) = delete;

    // Opens the default device; false when there is none (sounds stay silent).
    bool open();
    // Opens it on a thread of its own: a back end that takes its time to
    // start keeps neither the window nor the first picture waiting. Whatever
    // needs the device (making sounds, the sound thread) waits for the open.
    void open_in_background();
    // Waits for a background open to end; true when a device is open.
    bool wait_open();
    KC_SOUND* create_sound(void* data, int size, int buffer_count, bool whole);
    // 1 when the sound was listed and is destroyed, -1 otherwise.
    int destroy_sound(KC_SOUND* sound);

    // One service step of every sound. Without an argument the step is the
    // time since the previous step on the engine clock (time_ms), so a start
    // delay counts the sound thread's own time.
    void update();
    void update(float step);

    int get_error();
    void apply_listener_position();

    // The sound thread: started once, stopped and joined by stop_thread.
    KS_THREAD* start_thread();
    void stop_thread();
    bool stop_requested() const { return stop_flag.load(); }

    static KC_SOUND_DEVICE* current;

    void* device = nullptr;   // ALCdevice*, null when none could be opened
    void* context = nullptr;  // ALCcontext*
    KS_VECTOR3 listener_position{0.0f, 0.0f, 1.0f};
    KS_VECTOR3 listener_velocity{0.0f, 0.0f, 0.0f};
    KS_VECTOR3 listener_at{0.0f, 0.0f, 0.0f};
    KS_VECTOR3 listener_up{0.0f, -1.0f, 0.0f};
    int last_error = 0;
    std::vector<KC_SOUND*> sounds;

private:
    std::atomic<bool> stop_flag{false};
    std::thread opener;
    KS_THREAD* thread = nullptr;
    unsigned last_update_ms = 0;
};

// The sound thread's body: update, then sleep 10 ms, until the device's stop
// flag is set. The argument is the device (null: g_sound_device).
int sound_thread_main(void* device);

extern KC_SOUND_DEVICE* g_sound_device;

}  // namespace KIX
