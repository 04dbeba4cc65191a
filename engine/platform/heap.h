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

// Large blocks (a picture's pixels, the storage a driver keeps for a
// texture) get pages of their own, which go back to the system the moment
// the block is freed. Left to itself the C library moves them into the
// heap after the first large block is freed, where a change of screen
// leaves them free but resident, and the next screen's pictures grow the
// heap beside them. Call once, before the first picture is made.
void heap_map_large_blocks();

}  // namespace KIX
