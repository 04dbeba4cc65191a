// KC_SOUND: one Ogg Vorbis sound played through OpenAL.
//
// The sound decodes compressed bytes held in memory (owned by the
// repository's record) through libvorbisfile. A whole sound is decoded once
// into one OpenAL buffer; a streamed one is fed through two buffers that the
// sound thread refills. Either takes a source from a pool of at most 16 while
// it plays, can loop and can start after a delay. Depends on OpenAL Soft,
// libvorbisfile and the sound lock. Does not own its compressed bytes, and
// does nothing at all when no OpenAL context was current at opening.
#pragma once

#include "engine/core/vector3.h"

#include <atomic>
#include <vector>

struct OggVorbis_File;
struct vorbis_info;
struct vorbis_comment;

namespace KIX {

// Results of KC_SOUND::open.
inline constexpr int SOUND_OPEN_OK = 1;
inline constexpr int SOUND_OPEN_NOT_OGG = -112;
// Nothing decodes from the stream: no audio to play.
inline constexpr int SOUND_OPEN_NO_AUDIO = -113;
// More than two channels: refused rather than played garbled.
inline constexpr int SOUND_OPEN_TOO_MANY_CHANNELS = -114;
// The device refuses the samples (a sample rate it cannot take, or any
// error on the buffer): the sound would open and play silence.
inline constexpr int SOUND_OPEN_DEVICE_REFUSED = -115;
// The most a whole sound may decode to (about six minutes of 44.1 kHz
// stereo); a longer stream is cut there. Whole sounds are short effects.
inline constexpr int SOUND_WHOLE_MAX_BYTES = 64 * 1024 * 1024;

inline constexpr int SOUND_MAX_SOURCES = 16;
inline constexpr int SOUND_STREAM_BUFFER_BYTES = 48000;

// Sources held by all sounds; taken and given back under the sound lock.
extern std::atomic<int> g_source_count;

class KC_SOUND
{
public:
    KC_SOUND();
    ~KC_SOUND();
    KC_SOUND(const KC_SOUND&) = delete;
    KC_SOUND& operator=(const KC_SOUND&) = delete;

    int open(void* data, int size, int buffer_count, bool whole);
    // 1 when it was already playing; 0 otherwise, also when no source was
    // free (the sound is then not marked as playing and can play later).
    // Also 0, and nothing done, for a stream whose decoder has failed: it
    // stays stopped and its decoder is never used again (a whole sound
    // still plays what decoded).
    int play();
    int stop();
    int restart();
    // 0 plays now; any other value waits that long on the sound thread.
    void play_delayed(float seconds);
    // The sound thread's step, under the sound lock; step is the thread's
    // own elapsed time in seconds.
    void update(float step);

    void seek(int sample);
    double length();
    bool is_source_playing();
    // Keeps a place for the sound in position; the sound still plays
    // centred on the listener, as every sound of this 2D game does.
    int set_position(float x, float y, float z);
    // The sound's gain (the sound library's volume), set on its source under
    // the sound lock. Kept for every source it takes later too, so a loop the
    // sound thread restarts goes on at the same volume.
    void set_volume(float gain);

    float channels() const;
    float rate() const;
    float samples_per_channel(float samples) const;
    float samples_to_seconds(float samples) const;

    int pcm_size = 0;
    OggVorbis_File* decoder = nullptr;
    int buffer_count = 1;
    // A stream's decode buffer; a whole sound's samples only while it opens
    // (OpenAL keeps its own copy), pcm_size still their byte count after.
    std::vector<char> pcm;
    float play_time = 0.0f;
    vorbis_comment* comment = nullptr;
    vorbis_info* info = nullptr;
    void* data = nullptr;  // the compressed bytes; not owned
    int data_size = 0;
    int read_position = 0;
    int format = 0;
    int source_count_at_construction = 0;
    unsigned source = 0;
    unsigned buffers[2] = {0, 0};
    int sample_rate = 0;
    KS_VECTOR3 position;
    bool whole = false;
    std::atomic<bool> playing{false};
    std::atomic<bool> loop{false};
    std::atomic<float> start_delay{0.0f};
    std::atomic<float> gain{1.0f};
    void* context = nullptr;  // the OpenAL context current at opening

private:
    // Decodes into pcm and loads it into the buffer: the byte count, 0 at the
    // end of the stream, negative for a decoder failure.
    long fill(unsigned buffer);
    // Refills one streamed buffer that the source gave back and queues it
    // again; false when the sound had to stop.
    bool refill(unsigned buffer);
    // True (and the sound stopped) when OpenAL reports an error.
    bool failed();
    bool take_source();
    void give_back_source();
    void update_whole();
    void update_stream();

    // Decodes the whole stream into pcm; false when nothing decodes.
    bool decode_whole();
    // Puts the source on the listener: centred, at full volume.
    void place_source();

    // A non-looping stream has decoded its last bytes; it stops once the
    // queue has drained.
    bool stream_ended = false;
    // The decoder failed: libvorbis must not see it again (a rewind of a
    // failed decoder and the next read divide by zero inside it).
    std::atomic<bool> broken{false};
};

}  // namespace KIX
