// Threads: one start per object, the running and stop flags, names, priorities, joins and teardown.
#include "engine/threading/linux/posixthread.h"
#include "tests/support/reportcapture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <functional>
#include <pthread.h>
#include <string>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <thread>
#include <unistd.h>

using Vellum::PosixThread;
using Vellum::s32;
using VellumTest::ReportCapture;

namespace
{
// A thread whose body is a function; a well-behaved owner that stops and joins in its destructor.
class FunctionThread : public PosixThread
{
public:
    explicit FunctionThread(std::function<void(FunctionThread&)> body) : m_body(std::move(body)) {}
    // Stopping and joining must happen here and not be left to the base: once this destructor
    // ends, m_body is gone while Run could still be using it. The stop request comes first,
    // because a body that polls the flag would otherwise keep Join waiting. Both calls may follow
    // a test's own Join, and on a thread that was never started Join just returns ESRCH.
    ~FunctionThread() override
    {
        RequestStop();
        Join();
    }

protected:
    // The body receives the thread itself, so a lambda can poll its flags without capturing a
    // variable that is still being initialised.
    void Run() override { m_body(*this); }

private:
    std::function<void(FunctionThread&)> m_body;
};

// Spins until the condition holds; false after a generous time-out so a broken thread fails the test
// instead of hanging it.
bool WaitFor(const std::function<bool()>& condition)
{
    // A steady clock keeps the time-out right when the wall clock is adjusted.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!condition())
    {
        if (std::chrono::steady_clock::now() > deadline)
        {
            return false;
        }
        std::this_thread::yield();
    }
    return true;
}

int CurrentThreadNice()
{
    // Linux keeps a nice value per thread, so the kernel's thread id is passed. The process id
    // would name the main thread instead.
    return getpriority(PRIO_PROCESS, id_t(syscall(SYS_gettid)));
}
} // namespace

TEST(PosixThread, RunsTheBodyOnItsOwnThreadAndJoinReturnsZero)
{
    std::atomic<int> runs{0};
    std::thread::id bodyThread;
    FunctionThread thread([&](FunctionThread&) {
        // A plain variable is enough, because the test reads it only after Join.
        bodyThread = std::this_thread::get_id();
        runs.fetch_add(1);
    });
    EXPECT_FALSE(thread.IsStarted());
    thread.Start("Worker", Vellum::ThreadPriorityNormal);
    EXPECT_TRUE(thread.IsStarted());
    EXPECT_EQ(thread.Join(), 0);
    EXPECT_EQ(runs, 1);
    // Differing ids show that Start did not simply call the body on the caller's thread.
    EXPECT_NE(bodyThread, std::this_thread::get_id());
    EXPECT_EQ(thread.Join(), 0); // a finished thread stays joinable
}

TEST(PosixThread, JoiningAThreadThatWasNeverStartedFails)
{
    FunctionThread thread([](FunctionThread&) {});
    // Join hands back an error number as its result, here ESRCH because there is no thread to wait
    // for.
    EXPECT_EQ(thread.Join(), ESRCH);
}

TEST(PosixThread, RunningFlagIsSetOnlyWhileTheBodyExecutes)
{
    std::atomic<bool> sawRunningInside{false};
    std::atomic<bool> release{false};
    FunctionThread thread([&](FunctionThread& self) {
        sawRunningInside = self.IsRunning();
        // The body holds on until the test has seen the flag from outside. Without this it could
        // finish between two polls, and WaitFor would run into its time-out.
        while (!release.load())
        {
            std::this_thread::yield();
        }
    });
    EXPECT_FALSE(thread.IsRunning());
    thread.Start("Flags", Vellum::ThreadPriorityNormal);
    // Start may return before the new thread has reached its body, so the flag is waited for, not
    // checked once.
    ASSERT_TRUE(WaitFor([&] { return thread.IsRunning(); }));
    release = true;
    EXPECT_EQ(thread.Join(), 0);
    // The flag must already be set when the body begins, not some time after.
    EXPECT_TRUE(sawRunningInside);
    EXPECT_FALSE(thread.IsRunning());
}

TEST(PosixThread, RequestStopEndsAPollingBody)
{
    std::atomic<int> polls{0};
    FunctionThread thread([&](FunctionThread& self) {
        while (!self.IsStopRequested())
        {
            polls.fetch_add(1);
            std::this_thread::yield();
        }
    });
    EXPECT_FALSE(thread.IsStopRequested());
    thread.Start("Poller", Vellum::ThreadPriorityNormal);
    // More than two polls prove that the body is looping, so its end can be put down to the stop
    // request.
    ASSERT_TRUE(WaitFor([&] { return polls.load() > 2; }));
    EXPECT_TRUE(thread.IsRunning());
    thread.RequestStop();
    EXPECT_TRUE(thread.IsStopRequested());
    EXPECT_EQ(thread.Join(), 0);
    EXPECT_FALSE(thread.IsRunning());
}

