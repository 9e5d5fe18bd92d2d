// Waiting in a test for something to happen: the condition is polled until it holds, with a time-out so that
// a fault fails the test instead of hanging it. A loaded machine only makes the wait longer; a fixed sleep
// would make the test fail there.
#pragma once

#include <chrono>
#include <thread>

namespace VellumTest
{
// Long enough for a machine running twice as many jobs as it has cores, short of CTest's own time-out.
constexpr std::chrono::milliseconds kConditionTimeout{20000};

// Calls condition until it returns true (then true) or timeout has passed (then false, after one last
// call), sleeping poll between calls. The condition may do work of its own, such as pumping frames.
template <typename Condition>
bool WaitUntil(Condition&& condition, std::chrono::milliseconds timeout = kConditionTimeout,
               std::chrono::milliseconds poll = std::chrono::milliseconds(10))
{
    const auto end = std::chrono::steady_clock::now() + timeout;
    while (!condition())
    {
        if (std::chrono::steady_clock::now() >= end)
        {
            return condition();
        }
        std::this_thread::sleep_for(poll);
    }
    return true;
}
} // namespace VellumTest
