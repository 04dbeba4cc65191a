/*
 * Defines the shared frame duration and an atomic relaxed read of it.
 */
#include "engine/core/frame_time.h"

#include <atomic>

namespace KIX {

float g_frame_time = 0.0f;

float frame_time_shared() { return std::atomic_ref<float>(g_frame_time).load(std::memory_order_relaxed); }

}  // namespace KIX