TEST(PosixThread, SecondStartIsRefusedAndTheRunningThreadIsUntouched)
{
    std::atomic<int> runs{0};
    FunctionThread thread([&](FunctionThread& self) {
        runs.fetch_add(1);
        while (!self.IsStopRequested())
        {
            std::this_thread::yield();
        }
    });
    thread.Start("Once", Vellum::ThreadPriorityNormal);
    {
        // The capture covers only the second Start, so the count of one panic belongs to that
        // call.
        ReportCapture capture;
        thread.Start("Twice", Vellum::ThreadPriorityNormal);
        EXPECT_EQ(capture.Panics(), 1u);
        EXPECT_TRUE(capture.HasMessage("Threads should only be started once!"));
    }
    // The first thread must still be alive after the refusal. Had the second call stopped it, the
    // running flag would not stay set.
    ASSERT_TRUE(WaitFor([&] { return thread.IsRunning(); }));
    thread.RequestStop();
    EXPECT_EQ(thread.Join(), 0);
    EXPECT_EQ(runs, 1);
}

// Linux keeps 16 bytes for a thread name with its terminator, which leaves 15 characters: the 16
// of EditorLinkBridge lose the final e. The system call rejects a longer name outright instead of
// shortening it, so the cut has to come first.
TEST(PosixThread, NameIsCutToWhatTheSystemKeeps)
{
    struct Case
    {
        const char* given;
        const char* shown;
    };
    const Case cases[] = {
        {"Bridge", "Bridge"},
        {"EditorLinkBridg", "EditorLinkBridg"},   // exactly the limit
        {"EditorLinkBridge", "EditorLinkBridg"},  // one over
        {"", ""},
    };
    for (const Case& c : cases)
    {
        std::string shown;
        FunctionThread thread([&](FunctionThread&) {
            char buffer[64] = {};
            // Reading the name from inside the body also checks that it is in place before the
            // body runs.
            pthread_getname_np(pthread_self(), buffer, sizeof(buffer));
            shown = buffer;
        });
        // A writable copy is needed because it is overwritten right after Start. A thread that
        // kept the caller's pointer could then show a row of x characters.
        std::string given = c.given;
        thread.Start(given.c_str(), Vellum::ThreadPriorityNormal);
        given.assign(given.size(), 'x'); // the thread holds its own copy
        EXPECT_EQ(thread.Join(), 0);
        EXPECT_EQ(shown, c.shown) << "for '" << c.given << "'";
    }
}

TEST(PosixThread, FivePriorityStepsMapOntoNiceValuesAndOthersKeepTheInheritedOne)
{
    struct Case
    {
        s32 priority;
        bool mapped;
        int delta;
    };
    // The steps -2 to 2 are mapped, and the values just beyond either end, 3 and -3, are refused.
    const Case cases[] = {
        {-2, true, 19}, {-1, true, 4}, {0, true, 0}, {1, true, -8}, {2, true, -20}, {3, false, 0}, {-3, false, 0},
    };
    for (const Case& c : cases)
    {
        int delta = 12345;
        EXPECT_EQ(PosixThread::NiceDeltaForPriority(c.priority, delta), c.mapped) << c.priority;
        // For a refused priority only the false result counts; the delta is not looked at.
        if (c.mapped)
        {
            EXPECT_EQ(delta, c.delta) << c.priority;
        }
    }
    // Highest is a distinct, stronger step than normal, and time critical is stronger still.
    int highest = 0;
    int timeCritical = 0;
    PosixThread::NiceDeltaForPriority(Vellum::ThreadPriorityHighest, highest);
    PosixThread::NiceDeltaForPriority(Vellum::ThreadPriorityTimeCritical, timeCritical);
    // A smaller nice value is the stronger one, so the stronger step must compare less.
    EXPECT_LT(timeCritical, highest);
    EXPECT_LT(highest, 0);
}

TEST(PosixThread, LoweringPriorityTakesEffectOnTheNewThreadOnly)
{
    const int ownNice = CurrentThreadNice();
    struct Case
    {
        s32 priority;
        int expected;
    };
    // A new thread inherits its creator's nice value, so the expectations start from the test's
    // own. Below normal adds 4 and stops at the ceiling: 0 becomes 4, while 18 becomes 19, not 22.
    const Case cases[] = {
        {Vellum::ThreadPriorityBelowNormal, std::min(ownNice + 4, 19)},
        {Vellum::ThreadPriorityIdle, 19},
        {Vellum::ThreadPriorityNormal, ownNice},
        {3, ownNice},
        {-3, ownNice},
    };
    for (const Case& c : cases)
    {
        // -100 lies outside the nice range of -20 to 19, so a body that never ran cannot match an
        // expectation.
        int seen = -100;
        FunctionThread thread([&](FunctionThread&) { seen = CurrentThreadNice(); });
        thread.Start("Nice", c.priority);
        EXPECT_EQ(thread.Join(), 0);
        EXPECT_EQ(seen, c.expected) << "priority " << c.priority;
    }
    // Start must change the new thread and not its caller. A caller lowered by mistake could not
    // climb back without privilege.
    EXPECT_EQ(CurrentThreadNice(), ownNice);
}

