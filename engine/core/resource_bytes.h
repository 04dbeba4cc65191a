// The one allocator of resource bytes, so that whoever frees them matches:
// the file system and the packs allocate, the repository frees.
#pragma once

#include <cstddef>

namespace KIX {

unsigned char* resource_bytes_alloc(size_t count);
void resource_bytes_free(void* bytes);

}  // namespace KIX
