// Threads on std::thread; the registry is guarded by a mutex because threads
// remove their own record when they end.
#include "engine/platform/thread.h"

#include <algorithm>
#include <mutex>
#include <system_error>

#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace KIX {

namespace {
std::mutex g_registry_mutex;
std::vector<KS_THREAD*> g_registry;
std::atomic<std::uint32_t> g_next_thread_id{1};

// Raising the priority needs privileges a player usually lacks; a failure is
// not an error, the thread just runs at the normal priority.
void raise_priority()
{
    const auto tid = static_cast<id_t>(::syscall(SYS_gettid));
    (void)::setpriority(PRIO_PROCESS, tid, -5);
}

void registry_remove(std::uint32_t id)
{
    std::lock_guard<std::mutex> guard(g_registry_mutex);
    const auto it =
        std::find_if(g_registry.begin(), g_registry.end(), [id](const KS_THREAD* r) { return r->id == id; });
    if (it != g_registry.end())
        g_registry.erase(it);
}
}  // namespace

int thread_main(KS_THREAD* record)
{
    raise_priority();
    const int result = record->worker ? record->worker(record->argument) : 0;
    record->exit_code.store(result, std::memory_order_release);
    record->finished.store(true, std::memory_order_release);
    registry_remove(record->id);
    return result;
}

KS_THREAD* thread_start(KIX_THREAD_FUNC worker, void* argument)
{
    auto* record = new KS_THREAD;
    record->id = g_next_thread_id.fetch_add(1);
    record->worker = worker;
    record->argument = argument;
    {
        std::lock_guard<std::mutex> guard(g_registry_mutex);
        g_registry.push_back(record);
    }
    try {
        record->handle = std::thread(thread_main, record);
    } catch (const std::system_error&) {
        registry_remove(record->id);
        delete record;
        return nullptr;
    }
    return record;
}

int thread_exit_code(const KS_THREAD* record)
{
    if (!record)
        return -1;
    return record->exit_code.load(std::memory_order_acquire);
}

bool thread_join(KS_THREAD* record)
{
    if (!record || !record->handle.joinable() || record->handle.get_id() == std::this_thread::get_id())
        return false;
    record->handle.join();
    return true;
}

void thread_free(KS_THREAD* record)
{
    // A thread cannot join itself, and its record is in use until it ends.
    if (!record || record->handle.get_id() == std::this_thread::get_id())
        return;
    thread_join(record);
    delete record;
}

std::vector<KS_THREAD*> thread_registry()
{
    std::lock_guard<std::mutex> guard(g_registry_mutex);
    return g_registry;
}

}  // namespace KIX
