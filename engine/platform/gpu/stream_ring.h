// Where the next copy goes in the GL device's stream ring: a ring of equal
// sections, each guarded by a fence once the copies in it have been drawn
// from. Pure arithmetic (no GL), so the boundary rules are testable without
// a context; the device does the copying, fencing and waiting.
#pragma once

#include <cstddef>

namespace KIX {

struct KS_RING_PLACE
{
    size_t offset = 0;         // where the copy starts
    size_t next_position = 0;  // the write position after it (kept on a 64-byte line)
    // The section the copy closes (fence it) and the one it enters (wait for
    // its fence first); both -1 when the copy fits where the position is.
    int closed = -1;
    int entered = -1;
};

// `position` is the current write position, `bytes` (1..section size) the
// copy. A position exactly on a section's end still belongs to that section:
// the copy after it moves to the next section (and waits for it) instead of
// writing into a section still in use or past the ring's end.
inline KS_RING_PLACE ring_place(size_t position, size_t bytes, size_t ring_size, size_t sections)
{
    const size_t section = ring_size / sections;
    KS_RING_PLACE place;
    size_t current = position == 0 ? 0 : (position - 1) / section;
    if (position + bytes > (current + 1) * section) {
        place.closed = static_cast<int>(current);
        current = (current + 1) % sections;
        place.entered = static_cast<int>(current);
        position = current * section;
    }
    place.offset = position;
    place.next_position = position + ((bytes + 63) & ~static_cast<size_t>(63));
    return place;
}

// The ring's size for a copy of `bytes`: the present size while a section
// holds the copy, else the size doubled until one does, up to `largest`
// (a copy that fits no section even then is drawn from client memory).
inline size_t ring_size_for(size_t size, size_t bytes, size_t sections, size_t largest)
{
    while (bytes > size / sections && size * 2 <= largest)
        size *= 2;
    return size;
}

}  // namespace KIX
