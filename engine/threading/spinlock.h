// A lock for critical sections of a few instructions that run very often, such as the memory tracker's list
// updates inside every allocation: taking and releasing it costs one atomic exchange and one plain store,
// where a mutex pays an atomic operation on each side. A thread that finds it taken spins briefly, then
// yields its time slice, so a holder that was descheduled is not starved.
#pragma once

#include <atomic>
#include <thread>

namespace Vellum
{
class SpinLock
{
public:
    SpinLock() = default;
    SpinLock(const SpinLock&) = delete;
    SpinLock& operator=(const SpinLock&) = delete;

    void lock()
    {
        while (m_taken.exchange(true, std::memory_order_acquire))
        {
            WaitWhileTaken();
        }
    }
    bool try_lock()
    {
        return !m_taken.load(std::memory_order_relaxed) && !m_taken.exchange(true, std::memory_order_acquire);
    }
    void unlock() { m_taken.store(false, std::memory_order_release); }

private:
    static constexpr int kSpinsBeforeYield = 64;

    // Reads without writing while the lock is held, so waiting threads do not take the cache line from the
    // holder.
    void WaitWhileTaken()
    {
        for (int spins = 0; m_taken.load(std::memory_order_relaxed); ++spins)
        {
            if (spins < kSpinsBeforeYield)
            {
#if defined(__x86_64__) || defined(__i386__)
                __builtin_ia32_pause();
#endif
            }
            else
            {
                std::this_thread::yield();
            }
        }
    }

    std::atomic<bool> m_taken{false};
};
} // namespace Vellum
