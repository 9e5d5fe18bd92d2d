// The engine's thread abstraction: a body to override, a start with a name and a priority, a join, and the
// two flags through which a thread and its owner talk (is the body running, has a stop been asked for).
#pragma once

#include "engine/types/basictypes.h"

#include <atomic>

namespace Vellum
{
// Thread priorities, five steps from idle to time critical with 0 as normal. Any other value leaves the
// thread at the priority it was created with.
enum ThreadPriority : s32
{
    ThreadPriorityIdle = -2,
    ThreadPriorityBelowNormal = -1,
    ThreadPriorityNormal = 0,
    ThreadPriorityHighest = 1,
    ThreadPriorityTimeCritical = 2,
};

class GenericThread
{
public:
    GenericThread() = default;
    virtual ~GenericThread() = default;

    GenericThread(const GenericThread&) = delete;
    GenericThread& operator=(const GenericThread&) = delete;

    // Creates the thread and runs Run on it. name (copied; the caller may free it once Start returns) is
    // shown by debuggers and tools. Only once per object.
    virtual void Start(const char* name, s32 priority) = 0;
    // Waits without time-out until the thread has ended. 0 when it has; otherwise the failure code.
    virtual s32 Join() = 0;

    // Asks the body to finish; it decides when (bodies poll IsStopRequested). Never reset.
    void RequestStop() { m_stopRequested.store(1, std::memory_order_relaxed); }
    bool IsStopRequested() const { return m_stopRequested.load(std::memory_order_relaxed) != 0; }
    // True only while Run executes on the thread.
    bool IsRunning() const { return m_running.load(std::memory_order_relaxed) != 0; }

protected:
    // The thread's body.
    virtual void Run() = 0;

    // Written only by the thread itself, around Run.
    void SetRunning(bool running) { m_running.store(running ? 1 : 0, std::memory_order_relaxed); }

private:
    // Each flag has one writer; the other side only needs to see the change eventually.
    std::atomic<u8> m_running{0};
    std::atomic<u8> m_stopRequested{0};
};
} // namespace Vellum
