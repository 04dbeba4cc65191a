// The engine's millisecond clock and sleep.
//
// Every time measurement in the engine (frame timer, update pacing) reads
// time_ms(); every wait goes through platform_sleep(). Both sit behind a
// replaceable function so that tests drive time by hand instead of waiting
// for the real clock. Depends only on the standard library. Does not pace
// frames or measure steps itself (see timer.h and the game service).
#pragma once

namespace KIX {

// A source of milliseconds: monotonic, wrapping at 2^32 like any 32-bit
// millisecond counter.
using KIX_CLOCK_FUNC = unsigned (*)();
// A way to wait a number of milliseconds (never called with less than 1).
using KIX_SLEEP_FUNC = void (*)(int ms);

// The current clock value in milliseconds.
unsigned time_ms();
// The same value, also written through out when it is not null.
unsigned time_ms_into(int* out);
// Waits ms milliseconds; zero or negative waits return at once.
void platform_sleep(int ms);

// Replace the clock or the sleep; null restores the real one. Each returns
// the function that was in place, so a test can put it back.
KIX_CLOCK_FUNC clock_set_source(KIX_CLOCK_FUNC source);
KIX_SLEEP_FUNC clock_set_sleep(KIX_SLEEP_FUNC sleep);

// The real monotonic clock and sleep, whatever is installed.
unsigned clock_real_ms();
void clock_real_sleep(int ms);

}  // namespace KIX
