// Events: call order, changes made by listeners during a dispatch, nested dispatches, and an event destroyed
// or replaced from inside its own listeners.
#include "engine/types/delegates/event.h"
#include "tests/support/reportcapture.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

using namespace Vellum;
using VellumTest::ReportCapture;

namespace
{
// Writes its name to a shared log when called, then runs its action (which may change the event).
struct Listener
{
    // The log is kept by reference, so listeners built on the same string record one common call
    // order, and that string must outlive them.
    Listener(const char* listenerName, std::string& sharedLog) : name(listenerName), log(sharedLog) {}

    void OnEvent()
    {
        // The separator is added only before a second or later name, so A then B gives "A B" with
        // no stray space to upset the exact comparisons.
        log += log.empty() ? name : " " + name;
        if (action)
        {
            // Runs after the name is logged, so a listener that clears, replaces or destroys the
            // event still shows up in the log.
            action();
        }
    }

    std::string name;
    std::string& log;
    std::function<void()> action;
};

class EventScenario : public testing::Test
{
protected:
    void Add(Listener& listener) { event.Add(&listener, &Listener::OnEvent); }
    void Remove(Listener& listener) { event.Remove(&listener, &Listener::OnEvent); }

    // Runs one dispatch and returns the names called, in order.
    std::string Dispatch()
    {
        // Only calls made through this helper reset the log. Nested dispatches call event.Invoke()
        // directly, so their names are appended to those of the outer dispatch.
        log.clear();
        event.Invoke();
        return log;
    }

    // Both counts must be back at 0 once nothing is running: a leftover delay count means an
    // unclosed block, and a leftover pending count means a change that was queued but not applied.
    void ExpectIdle() const
    {
        EXPECT_EQ(event.GetChangeDelayCount(), 0);
        EXPECT_EQ(event.GetPendingChangeCount(), 0);
    }

    Event0 event;
    // Declared before the listeners, so it is constructed before they bind to it and destroyed
    // after them.
    std::string log;
    Listener a{"A", log};
    Listener b{"B", log};
    Listener c{"C", log};
    Listener d{"D", log};
    Listener e{"E", log};
};
} // namespace

TEST_F(EventScenario, AnEventWithoutListenersStaysIdle)
{
    EXPECT_EQ(Dispatch(), "");
    ExpectIdle();
}

TEST_F(EventScenario, ListenersAreCalledInTheOrderTheyWereAdded)
{
    Add(a);
    Add(b);
    Add(c);
    EXPECT_EQ(Dispatch(), "A B C");
    Remove(a);
    // Adding again appends a new entry and does not restore the old position, so "A B C" becomes
    // "B C A".
    Add(a);
    EXPECT_EQ(Dispatch(), "B C A");
    ExpectIdle();
}

TEST_F(EventScenario, AListenerAddedDuringADispatchWaitsForTheNextOne)
{
    Add(a);
    Add(b);
    a.action = [&]
    {
        Add(d);
        // Without this the second dispatch would queue another D.
        a.action = nullptr;
    };
    EXPECT_EQ(Dispatch(), "A B");
    ExpectIdle();
    EXPECT_EQ(Dispatch(), "A B D");
}

TEST_F(EventScenario, AListenerRemovedFurtherDownIsNotCalledAndLeavesTheList)
{
    Add(a);
    Add(b);
    Add(c);
    a.action = [&] { Remove(c); };
    EXPECT_EQ(Dispatch(), "A B");
    // The removal has been applied by the time the dispatch returns, so the list itself is down
    // from 3 to 2 and C is not merely skipped.
    EXPECT_EQ(event.GetEntryCount(), 2u);
    ExpectIdle();
}

TEST_F(EventScenario, AListenerMayRemoveItself)
{
    Add(a);
    Add(b);
    Add(c);
    size_t entriesDuringDispatch = 0;
    b.action = [&] { Remove(b); };
    // C runs after B has removed itself, so it sees whether B's entry is still in place: 3 entries
    // while the dispatch runs, 2 once it is over.
    c.action = [&] { entriesDuringDispatch = event.GetEntryCount(); };
    EXPECT_EQ(Dispatch(), "A B C");
    EXPECT_EQ(entriesDuringDispatch, 3u);
    EXPECT_EQ(event.GetEntryCount(), 2u);
    EXPECT_EQ(Dispatch(), "A C");
}

TEST_F(EventScenario, AListenerRemovedAfterItsTurnIsNotCalledAgain)
{
    Add(a);
    Add(b);
    Add(c);
    // A sits before the running entry. Dropping it must not shift the walk, and the second
    // dispatch repeats the call for a listener that is already gone.
    c.action = [&] { Remove(a); };
    EXPECT_EQ(Dispatch(), "A B C");
    EXPECT_EQ(Dispatch(), "B C");
}

