// Locks over std::recursive_mutex with a try-then-wait enter.
#include "engine/platform/lock.h"

namespace KIX {

void lock_init(KS_LOCK* lock)
{
    // A recursive_mutex is ready once constructed; only the counter is reset.
    if (lock)
        lock->users.store(0);
}

void lock_enter(KS_LOCK* lock)
{
    if (!lock)
        return;
    lock->users.fetch_add(1, std::memory_order_relaxed);
    if (!lock->mutex.try_lock())
        lock->mutex.lock();
}

int lock_leave(KS_LOCK* lock)
{
    if (!lock)
        return 0;
    lock->mutex.unlock();
    lock->users.fetch_sub(1, std::memory_order_relaxed);
    return 0;
}

bool lock_is_held(KS_LOCK* lock) { return lock && lock->users.load(std::memory_order_relaxed) != 0; }

void lock_release(KS_LOCK*) {}

}  // namespace KIX
