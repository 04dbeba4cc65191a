#include "engine/platform/heap.h"

#include <cstdlib>  // defines __GLIBC__ on the GNU C library

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace KIX {

void heap_give_back()
{
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

void heap_map_large_blocks()
{
#if defined(__GLIBC__)
    // The smallest of the game's large pictures is about this size; smaller
    // blocks stay in the heap, where mapping each would cost more than it saves.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
    // Fixing the threshold also fixes how much free space at the heap's top
    // is handed back at once: 128 KB, which gave memory back and took it
    // again a few times a frame. A few megabytes wait for heap_give_back.
    mallopt(M_TRIM_THRESHOLD, 4 * 1024 * 1024);
#endif
}

}  // namespace KIX
