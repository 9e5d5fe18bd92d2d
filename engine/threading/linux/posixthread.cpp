// POSIX threads for the engine: creation, naming, priorities as nice values, and the join.
#include "engine/threading/linux/posixthread.h"

#include "engine/debug/debugreport.h"

#include <algorithm>
#include <cerrno>
#include <string>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace Vellum
{
// Created by Start, handed to the new thread and deleted there; carries the name across.
struct PosixThread::StartRecord
{
    PosixThread* thread;
    std::string name;
    s32 priority;
};

namespace
{
// Names the calling thread for debuggers and tools (ps, top, gdb).
void NameCurrentThread(const std::string& name)
{
    const std::string cut = name.substr(0, PosixThread::kMaxNameLength);
    pthread_setname_np(pthread_self(), cut.c_str());
}

// Moves the calling thread's nice value by niceDelta. Linux keeps a nice value per thread. Raising the
// priority needs a privilege the process may lack; then the thread stays where it is.
void ApplyNiceDelta(int niceDelta)
{
    const id_t threadId = id_t(syscall(SYS_gettid));
    errno = 0;
    const int current = getpriority(PRIO_PROCESS, threadId);
    if (current == -1 && errno != 0)
    {
        return;
    }
    const int wanted = std::clamp(current + niceDelta, -20, 19);
    if (wanted != current)
    {
        setpriority(PRIO_PROCESS, threadId, wanted);
    }
}
} // namespace

bool PosixThread::NiceDeltaForPriority(s32 priority, int& niceDelta)
{
    switch (priority)
    {
    case ThreadPriorityIdle:
        niceDelta = 19; // clamped to the weakest nice value
        return true;
    case ThreadPriorityBelowNormal:
        niceDelta = 4;
        return true;
    case ThreadPriorityNormal:
        niceDelta = 0;
        return true;
    case ThreadPriorityHighest:
        niceDelta = -8;
        return true;
    case ThreadPriorityTimeCritical:
        niceDelta = -20; // clamped to the strongest nice value
        return true;
    default:
        return false;
    }
}

PosixThread::~PosixThread()
{
    if (m_started && !m_joined)
    {
        DEBUG_WARNING("PosixThread::~PosixThread> A running thread is being deleted; its owner should stop and "
                      "join it first. Stopping and waiting for it now.");
        RequestStop();
        Join();
    }
}

void PosixThread::Start(const char* name, s32 priority)
{
    if (m_started)
    {
        DEBUG_PANIC("Threads should only be started once!");
        return;
    }
    StartRecord* record = new StartRecord{this, name != nullptr ? name : "", priority};
    const int result = pthread_create(&m_handle, nullptr, &PosixThread::EntryRoutine, record);
    if (result != 0)
    {
        DEBUG_WARNING("PosixThread::Start> Could not create the thread '%s' (error %d)", record->name.c_str(),
                      result);
        delete record;
        return;
    }
    m_started = true;
}

s32 PosixThread::Join()
{
    if (!m_started)
    {
        return ESRCH;
    }
    if (m_joined)
    {
        return 0;
    }
    const int result = pthread_join(m_handle, nullptr);
    if (result == 0)
    {
        m_joined = true;
    }
    return result;
}

void* PosixThread::EntryRoutine(void* argument)
{
    StartRecord* record = static_cast<StartRecord*>(argument);
    NameCurrentThread(record->name);
    int niceDelta = 0;
    if (NiceDeltaForPriority(record->priority, niceDelta) && niceDelta != 0)
    {
        ApplyNiceDelta(niceDelta);
    }
    PosixThread* thread = record->thread;
    delete record;

    thread->SetRunning(true);
    thread->Run();
    thread->SetRunning(false);
    return nullptr;
}
} // namespace Vellum
