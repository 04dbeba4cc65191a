// The millisecond clock over std::chrono::steady_clock, with replaceable
// source and sleep for tests.
#include "engine/platform/clock.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <thread>

namespace KIX {

namespace {
// Atomic because the sound thread sleeps while the main thread may read the
// clock; tests install their functions before any thread starts.
std::atomic<KIX_CLOCK_FUNC> g_clock_source{nullptr};
std::atomic<KIX_SLEEP_FUNC> g_clock_sleep{nullptr};
}  // namespace

unsigned clock_real_ms()
{
    using namespace std::chrono;
    const auto ms = duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
    // Keep the low 32 bits: differences of unsigned values stay right across one wrap.
    return static_cast<unsigned>(static_cast<std::uint64_t>(ms));
}

void clock_real_sleep(int ms)
{
    if (ms > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

unsigned time_ms()
{
    const KIX_CLOCK_FUNC source = g_clock_source.load(std::memory_order_acquire);
    return source ? source() : clock_real_ms();
}

unsigned time_ms_into(int* out)
{
    const unsigned now = time_ms();
    if (out)
        *out = static_cast<int>(now);
    return now;
}

void platform_sleep(int ms)
{
    if (ms <= 0)
        return;
    const KIX_SLEEP_FUNC sleep = g_clock_sleep.load(std::memory_order_acquire);
    if (sleep)
        sleep(ms);
    else
        clock_real_sleep(ms);
}

KIX_CLOCK_FUNC clock_set_source(KIX_CLOCK_FUNC source)
{
    return g_clock_source.exchange(source, std::memory_order_acq_rel);
}

KIX_SLEEP_FUNC clock_set_sleep(KIX_SLEEP_FUNC sleep)
{
    return g_clock_sleep.exchange(sleep, std::memory_order_acq_rel);
}

}  // namespace KIX
