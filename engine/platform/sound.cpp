// One Ogg Vorbis sound over OpenAL.
#include "engine/platform/sound.h"

#include "engine/platform/lock.h"
#include "engine/platform/ogg_memory_stream.h"
#include "engine/platform/sound_device.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <limits>

namespace KIX {

std::atomic<int> g_source_count{0};

namespace {

// A damaged page may report several holes in a row; past this many the
// stream is taken as broken rather than spinning on it.
constexpr int MAX_HOLES_IN_A_ROW = 64;

}  // namespace

KC_SOUND::KC_SOUND() : source_count_at_construction(g_source_count.load()) {}

KC_SOUND::~KC_SOUND()
{
    KC_LOCK_GUARD guard(&g_sound_lock);
    if (decoder) {
        ov_clear(decoder);
        delete decoder;
        decoder = nullptr;
    }
    if (context) {
        give_back_source();
        for (unsigned& buffer : buffers)
            if (buffer) {
                alDeleteBuffers(1, &buffer);
                buffer = 0;
            }
        alGetError();
    }
}

int KC_SOUND::open(void* bytes, int size, int count, bool load_whole)
{
    buffer_count = count;
    whole = load_whole;
    data = bytes;
    data_size = bytes && size > 0 ? size : 0;
    read_position = 0;
    decoder = new OggVorbis_File;
    if (ov_open_callbacks(this, decoder, nullptr, 0, ogg_memory_callbacks()) != 0) {
        delete decoder;  // ov_open_callbacks cleared what it had made
        decoder = nullptr;
        return SOUND_OPEN_NOT_OGG;
    }
    comment = ov_comment(decoder, -1);
    info = ov_info(decoder, -1);
    if (!info || info->channels < 1 || info->channels > 2)
        return SOUND_OPEN_TOO_MANY_CHANNELS;
    format = info->channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16;
    // The header's rate is 32 bits unsigned; OpenAL takes a positive int.
    if (info->rate < 1 || info->rate > std::numeric_limits<ALsizei>::max())
        return SOUND_OPEN_DEVICE_REFUSED;
    sample_rate = static_cast<int>(info->rate);
    position = KS_VECTOR3(0.0f, 0.0f, 0.0f);
    playing = false;
    start_delay = 0.0f;

    // The length the stream declares is not believed: a whole sound is
    // sized by what decodes, and a stream must give audio at its start.
    if (whole) {
        if (!decode_whole())
            return SOUND_OPEN_NO_AUDIO;
    } else {
        pcm_size = SOUND_STREAM_BUFFER_BYTES;
        pcm.assign(static_cast<size_t>(pcm_size), 0);
        int section = 0;
        long first = ov_read(decoder, pcm.data(), pcm_size, 0, 2, 1, &section);
        if (first <= 0 || ov_pcm_seek(decoder, 0) != 0)
            return SOUND_OPEN_NO_AUDIO;
    }

    KC_LOCK_GUARD guard(&g_sound_lock);
    context = alcGetCurrentContext();
    if (context) {
        // A whole sound's samples go to its buffer now; a stream's first
        // buffer is tried on one that goes again, so that a sound the device
        // refuses fails here instead of playing silence.
        alGetError();
        ALuint trial = 0;
        alGenBuffers(whole ? 2 : 1, whole ? buffers : &trial);
        bool refused = alGetError() != AL_NO_ERROR;
        if (!refused) {
            alBufferData(whole ? buffers[0] : trial, format, pcm.data(), static_cast<ALsizei>(pcm_size), sample_rate);
            refused = alGetError() != AL_NO_ERROR;
        }
        if (trial)
            alDeleteBuffers(1, &trial);
        alGetError();
        if (refused)
            return SOUND_OPEN_DEVICE_REFUSED;
    }
    // A whole sound plays from OpenAL's copy of its samples (or, without a
    // context, not at all): ours would be a second copy for its whole life.
    if (whole)
        std::vector<char>().swap(pcm);
    return SOUND_OPEN_OK;
}

bool KC_SOUND::decode_whole()
{
    constexpr int CHUNK = 65536;
    int holes = 0;
    int section = 0;
    long total = 0;
    pcm.clear();
    while (total < SOUND_WHOLE_MAX_BYTES) {
        const long room = std::min<long>(CHUNK, SOUND_WHOLE_MAX_BYTES - total);
        pcm.resize(static_cast<size_t>(total + room));
        long got = ov_read(decoder, pcm.data() + total, static_cast<int>(room), 0, 2, 1, &section);
        if (got == OV_HOLE && ++holes < MAX_HOLES_IN_A_ROW)
            continue;
        if (got < 0)
            broken = true;  // what decoded so far is the sound; the decoder rests
        if (got <= 0)
            break;
        holes = 0;
        total += got;
    }
    pcm.resize(static_cast<size_t>(total));
    pcm_size = static_cast<int>(total);
    return total > 0;
}

long KC_SOUND::fill(unsigned buffer)
{
    long total = 0;
    int holes = 0;
    int section = 0;
    while (total < pcm_size) {
        long got = ov_read(decoder, pcm.data() + total, pcm_size - static_cast<int>(total), 0, 2, 1, &section);
        if (got == OV_HOLE && ++holes < MAX_HOLES_IN_A_ROW)
            continue;  // a gap in the data: the decoder resumes after it
        if (got < 0)
            return got;
        if (got == 0)
            break;
        holes = 0;
        total += got;
    }
    if (total > 0)
        alBufferData(buffer, format, pcm.data(), static_cast<ALsizei>(total), sample_rate);
    alGetError();
    return total;
}

bool KC_SOUND::failed()
{
    if (alGetError() == AL_NO_ERROR)
        return false;
    stop();
    return true;
}

bool KC_SOUND::take_source()
{
    // Sources are only taken under the sound lock, so check-then-add holds.
    if (g_source_count.load() >= SOUND_MAX_SOURCES)
        return false;
    alGetError();
    ALuint name = 0;
    alGenSources(1, &name);
    if (alGetError() != AL_NO_ERROR || name == 0)
        return false;
    ++g_source_count;
    source = name;
    return true;
}

void KC_SOUND::give_back_source()
{
    if (!source)
        return;
    ALuint name = source;
    alSourceStop(name);
    alSourcei(name, AL_BUFFER, 0);
    alDeleteSources(1, &name);
    source = 0;
    --g_source_count;
}

int KC_SOUND::play()
{
    if (!context)
        return 0;
    KC_LOCK_GUARD guard(&g_sound_lock);
    if (playing)
        return 1;
    if (broken && !whole)
        return 0;  // a whole sound plays its samples; a stream would need the decoder
    if (!take_source())
        return 0;  // every source is taken; the sound can play later
    place_source();
    playing = true;
    alGetError();
    alSourcef(source, AL_GAIN, gain);
    if (whole) {
        alSourcei(source, AL_BUFFER, static_cast<ALint>(buffers[0]));
        if (failed())
            return 0;
    } else {
        stream_ended = false;
        alGenBuffers(2, buffers);
        if (failed())
            return 0;
        for (unsigned buffer : buffers)
            if (!refill(buffer))
                return 0;
    }
    alSourcePlay(source);
    failed();
    return 0;
}

int KC_SOUND::stop()
{
    if (!context)
        return 0;
    // The sound thread gives sources back and takes new ones (a loop's
    // restart): the source is only looked at under the lock.
    KC_LOCK_GUARD guard(&g_sound_lock);
    if (!source)
        return 0;
    if (decoder && !broken)
        ov_pcm_seek(decoder, 0);
    give_back_source();
    if (!whole) {
        alDeleteBuffers(2, buffers);
        buffers[0] = buffers[1] = 0;
        stream_ended = false;
    }
    alGetError();
    playing = false;
    return 0;
}

int KC_SOUND::restart()
{
    stop();
    return play();
}

void KC_SOUND::play_delayed(float seconds)
{
    if (seconds == 0.0f)
        play();
    else
        start_delay = seconds;
}

bool KC_SOUND::refill(unsigned buffer)
{
    // Past the end the buffer stays out of the queue; stop() deletes it.
    if (stream_ended)
        return true;
    long got = fill(buffer);
    if (got == 0 && loop) {
        if (ov_pcm_seek(decoder, 0) != 0)
            got = -1;  // cannot go back to the start: the stream is broken
        else
            got = fill(buffer);
    }
    if (got < 0) {
        broken = true;
        stop();  // a broken stream: no garbled output, and never played again
        return false;
    }
    if (got == 0) {
        // The end: what is queued still plays out before the sound stops.
        stream_ended = true;
        return true;
    }
    ALuint name = buffer;
    alSourceQueueBuffers(source, 1, &name);
    return !failed();
}

void KC_SOUND::update(float step)
{
    float delay = start_delay;
    if (delay > 0.0f) {
        delay -= step;
        // Steps are whole milliseconds; what is left below a tenth of one
        // is only float rounding of the steps summed.
        bool due = delay <= 0.0001f;
        start_delay = due ? 0.0f : delay;
        if (due)
            play();
        return;
    }
    if (!context || !source || !playing)
        return;
    if (whole)
        update_whole();
    else
        update_stream();
    if (source)
        play_time += step;
}

void KC_SOUND::update_whole()
{
    if (is_source_playing())
        return;
    if (loop)
        restart();
    else
        stop();
}

void KC_SOUND::update_stream()
{
    alGetError();
    ALint processed = 0;
    alGetSourcei(source, AL_BUFFERS_PROCESSED, &processed);
    if (failed())
        return;
    if (processed > 0) {
        ALuint buffer = 0;
        alSourceUnqueueBuffers(source, 1, &buffer);
        if (failed() || !refill(buffer))
            return;
    }
    ALint queued = 0;
    alGetSourcei(source, AL_BUFFERS_QUEUED, &queued);
    if (is_source_playing())
        return;
    if (stream_ended || queued == 0)
        stop();  // drained: the real end of a non-looping stream
    else
        alSourcePlay(source);  // ran dry for a moment: go on with what is queued
    alGetError();
}

bool KC_SOUND::is_source_playing()
{
    if (!context)
        return false;
    KC_LOCK_GUARD guard(&g_sound_lock);
    if (!source)
        return false;
    ALint state = 0;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING;
}

void KC_SOUND::seek(int sample)
{
    if (!context || !decoder || broken)
        return;
    KC_LOCK_GUARD guard(&g_sound_lock);
    if (!source)
        return;
    alSourceStop(source);
    ov_pcm_seek(decoder, sample);
    alSourcePlay(source);
    alGetError();
}

double KC_SOUND::length() { return decoder ? ov_time_total(decoder, -1) : 0.0; }

int KC_SOUND::set_position(float x, float y, float z)
{
    position = KS_VECTOR3(x, y, z);
    return 0;
}

void KC_SOUND::place_source()
{
    // On the listener itself, so that a 2D game's sounds are centred and
    // unattenuated wherever the listener stands.
    if (!source)
        return;
    alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(source, AL_POSITION, 0.0f, 0.0f, 0.0f);
}

void KC_SOUND::set_volume(float value)
{
    gain = value;
    if (!context)
        return;
    KC_LOCK_GUARD guard(&g_sound_lock);
    if (source)
        alSourcef(source, AL_GAIN, value);
    alGetError();
}

float KC_SOUND::channels() const { return info ? static_cast<float>(info->channels) : 0.0f; }

float KC_SOUND::rate() const { return info ? static_cast<float>(info->rate) : 0.0f; }

float KC_SOUND::samples_per_channel(float samples) const
{
    float count = channels();
    return count > 0.0f ? samples / count : 0.0f;
}

float KC_SOUND::samples_to_seconds(float samples) const
{
    float hz = rate();
    return hz > 0.0f ? samples / hz : 0.0f;
}

}  // namespace KIX
