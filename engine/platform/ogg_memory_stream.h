// The memory stream that libvorbisfile decodes a sound from.
//
// Four callbacks (read, seek, close, tell) over a sound's compressed bytes
// and its read position. Depends on libvorbisfile. Does not own the bytes.
#pragma once

#include <vorbis/vorbisfile.h>

namespace KIX {

// The callbacks take the KC_SOUND itself as their data source.
ov_callbacks ogg_memory_callbacks();

}  // namespace KIX
