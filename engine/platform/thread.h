// Worker threads and their registry.
//
// thread_start runs a worker function on a new std::thread at raised
// priority (best effort) and keeps its record in a registry until the worker
// returns; the record then holds the worker's result as the exit code.
// Depends on the standard library and POSIX. Does not stop a thread: a
// worker that should end watches its own stop flag, and whoever started it
// joins it (thread_join) before the data it uses goes away.
#pragma once

#include <atomic>
#include <cstdint>
#include <thread>
#include <vector>

namespace KIX {

using KIX_THREAD_FUNC = int (*)(void* argument);

// Exit code reported while a thread's worker is still running.
inline constexpr int THREAD_STILL_ACTIVE = 259;

struct KS_THREAD
{
    std::uint32_t id = 0;  // unique per started thread, never 0
    std::thread handle;    // joinable until thread_join
    KIX_THREAD_FUNC worker = nullptr;
    void* argument = nullptr;
    std::atomic<int> exit_code{THREAD_STILL_ACTIVE};
    std::atomic<bool> finished{false};
};

// Starts worker(argument) on a new thread; the record stays valid (it is
// never freed by the engine) so its exit code can be asked later. Returns
// null when the system cannot start a thread.
KS_THREAD* thread_start(KIX_THREAD_FUNC worker, void* argument);

// The start routine of every thread: runs the worker, records its result,
// removes the record from the registry and returns the result.
int thread_main(KS_THREAD* record);

// THREAD_STILL_ACTIVE while the worker runs, its result after; -1 for null.
int thread_exit_code(const KS_THREAD* record);

// Waits for the worker to return; true when the thread was joined now.
bool thread_join(KS_THREAD* record);

// Joins the thread and frees the record (for owners that keep none).
void thread_free(KS_THREAD* record);

// A copy of the registry: the records of running threads in starting order.
std::vector<KS_THREAD*> thread_registry();

}  // namespace KIX
