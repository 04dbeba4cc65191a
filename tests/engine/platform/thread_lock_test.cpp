// Threads, their registry and exit codes; recursive try-then-wait locks.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <thread>

#include "engine/platform/lock.h"
#include "engine/platform/thread.h"

using namespace KIX;

namespace {
// A worker that waits until the test lets it go, then returns its value.
struct Gate
{
    // The worker sets started once it is running, so the test knows the thread is alive before it
    // reads the exit code; open ends the worker's spin loop. Both flags are atomic because two
    // threads touch them.
    std::atomic<bool> started{false};
    std::atomic<bool> open{false};
    int result = 0;
};

// Spins with yield instead of blocking, so the test decides exactly when the thread ends;
// gate->result becomes the thread's exit code.
int gated_worker(void* argument)
{
    auto* gate = static_cast<Gate*>(argument);
    gate->started = true;
    while (!gate->open)
        std::this_thread::yield();
    return gate->result;
}

bool in_registry(const KS_THREAD* record)
{
    const auto all = thread_registry();
    return std::find(all.begin(), all.end(), record) != all.end();
}
}  // namespace

TEST(Thread, ExitCodeIsStillActiveUntilTheWorkerReturns)
{
    // The values include zero, a negative and the value next to THREAD_STILL_ACTIVE, and each must
    // come back unchanged after the join.
    const int results[] = {0, 7, -1, THREAD_STILL_ACTIVE + 1};
    for (int value : results) {
        Gate gate;
        gate.result = value;
        KS_THREAD* record = thread_start(gated_worker, &gate);
        ASSERT_NE(record, nullptr);
        // Once started is set the worker is parked in its loop, so its exit code must still read
        // THREAD_STILL_ACTIVE and its record must be registered.
        while (!gate.started)
            std::this_thread::yield();
        EXPECT_EQ(thread_exit_code(record), THREAD_STILL_ACTIVE);
        EXPECT_TRUE(in_registry(record));

        gate.open = true;
        EXPECT_TRUE(thread_join(record));
        EXPECT_EQ(thread_exit_code(record), value);
        EXPECT_FALSE(in_registry(record));  // the thread removed its own record
        EXPECT_FALSE(thread_join(record));  // a second join is harmless
        // The record outlives the thread so its exit code can be read after the join, and
        // thread_free still has to release it.
        thread_free(record);
    }
    // A null record reports -1 rather than THREAD_STILL_ACTIVE.
    EXPECT_EQ(thread_exit_code(nullptr), -1);
}

TEST(Thread, RegistryKeepsStartingOrderWhenAMiddleThreadEnds)
{
    Gate gates[3];
    KS_THREAD* records[3];
    for (int i = 0; i < 3; ++i)
        records[i] = thread_start(gated_worker, &gates[i]);
    for (auto& g : gates)
        while (!g.started)
            std::this_thread::yield();

    // Only the middle thread is released, so the registry is checked after a removal from its
    // middle rather than from an end.
    gates[1].open = true;
    thread_join(records[1]);
    const auto all = thread_registry();
    const auto first = std::find(all.begin(), all.end(), records[0]);
    const auto last = std::find(all.begin(), all.end(), records[2]);
    ASSERT_NE(first, all.end());
    ASSERT_NE(last, all.end());
    EXPECT_LT(first, last);
    EXPECT_EQ(std::find(all.begin(), all.end(), records[1]), all.end());
    EXPECT_NE(records[0]->id, records[2]->id);

    // Both remaining workers are released before thread_free, so neither is left spinning on its
    // gate.
    gates[0].open = gates[2].open = true;
    for (KS_THREAD* r : records)
        thread_free(r);
}

TEST(Lock, ReentersOnTheHoldingThreadAndCountsUsers)
{
    KS_LOCK lock;
    lock_init(&lock);
    EXPECT_FALSE(lock_is_held(&lock));
    lock_enter(&lock);
    lock_enter(&lock);  // the holder enters again without waiting
    EXPECT_TRUE(lock_is_held(&lock));
    // The first leave returns 0 while one entry is still held.
    EXPECT_EQ(lock_leave(&lock), 0);
    EXPECT_TRUE(lock_is_held(&lock));  // left once of twice
    lock_leave(&lock);
    EXPECT_FALSE(lock_is_held(&lock));
}

TEST(Lock, AnotherThreadWaitsUntilFullyLeft)
{
    KS_LOCK lock;
    lock_init(&lock);
    std::atomic<bool> entered{false};
    lock_enter(&lock);
    lock_enter(&lock);
    std::thread other([&] {
        lock_enter(&lock);
        entered = true;
        lock_leave(&lock);
    });
    // Waiting on users rather than sleeping makes sure the other thread is already inside
    // lock_enter before the first leave, so the check below is meaningful.
    while (lock.users.load() < 3)  // two entries here plus the waiter
        std::this_thread::yield();
    lock_leave(&lock);
    // Still held once: the waiting thread cannot have got in.
    EXPECT_FALSE(entered.load());
    lock_leave(&lock);
    other.join();
    EXPECT_TRUE(entered.load());
    EXPECT_FALSE(lock_is_held(&lock));
}

TEST(Lock, GuardCountsManyThreads)
{
    // There is no lock_init call here, so the test relies on a default-constructed KS_LOCK being
    // usable.
    KS_LOCK lock;
    int counter = 0;
    std::thread workers[4];
    for (auto& w : workers)
        w = std::thread([&] {
            for (int i = 0; i < 1000; ++i) {
                KC_LOCK_GUARD outer(&lock);
                // The inner guard re-enters on the same thread; the two guards leave in reverse
                // order, so the lock is fully free between iterations.
                KC_LOCK_GUARD inner(&lock);
                ++counter;
            }
        });
    for (auto& w : workers)
        w.join();
    // Four workers times 1000 increments gives 4000; any increment made outside the lock could be
    // lost and show up as a shortfall.
    EXPECT_EQ(counter, 4000);
    EXPECT_FALSE(lock_is_held(&lock));
}
