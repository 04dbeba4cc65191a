// Frame timer and the global frame step.
//
// KC_TIMER measures the real time between two of its ticks on the engine's
// millisecond clock (clock.h), so tests move it by replacing the clock.
// g_timer is the global frame timer; its ticks write g_frame_time, the step
// every behaviour, animation and sound advances by. Does not pace the loop
// (the game service does) and never sleeps.
#pragma once

#include "engine/core/frame_time.h"

namespace KIX {

class KC_TIMER
{
public:
    KC_TIMER();

    // Measures the time since the previous tick (or since construction),
    // stores it in step, adds it to total, writes it to output when set.
    float tick();
    // The next step is measured from now: time that passed before (a start
    // that loaded for seconds) is no step of any frame.
    void restart();

    float* output = nullptr;  // where each tick also writes its step
    unsigned start_ms = 0;    // clock at construction
    unsigned now_ms = 0;      // clock at the last tick
    unsigned last_ms = 0;     // clock the next step is measured from
    float total = 0.0f;       // sum of all steps, seconds
    float step = 0.0f;        // the last step, seconds
    float max_step = 0.0f;    // upper bound of a step; 0 means none
    int step_ms = 0;          // the last step in milliseconds
};

// The global frame timer, set by the game service.
extern KC_TIMER* g_timer;

}  // namespace KIX
