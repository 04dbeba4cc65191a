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
#endif
}

}  // namespace KIX
