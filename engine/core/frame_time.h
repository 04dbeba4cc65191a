// g_frame_time: the duration of the last update step in seconds, the one
// step every behaviour, animation and timer advances by. The platform's
// frame timer writes it; it lives in the core because the behaviours read
// it and the core must link on its own. Written on the main thread only.
#pragma once

namespace KIX {

// 0 until the frame timer first ticks.
extern float g_frame_time;

// g_frame_time read from another thread (the sound thread): the timer's
// write and this read are atomic, so the value is never torn.
float frame_time_shared();

}  // namespace KIX
