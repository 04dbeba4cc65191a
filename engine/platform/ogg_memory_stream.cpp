// The memory stream callbacks of the Ogg Vorbis decoder.
#include "engine/platform/ogg_memory_stream.h"

#include "engine/platform/sound.h"

#include <cstdio>
#include <cstring>

namespace KIX {

namespace {

// Copies at most item_size times item_count bytes from the read position, clamped to what is left,
// and moves the position past them; the return is the number of bytes copied, 0 at the end.
// Example: data_size 100, read_position 90, 16 wanted: 10 bytes are copied, the position becomes
// 100 and the next read returns 0.
size_t memory_read(void* destination, size_t item_size, size_t item_count, void* source)
{
    auto* sound = static_cast<KC_SOUND*>(source);
    size_t wanted = item_size * item_count;
    size_t left =
        sound->read_position < sound->data_size ? static_cast<size_t>(sound->data_size - sound->read_position) : 0;
    size_t count = wanted < left ? wanted : left;
    if (count > 0)
        std::memcpy(destination, static_cast<const char*>(sound->data) + sound->read_position, count);
    sound->read_position += static_cast<int>(count);
    return count;
}

int memory_seek(void* source, ogg_int64_t offset, int whence)
{
    auto* sound = static_cast<KC_SOUND*>(source);
    ogg_int64_t base = 0;
    switch (whence) {
    case SEEK_SET:
        break;
    case SEEK_CUR:
        base = sound->read_position;
        break;
    case SEEK_END:
        base = sound->data_size;
        break;
    default:
        return -1;
    }
    ogg_int64_t target = base + offset;
    // A position outside the bytes would make the next read run wild.
    if (target < 0 || target > sound->data_size)
        return -1;
    sound->read_position = static_cast<int>(target);
    return 0;
}

int memory_close(void*) { return 0; }

long memory_tell(void* source) { return static_cast<KC_SOUND*>(source)->read_position; }

}  // namespace

// The callbacks in the order ov_callbacks lists them; close returns 0 and leaves the sound's bytes
// in place.
ov_callbacks ogg_memory_callbacks() { return ov_callbacks{memory_read, memory_seek, memory_close, memory_tell}; }

}  // namespace KIX
