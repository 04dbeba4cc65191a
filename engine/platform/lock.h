// Recursive locks shared between the main thread and worker threads.
//
// A KS_LOCK is entered by trying first and waiting only when that fails; the
// thread that holds it may enter it again and leaves it as often as it
// entered. Depends on the standard library. Does not detect dead locks or a
// leave without an enter (that is the caller's fault, as with any mutex).
#pragma once

#include <atomic>
#include <mutex>

namespace KIX {

struct KS_LOCK
{
    std::recursive_mutex mutex;
    // Entries held plus threads waiting; 0 when the lock is free.
    std::atomic<int> users{0};
};

void lock_init(KS_LOCK* lock);
void lock_enter(KS_LOCK* lock);
// Always 0.
int lock_leave(KS_LOCK* lock);
// True while any thread holds the lock or waits for it.
bool lock_is_held(KS_LOCK* lock);
// Locks live as long as their owner; nothing to give back.
void lock_release(KS_LOCK* lock);

// Enters in the constructor, leaves in the destructor.
class KC_LOCK_GUARD
{
public:
    explicit KC_LOCK_GUARD(KS_LOCK* lock) : m_lock(lock) { lock_enter(m_lock); }
    ~KC_LOCK_GUARD() { lock_leave(m_lock); }
    KC_LOCK_GUARD(const KC_LOCK_GUARD&) = delete;
    KC_LOCK_GUARD& operator=(const KC_LOCK_GUARD&) = delete;

private:
    KS_LOCK* m_lock;
};

}  // namespace KIX