TEST_F(EventScenario, ClearInsideAListenerStopsTheDispatchAndEmptiesTheList)
{
    Add(a);
    Add(b);
    Add(c);
    b.action = [&] { event.Clear(); };
    EXPECT_EQ(Dispatch(), "A B");
    EXPECT_EQ(event.GetEntryCount(), 0u);
    ExpectIdle();
}

TEST_F(EventScenario, AListenerAddedAfterClearIsTheOnlyOneLeft)
{
    Add(a);
    Add(b);
    a.action = [&]
    {
        event.Clear();
        // Queued after the clear, so it survives it. D still waits for the next dispatch, like any
        // other listener added during one.
        Add(d);
    };
    EXPECT_EQ(Dispatch(), "A");
    EXPECT_EQ(event.GetEntryCount(), 1u);
    EXPECT_EQ(Dispatch(), "D");
}

TEST_F(EventScenario, AListenerRemovedAndAddedAgainInOneDispatchIsCalledOnceLater)
{
    Add(a);
    Add(b);
    Add(c);
    a.action = [&]
    {
        Remove(c);
        // The removal must hit the old entry and not the new one. The new entry waits its turn, so
        // C is missing from this dispatch and the list ends with 3 entries, neither 2 nor 4.
        Add(c);
        a.action = nullptr;
    };
    EXPECT_EQ(Dispatch(), "A B");
    EXPECT_EQ(event.GetEntryCount(), 3u);
    EXPECT_EQ(Dispatch(), "A B C");
    ExpectIdle();
}

TEST_F(EventScenario, NestedDispatchCallsWhatWasAddedBeforeItButNotWhatItAdds)
{
    Add(a);
    Add(b);
    Add(c);
    a.action = [&]
    {
        a.action = nullptr;
        Add(d); // by the outer dispatch, before the nesting
        event.Invoke();
    };
    b.action = [&]
    {
        // Each running dispatch holds one delay block, so the count is 2 only inside the nested
        // one. When the outer dispatch reaches B the count is 1 and E is not added a second time.
        if (event.GetChangeDelayCount() == 2)
        {
            Add(e); // inside the nested dispatch
        }
    };
    // Outer: A, then nested: A B C D, then the rest of the outer: B C (D and E skipped).
    EXPECT_EQ(Dispatch(), "A A B C D B C");
    ExpectIdle();
    b.action = nullptr;
    // The queued additions were applied in the order they were made, D before E.
    EXPECT_EQ(Dispatch(), "A B C D E");
}

// Adding many listeners from a nested dispatch outgrows the entries' block while the holders of both running
// listeners live in it; both dispatches go on in order (under AddressSanitizer a freed block would show).
TEST_F(EventScenario, ListenersAddedBeyondTheBlockUnderNestedDispatchesKeepTheRunningOnesIntact)
{
    Add(a);
    Add(b);
    a.action = [&]
    {
        a.action = nullptr;
        event.Invoke();
    };
    b.action = [&]
    {
        if (event.GetChangeDelayCount() == 2)
        {
            for (int i = 0; i < 40; ++i)
            {
                Add(e);
            }
        }
    };
    // The outer A, then the nested A and B, then the outer B. None of the 40 new entries is called
    // by either dispatch.
    EXPECT_EQ(Dispatch(), "A A B B");
    ExpectIdle();
    // Two first listeners plus 40 entries for E, since duplicates are kept as separate entries.
    EXPECT_EQ(event.GetEntryCount(), 42u);
    b.action = nullptr;
    std::string expected = "A B";
    for (int i = 0; i < 40; ++i)
    {
        expected += " E";
    }
    EXPECT_EQ(Dispatch(), expected);
    // A single removal takes out all 40 entries of E.
    Remove(e);
    EXPECT_EQ(Dispatch(), "A B");
}

TEST_F(EventScenario, AHolderAddedTwiceIsCalledTwiceAndRemovedTogether)
{
    Add(a);
    Add(a);
    Add(b);
    EXPECT_EQ(Dispatch(), "A A B");
    Remove(a);
    EXPECT_EQ(Dispatch(), "B");

    Remove(c); // never added
    EXPECT_EQ(event.GetEntryCount(), 1u);
    s32 pendingBefore = -1;
    s32 pendingAfter = -1;
    b.action = [&]
    {
        pendingBefore = event.GetPendingChangeCount();
        // Removing a listener that is not in the list queues nothing, even during a dispatch, so
        // the pending count is the same before and after.
        Remove(c);
        pendingAfter = event.GetPendingChangeCount();
    };
    EXPECT_EQ(Dispatch(), "B");
    EXPECT_EQ(pendingAfter, pendingBefore);
}