TEST(PosixThread, RaisingPriorityIsBestEffort)
{
    const int ownNice = CurrentThreadNice();
    int seen = -100;
    FunctionThread thread([&](FunctionThread&) { seen = CurrentThreadNice(); });
    // Highest subtracts 8 and stops at the floor: from 0 a privileged thread gets -8, and from -15
    // it gets -20, not -23.
    thread.Start("Urgent", Vellum::ThreadPriorityHighest);
    EXPECT_EQ(thread.Join(), 0);
    // With the privilege the thread runs stronger; without it, it keeps what it inherited. Either way the
    // body ran.
    EXPECT_TRUE(seen == std::max(ownNice - 8, -20) || seen == ownNice) << seen;
}

namespace
{
// A thread class whose owner forgets to stop and join it; its body only touches the base's flags and
// state outside the object.
class ForgottenThread : public PosixThread
{
public:
    ForgottenThread(std::atomic<bool>* entered, std::atomic<bool>* finished)
        : m_entered(entered), m_finished(finished)
    {
    }

protected:
    void Run() override
    {
        // The member is copied before the thread reports that it has entered, because the owner
        // may delete the object from then on. By the last store the derived part may already be
        // destroyed, with only the base still waiting.
        std::atomic<bool>* finished = m_finished;
        m_entered->store(true, std::memory_order_release);
        // The stop flag belongs to the base, which stays alive until the body has ended, so
        // polling it during the delete is sound.
        while (!IsStopRequested())
        {
            std::this_thread::yield();
        }
        finished->store(true, std::memory_order_release);
    }

private:
    std::atomic<bool>* m_entered;
    std::atomic<bool>* m_finished;
};
} // namespace

TEST(PosixThread, DeletingAThreadStillRunningWarnsStopsAndWaitsForIt)
{
    std::atomic<bool> entered{false};
    std::atomic<bool> finished{false};
    auto* thread = new ForgottenThread(&entered, &finished);
    thread->Start("Forgotten", Vellum::ThreadPriorityNormal);
    // The delete must not begin before Run has been entered, or the derived part could be gone by
    // the time the virtual call is made.
    ASSERT_TRUE(WaitFor([&] { return entered.load(std::memory_order_acquire); }));

    ReportCapture capture;
    delete thread;
    EXPECT_TRUE(finished.load(std::memory_order_acquire)); // the body ended before the memory was freed
    EXPECT_EQ(capture.Warnings(), 1u);
    EXPECT_TRUE(capture.MessageContains("should stop and join it first"));
}

TEST(PosixThread, DeletingAJoinedThreadIsSilent)
{
    // The capture outlives both threads, because a report would come from their destructors at the
    // end of the inner scopes.
    ReportCapture capture;
    {
        FunctionThread thread([](FunctionThread&) {});
        thread.Start("Quiet", Vellum::ThreadPriorityNormal);
        thread.Join();
    }
    {
        // Its destructor still calls Join, which fails with ESRCH, and that must not produce a
        // report either.
        FunctionThread neverStarted([](FunctionThread&) {});
    }
    EXPECT_TRUE(capture.Reports().empty());
}

TEST(PosixThread, AThreadTheSystemCannotCreateIsReportedAndLeftUnstarted)
{
    // Ask for a stack no machine can map, so creation fails.
    pthread_attr_t saved;
    // The default attributes belong to the whole process, so they are saved here and put back
    // before another thread is started.
    ASSERT_EQ(pthread_getattr_default_np(&saved), 0);
    pthread_attr_t huge;
    pthread_attr_init(&huge);
    // Setting the size succeeds, since the stack is only mapped when a thread is created.
    ASSERT_EQ(pthread_attr_setstacksize(&huge, size_t(1) << 60), 0);
    ASSERT_EQ(pthread_setattr_default_np(&huge), 0);

    std::atomic<int> runs{0};
    FunctionThread thread([&](FunctionThread&) { runs.fetch_add(1); });
    {
        ReportCapture capture;
        thread.Start("Impossible", Vellum::ThreadPriorityNormal);
        EXPECT_EQ(capture.Warnings(), 1u);
        EXPECT_TRUE(capture.MessageContains("Could not create the thread 'Impossible'"));
    }
    ASSERT_EQ(pthread_setattr_default_np(&saved), 0);
    pthread_attr_destroy(&huge);
    pthread_attr_destroy(&saved);

    EXPECT_FALSE(thread.IsStarted());
    EXPECT_EQ(thread.Join(), ESRCH);
    // Nothing was started, so a later Start is still the first one.
    thread.Start("Possible", Vellum::ThreadPriorityNormal);
    EXPECT_EQ(thread.Join(), 0);
    // Only the later Start ran the body; the failed one left no trace.
    EXPECT_EQ(runs, 1);
}
