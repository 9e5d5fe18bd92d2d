// The spin lock: it keeps concurrent updates whole, and try_lock takes it only when it is free.
#include "engine/threading/spinlock.h"

#include <gtest/gtest.h>

#include <mutex>
#include <thread>
#include <vector>

using Vellum::SpinLock;

TEST(SpinLock, SerialisesUpdatesOfUnguardedDataAcrossMoreThreadsThanCores)
{
    SpinLock lock;
    long long total = 0; // plain data: only the lock keeps the updates whole
    // More threads than cores, so holders are descheduled while others wait: the waiters must yield.
    const int threadCount = int(std::thread::hardware_concurrency()) * 2 + 2;
    constexpr int kPerThread = 20000;
    std::vector<std::thread> threads;
    for (int t = 0; t < threadCount; ++t)
    {
        threads.emplace_back(
            [&]
            {
                for (int i = 0; i < kPerThread; ++i)
                {
                    std::lock_guard<SpinLock> guard(lock);
                    total = total + 1;
                }
            });
    }
    for (std::thread& thread : threads)
    {
        thread.join();
    }
    EXPECT_EQ(total, static_cast<long long>(threadCount) * kPerThread);
}

TEST(SpinLock, TryLockTakesOnlyAFreeLock)
{
    SpinLock lock;
    ASSERT_TRUE(lock.try_lock());
    bool takenElsewhere = true;
    std::thread([&] { takenElsewhere = lock.try_lock(); }).join();
    EXPECT_FALSE(takenElsewhere);
    lock.unlock();
    std::thread([&] { takenElsewhere = lock.try_lock(); }).join();
    EXPECT_TRUE(takenElsewhere);
    lock.unlock();
}
