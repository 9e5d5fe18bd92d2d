// Interlocked words and pointers, and the recursive critical section.
#include "engine/threading/atomic.h"
#include "engine/threading/criticalsection.h"

#include <gtest/gtest.h>

#include <atomic>
#include <climits>
#include <thread>
#include <vector>

using Vellum::AtomicInt32;
using Vellum::AtomicPointer;
using Vellum::CriticalSection;
using Vellum::s32;

// The rows cover zero, minus one and both ends of the range. At the ends the word wraps instead of
// saturating: INT_MAX + 1 gives INT_MIN, and INT_MIN - 1 gives INT_MAX. The member functions and
// the free functions on a raw atomic run the same rows, so the two forms must agree.
TEST(AtomicInt32, IncrementAndDecrementReturnTheNewValueAndWrapLikeTheWord)
{
    struct Case
    {
        s32 start;
        s32 incremented;
        s32 decremented;
    };
    const Case cases[] = {
        {0, 1, -1},
        {-1, 0, -2},
        {INT_MAX, INT_MIN, INT_MAX - 1},
        {INT_MIN, INT_MIN + 1, INT_MAX},
    };
    for (const Case& c : cases)
    {
        AtomicInt32 word(c.start);
        EXPECT_EQ(word.Increment(), c.incremented) << c.start;
        EXPECT_EQ(word.Get(), c.incremented);
        // The increment above has moved the word, so the start value goes back in before the
        // decrement half.
        word.Set(c.start);
        EXPECT_EQ(word.Decrement(), c.decremented) << c.start;
        EXPECT_EQ(word.Get(), c.decremented);

        std::atomic<s32> raw(c.start);
        EXPECT_EQ(Vellum::AtomicIncrement(raw), c.incremented) << c.start;
        raw.store(c.start);
        EXPECT_EQ(Vellum::AtomicDecrement(raw), c.decremented) << c.start;
    }
}

TEST(AtomicInt32, CompareAndSwapStoresOnlyOnAMatch)
{
    AtomicInt32 word(3);
    // The new value comes first and the expected one second. With 3 in the word this asks to store
    // 5 if it holds 4, so it refuses and 3 stays.
    EXPECT_FALSE(word.CompareAndSwap(5, 4));
    EXPECT_EQ(word.Get(), 3);
    word.Set(4);
    EXPECT_TRUE(word.CompareAndSwap(5, 4));
    EXPECT_EQ(word.Get(), 5);
}

TEST(AtomicInt32, CompareExchangeAndExchangeReturnThePreviousValue)
{
    AtomicInt32 word(3);
    // Same argument order as CompareAndSwap, but the old value comes back instead of a success
    // flag. A caller knows the store happened when the result equals the expected value: 3 against
    // 4 means no, 3 against 3 means yes.
    EXPECT_EQ(word.CompareExchange(5, 4), 3);
    EXPECT_EQ(word.Get(), 3);
    EXPECT_EQ(word.CompareExchange(5, 3), 3);
    EXPECT_EQ(word.Get(), 5);
    EXPECT_EQ(word.Exchange(9), 5);
    EXPECT_EQ(word.Get(), 9);

    std::atomic<s32> raw(3);
    EXPECT_EQ(Vellum::AtomicCompareExchange(raw, 5, 4), 3);
    EXPECT_EQ(raw.load(), 3);
    EXPECT_EQ(Vellum::AtomicCompareExchange(raw, 5, 3), 3);
    EXPECT_EQ(raw.load(), 5);
    EXPECT_EQ(Vellum::AtomicExchange(raw, 7), 5);
    EXPECT_EQ(raw.load(), 7);
}

TEST(AtomicInt32, ConcurrentIncrementsAreNeverLost)
{
    AtomicInt32 word(0);
    constexpr int kThreads = 4;
    constexpr int kPerThread = 50000;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
    {
        threads.emplace_back([&] {
            for (int i = 0; i < kPerThread; ++i)
            {
                // Two steps up and one down leave each pass at plus one, so losing either kind of
                // update shifts the final sum, 4 * 50000 = 200000.
                word.Increment();
                word.Increment();
                word.Decrement();
            }
        });
    }
    for (std::thread& thread : threads)
    {
        // The lambdas hold the word by reference, so the threads must end before it is read for
        // the last time and goes out of scope.
        thread.join();
    }
    EXPECT_EQ(word.Get(), kThreads * kPerThread);
}

TEST(AtomicPointer, ExchangeAndCompareAndSwapWorkOnThePointerWord)
{
    int a = 0;
    int b = 0;
    AtomicPointer<int> word;
    EXPECT_TRUE(word == nullptr);
    EXPECT_EQ(word.Exchange(&a), nullptr);
    EXPECT_TRUE(word != nullptr);
    // The word already holds the address of a, so an expected null does not match and b is not
    // installed.
    EXPECT_FALSE(word.CompareAndSwap(&b, nullptr));
    EXPECT_EQ(word.Get(), &a);
    EXPECT_TRUE(word.CompareAndSwap(&b, &a));
    EXPECT_EQ(word.Get(), &b);
    EXPECT_FALSE(word != &b);
}

TEST(AtomicPointer, OnlyOneOfManyRacingInstallersWins)
{
    constexpr int kThreads = 8;
    int candidates[kThreads] = {};
    AtomicPointer<int> slot;
    std::atomic<int> winners{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
    {
        // The index is captured by value because the loop goes on changing it while the threads
        // run.
        threads.emplace_back([&, t] {
            // The slot leaves null once and nothing sets it back, so a single swap can find the
            // null it expects.
            if (slot.CompareAndSwap(&candidates[t], nullptr))
            {
                winners.fetch_add(1);
            }
        });
    }
    for (std::thread& thread : threads)
    {
        thread.join();
    }
    EXPECT_EQ(winners, 1);
    // Scheduling decides which candidate wins, so the test asks only that one is there.
    EXPECT_NE(slot.Get(), nullptr);
}

TEST(CriticalSection, OwnerMayEnterAgainAndOthersWaitForTheLastLeave)
{
    CriticalSection section;
    section.Enter();
    section.Enter(); // recursive: does not block its owner

    auto otherThreadCanEnter = [&] {
        bool entered = false;
        // The question has to come from another thread, since the owner may re-enter. A successful
        // try is undone on the thread that made it, so the probe leaves the section as it found
        // it.
        std::thread other([&] {
            entered = section.TryEnter();
            if (entered)
            {
                section.Leave();
            }
        });
        // The join makes the plain bool safe to read here.
        other.join();
        return entered;
    };
    EXPECT_FALSE(otherThreadCanEnter());
    section.Leave();
    EXPECT_FALSE(otherThreadCanEnter()); // one level still held
    section.Leave();
    EXPECT_TRUE(otherThreadCanEnter());
}

TEST(CriticalSection, SerialisesUpdatesOfUnguardedData)
{
    CriticalSection section;
    long long total = 0; // plain data: only the section keeps the updates whole
    constexpr int kThreads = 4;
    constexpr int kPerThread = 20000;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
    {
        threads.emplace_back([&] {
            for (int i = 0; i < kPerThread; ++i)
            {
                section.Enter();
                section.Enter();
                // The update happens two levels deep, so nested entry is also exercised under
                // contention.
                total = total + 1;
                section.Leave();
                section.Leave();
            }
        });
    }
    for (std::thread& thread : threads)
    {
        thread.join();
    }
    EXPECT_EQ(total, kThreads * kPerThread);
}