TEST_F(EventScenario, RemoveFindsAListenerThroughAnyHolderOfTheSameBinding)
{
    event.Add(Delegate0<void>(MakeCallee(&a, &Listener::OnEvent)));
    event.Add(Delegate0<void>(&b, &Listener::OnEvent));
    // This holder is a new object, built in another way than the one that was added. The match is
    // made on the bound object and method, not on the holder's identity.
    event.Remove(Delegate0<void>(&a, &Listener::OnEvent));
    EXPECT_EQ(Dispatch(), "B");
}

TEST_F(EventScenario, AssigningAFreshEventDropsEveryListener)
{
    Add(a);
    Add(b);
    event = Event0();
    EXPECT_EQ(event.GetEntryCount(), 0u);
    ExpectIdle();
    EXPECT_EQ(Dispatch(), "");
}

TEST_F(EventScenario, AssigningFromInsideAListenerIsReportedAndTakesEffectAfterTheDispatch)
{
    Event0 replacement;
    replacement.Add(&d, &Listener::OnEvent);
    Add(a);
    Add(b);
    Add(c);
    ReportCapture capture;
    // The dispatch is still open here, so the assignment is reported. It still goes through: B and
    // C are not called, and afterwards D is the one entry left.
    a.action = [&] { event = replacement; };
    EXPECT_EQ(Dispatch(), "A");
    EXPECT_EQ(capture.Assertions(), 1u);
    EXPECT_TRUE(capture.HasCondition("m_changeDelayCount == 0"));
    ExpectIdle();
    EXPECT_EQ(event.GetEntryCount(), 1u);
    EXPECT_EQ(Dispatch(), "D");
}

TEST_F(EventScenario, ACopyOfADispatchingEventStartsIdleWithItsCurrentListeners)
{
    Add(a);
    Add(b);
    Add(c);
    Event0 copy;
    a.action = [&]
    {
        a.action = nullptr;
        Remove(c);
        Add(d);
        // Taken while the removal of C and the addition of D may still be pending in the source.
        // The copy must hold the outcome, A B D, without inheriting the open block or the queue.
        copy = event;
    };
    EXPECT_EQ(Dispatch(), "A B");
    EXPECT_EQ(copy.GetChangeDelayCount(), 0);
    EXPECT_EQ(copy.GetPendingChangeCount(), 0);
    // The copy is invoked directly and not through Dispatch(), so the log has to be emptied by
    // hand.
    log.clear();
    copy.Invoke();
    EXPECT_EQ(log, "A B D");
}

TEST_F(EventScenario, DestroyingTheEventInsideAListenerIsReportedAndStopsTheDispatch)
{
    // Held by pointer so that a listener can destroy it in mid-dispatch, which the fixture's own
    // event does not allow.
    auto doomed = std::make_unique<Event0>();
    doomed->Add(&a, &Listener::OnEvent);
    doomed->Add(&b, &Listener::OnEvent);
    doomed->Add(&c, &Listener::OnEvent);
    ReportCapture capture;
    b.action = [&] { doomed.reset(); };
    doomed->Invoke();
    EXPECT_EQ(log, "A B");
    EXPECT_EQ(capture.Assertions(), 1u);
    EXPECT_TRUE(capture.HasCondition("m_changeDelayCount == 0"));
    EXPECT_TRUE(capture.HasMessage("You can not destroy an Event class from within a callback triggered by "
                                   "the instance being destroyed"));
}

TEST_F(EventScenario, DestroyingTheEventInsideANestedDispatchStopsEveryDispatch)
{
    auto doomed = std::make_unique<Event0>();
    doomed->Add(&a, &Listener::OnEvent);
    doomed->Add(&b, &Listener::OnEvent);
    doomed->Add(&c, &Listener::OnEvent);
    int depth = 0;
    a.action = [&]
    {
        // Only the first call of A nests. The second, made by the nested dispatch, returns at
        // once, which keeps the recursion to two levels.
        if (++depth == 1)
        {
            doomed->Invoke();
        }
    };
    b.action = [&]
    {
        // Leaves a change queued for A, whose outer call is still on the stack, when the event is
        // destroyed on the next line.
        doomed->Remove(&a, &Listener::OnEvent);
        doomed.reset();
    };
    ReportCapture capture;
    doomed->Invoke();
    // The outer A, then the nested A and B. Neither the nested C nor the outer B and C may run
    // once the event is gone.
    EXPECT_EQ(log, "A A B");
    EXPECT_EQ(capture.Assertions(), 1u);
}

TEST_F(EventScenario, AListenerAddedInsideACallersBlockIsCalledByTheDispatchWithinIt)
{
    Add(a);
    event.DelayChangesBegin();
    Add(d);
    EXPECT_EQ(event.GetPendingChangeCount(), 1);
    // D was added before this dispatch began, so it is called although its addition is still
    // pending in the outer block.
    EXPECT_EQ(Dispatch(), "A D");
    event.DelayChangesEnd();
    ExpectIdle();
    // Closing the block must not add D a second time.
    EXPECT_EQ(Dispatch(), "A D");
}

