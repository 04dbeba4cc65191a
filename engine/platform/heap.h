// The process heap's free memory handed back to the system. After a level
// or the start's loading, the allocator keeps the pages of what was freed
// (textures the driver copied, decoded pictures, the level's own objects)
// for later use; they count as resident until something takes them again.
// Depends on the C library only.
#pragma once

namespace KIX {

// Returns the free pages of every malloc arena to the system; a no-op where
// the C library has no way to. Takes a few milliseconds on a large heap:
// call it at a change of screen, never in every frame.
void heap_give_back();

}  // namespace KIX
