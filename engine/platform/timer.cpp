// Frame timer over the replaceable millisecond clock.
#include "engine/platform/timer.h"

#include <atomic>

#include "engine/platform/clock.h"

namespace KIX {

KC_TIMER* g_timer = nullptr;

KC_TIMER::KC_TIMER()
{
    start_ms = time_ms();
    now_ms = start_ms;
    last_ms = start_ms;
}

float KC_TIMER::tick()
{
    now_ms = time_ms();
    // Unsigned difference: one wrap of the 32-bit clock still gives the right step.
    const unsigned elapsed = now_ms - last_ms;
    step_ms = static_cast<int>(elapsed);
    step = static_cast<float>(elapsed / 1000.0);
    last_ms = now_ms;

    if (max_step != 0.0f && step > max_step) {
        step = max_step;
        step_ms = static_cast<int>(max_step * 1000.0f);
    }
    // The output may be g_frame_time, which the sound thread reads meanwhile.
    if (output)
        std::atomic_ref<float>(*output).store(step, std::memory_order_relaxed);
    total += step;
    return step;
}

void KC_TIMER::restart()
{
    now_ms = time_ms();
    last_ms = now_ms;
}

}  // namespace KIX
