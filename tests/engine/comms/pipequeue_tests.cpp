// The single-producer single-consumer queue between the editor link's threads.
#include "engine/comms/pipequeue.h"

#include "tests/support/reportcapture.h"

#include <gtest/gtest.h>

#include <memory>
#include <thread>
#include <vector>

using namespace Vellum;

TEST(PipeQueue, KeepsOrderIteratesWithoutTakingAndReusesNodes)
{
    PipeQueue<int> queue;
    EXPECT_FALSE(queue.HasElements());
    for (int i = 1; i <= 3; ++i)
    {
        queue.Push(i);
    }
    std::vector<int> seen;
    queue.Iterate([&seen](int value) { seen.push_back(value); });
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(*queue.Pop(), 1);
    // Pop returns a pointer into the queue's own node, not a copy, so the push that follows must
    // not recycle that node.
    int* second = queue.Pop();
    queue.Push(4); // reuses the first dummy: the element just popped stays valid
    EXPECT_EQ(*second, 2);
    EXPECT_EQ(*queue.Pop(), 3);
    EXPECT_EQ(*queue.Pop(), 4);
    EXPECT_FALSE(queue.HasElements());

    VellumTest::ReportCapture capture;
    // Popping an empty queue is reported and returns null; callers check HasElements first.
    EXPECT_EQ(queue.Pop(), nullptr);
    EXPECT_TRUE(capture.HasMessage("writeP!=readP"));
}

TEST(PipeQueue, DrainReleasesContentsAndRecycledNodesComeBackEmpty)
{
    PipeQueue<std::unique_ptr<int>> queue;
    std::weak_ptr<int> probe;
    {
        auto shared = std::make_shared<int>(7);
        probe = shared;
        PipeQueue<std::shared_ptr<int>> sharedQueue;
        sharedQueue.Push(shared);
        // Leaves the queue holding the last reference, so the probe expires only if Drain itself
        // releases the element while the queue still lives.
        shared.reset();
        EXPECT_FALSE(probe.expired());
        sharedQueue.Drain();
        EXPECT_TRUE(probe.expired());
    }
    queue.Push(std::make_unique<int>(1));
    queue.Push(std::make_unique<int>(2));
    queue.Drain();
    EXPECT_FALSE(queue.HasElements());
    // Reserve hands out the slot that Commit will publish. On a recycled node it must be null, not
    // a pointer left from before the drain.
    EXPECT_EQ(queue.Reserve(), nullptr);
    queue.Commit();
    EXPECT_EQ(queue.Pop()->get(), nullptr);
}

TEST(PipeQueue, TwoThreadsPassAMillionElementsInOrder)
{
    constexpr int kCount = 1000000;
    PipeQueue<int> queue;
    std::thread producer([&queue] {
        for (int i = 0; i < kCount; ++i)
        {
            // The value is written before Commit, because the consumer may take the element as
            // soon as it is published.
            queue.Reserve() = i;
            queue.Commit();
        }
    });
    int expected = 0;
    bool inOrder = true;
    while (expected < kCount)
    {
        if (!queue.HasElements())
        {
            std::this_thread::yield();
            continue;
        }
        // After a first mismatch && skips Pop, but expected still climbs, so the loop ends and the
        // failure is reported after the join.
        inOrder = inOrder && *queue.Pop() == expected;
        ++expected;
    }
    producer.join();
    EXPECT_TRUE(inOrder);
    EXPECT_FALSE(queue.HasElements());
}