TEST_F(EventScenario, UnmatchedBlocksAreReported)
{
    ReportCapture capture;
    // Takes the count from 0 to -1, which breaks the first condition.
    event.DelayChangesEnd();
    EXPECT_TRUE(capture.HasCondition("m_changeDelayCount >= 0"));
    EXPECT_TRUE(capture.HasMessage(
        "DelayChangesEnd() not matched up with equal number of 'DelayChangesBegin()' calls"));
    // Brings the count from -1 to 0. That is reported as well, since a block that has just been
    // opened must leave the count above 0.
    event.DelayChangesBegin();
    EXPECT_TRUE(capture.HasCondition("m_changeDelayCount > 0"));
    EXPECT_TRUE(capture.HasMessage(
        "DelayChangesBegin() not matched up with equal number of 'DelayChangesEnd()' calls"));
    EXPECT_EQ(capture.Assertions(), 2u);
    ExpectIdle();

    auto open = std::make_unique<Event0>();
    open->DelayChangesBegin();
    // The count is 1 here, so destroying the event is reported even though no dispatch is running.
    open.reset();
    EXPECT_EQ(capture.Assertions(), 3u);
    EXPECT_TRUE(capture.HasCondition("m_changeDelayCount == 0"));
}

TEST_F(EventScenario, AnUnmatchedEndInsideAListenerNeverFreesAnEntryInUse)
{
    Add(a);
    Add(b);
    Add(c);
    a.action = [&]
    {
        a.action = nullptr;
        Remove(a);
        event.DelayChangesEnd(); // leaves no block open while the dispatch still walks
        // The count is already back at 0 while the walk goes on. B must still be skipped and C
        // still reached, which is what "A C" shows.
        Remove(b);
    };
    ReportCapture capture;
    EXPECT_EQ(Dispatch(), "A C");
    EXPECT_TRUE(capture.HasCondition("m_changeDelayCount >= 0"));
    // This call is reported too, because the count ends at 0 and not above it, so the capture must
    // still be in scope.
    event.DelayChangesBegin(); // bring the count back to 0
    EXPECT_EQ(event.GetChangeDelayCount(), 0);
    EXPECT_EQ(Dispatch(), "C");
}

namespace
{
// Plain functions have no object to write to, so they record here. The tests clear it first
// because it outlives each of them.
std::string g_seen;

void AppendToCopy(std::string text)
{
    // Changes its own copy. If the two calls shared one string, the second would record "slice!!".
    text += "!";
    g_seen += text + ";";
}
void SetHandled(int, bool& handled)
{
    handled = true;
}
void RecordHandled(int value, bool& handled)
{
    g_seen += std::to_string(value) + (handled ? "handled;" : "open;");
}
void RecordSeven(int a, const char* b, unsigned c, long d, char e, bool f, const void* g)
{
    // One piece per argument without separators, so a swapped or damaged argument changes the
    // resulting string.
    g_seen = std::to_string(a) + b + std::to_string(c) + std::to_string(d) + e + (f ? "t" : "f") +
             (g != nullptr ? "p" : "0");
}
} // namespace

TEST(Event, ValueArgumentsReachEachListenerAsACopy)
{
    g_seen.clear();
    Event1<std::string> event;
    event.Add(&AppendToCopy);
    event.Add(&AppendToCopy);
    const std::string text = "slice";
    event(text);
    EXPECT_EQ(g_seen, "slice!;slice!;");
}

TEST(Event, AHandledFlagDoesNotStopTheDispatch)
{
    g_seen.clear();
    Event2<int, bool&> event;
    event.Add(&RecordHandled);
    event.Add(&SetHandled);
    // The same function stands on both sides of SetHandled: the first call sees false and the
    // second true, which shows that all three share the caller's bool and that setting it does not
    // end the dispatch.
    event.Add(&RecordHandled);
    bool handled = false;
    event.Invoke(4, handled);
    EXPECT_TRUE(handled);
    EXPECT_EQ(g_seen, "4open;4handled;");
}

TEST(Event, SevenArgumentsArriveInOrderAndEmptyListenersDoNothing)
{
    g_seen.clear();
    Event7<int, const char*, unsigned, long, char, bool, const void*> event;
    // An empty holder ahead of the real listener must neither fail nor keep the next one from
    // being called.
    event.Add(Delegate7<void, int, const char*, unsigned, long, char, bool, const void*>());
    event.Add(&RecordSeven);
    event.Invoke(1, "b", 3u, 4L, 'e', true, &g_seen);
    EXPECT_EQ(g_seen, "1b34etp");
}
