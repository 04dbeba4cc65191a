/*
 * Pairs a non-throwing array new with delete[]: a failed allocation gives null, and freeing null
 * does nothing.
 */
#include "engine/core/resource_bytes.h"

#include <new>

namespace KIX {

unsigned char* resource_bytes_alloc(size_t count) { return new (std::nothrow) unsigned char[count]; }

void resource_bytes_free(void* bytes) { delete[] static_cast<unsigned char*>(bytes); }

}  // namespace KIX
