// The engine's threads on POSIX threads: a thread class derives from PosixThread, supplies Run, and is
// started once with a name and a priority.
#pragma once

#include "engine/threading/genericthread.h"

#include <pthread.h>

namespace Vellum
{
class PosixThread : public GenericThread
{
public:
    // Longest thread name the system keeps, in bytes; longer names are cut.
    static constexpr size_t kMaxNameLength = 15;

    PosixThread() = default;
    // The owner should request a stop and Join before deleting a started thread. When it has not, this
    // warns, requests the stop and waits for the thread to end, so the thread never outlives its object.
    // Run must not depend on members of a derived class by then: they are already destroyed.
    ~PosixThread() override;

    // Creates the thread with the default stack size and starts it at once. On the new thread: names it
    // (cut to kMaxNameLength bytes), applies the priority (best effort: a raise the process may not make is
    // skipped silently), then runs Run. A second Start is refused with a panic report; when the system
    // cannot create the thread, a warning is reported and the object stays unstarted.
    void Start(const char* name, s32 priority) override;
    // 0 once the thread has ended (also for later calls); ESRCH when it was never started; otherwise the
    // error of the wait (EDEADLK when a thread joins itself).
    s32 Join() override;

    bool IsStarted() const { return m_started; }

    // The change to the creating thread's nice value that a priority maps to. False for values outside the
    // five steps (the thread keeps the priority it inherits).
    static bool NiceDeltaForPriority(s32 priority, int& niceDelta);

private:
    struct StartRecord;
    static void* EntryRoutine(void* argument);

    pthread_t m_handle{};
    bool m_started = false; // owner-side state; the thread itself never reads these
    bool m_joined = false;
};
} // namespace Vellum
