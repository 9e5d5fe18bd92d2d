// The UI manager's message broadcast: who is asked, what ends a broadcast, what PostMessage returns, and
// listeners that change the list while a message is being posted.
#include "engine/userinterface/userinterfacemanager.h"
#include "tests/support/reportcapture.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace Vellum;
using VellumTest::ReportCapture;

namespace
{
// Fills the handler argument of the listener's constructor. It leaves response and handled
// untouched, so only the handler a Probe adds in its constructor body decides the outcome.
void NoMessageHandler(const UIMessage&, UIMessageResponse&, bool&) {}

// A listener that writes its name into the trace and answers as told; `during` runs inside its handler.
struct Probe
{
    Probe(const char* name, std::string& trace, const UIMessageFilter& filter = kUIMessageFilterAll)
        : listener(AsciiString(name), &NoMessageHandler, filter), m_trace(trace)
    {
        // The handler is bound to this address, so a Probe must stay where it was built for as
        // long as it is registered.
        listener.GetHandlers().Add(UIMessageListener::Handler(this, &Probe::OnMessage));
    }

    void OnMessage(const UIMessage&, UIMessageResponse& response, bool& handled)
    {
        // The name is written before `during` runs, so whatever a nested post traces comes after
        // it.
        m_trace += listener.GetName().c_str();
        if (during)
        {
            during();
        }
        // Set after `during`, so the answer depends on the flags as they stand once the callback
        // has finished.
        handled = handles;
        if (stops)
        {
            response = kUIMessageResponseStop;
        }
    }

    UIMessageListener listener;
    bool handles = false;
    bool stops = false;
    std::function<void()> during;

private:
    std::string& m_trace;
};

// Owns the probes of one test and the trace they share. The manager is reached through GetInstance
// and outlives the test, so each test has to start and end with an empty listener list.
class UIManagerMessages : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_EQ(Manager()->GetMessageListenerList().GetSize(), 0); }
    void TearDown() override
    {
        // Takes the listeners out before their probes are destroyed. The result is ignored because
        // a test may already have removed one itself, and then RemoveMessageListener answers
        // false.
        for (const std::unique_ptr<Probe>& probe : m_probes)
        {
            Manager()->RemoveMessageListener(&probe->listener);
        }
        EXPECT_EQ(Manager()->GetMessageListenerList().GetSize(), 0);
    }

    static UserInterfaceManager* Manager() { return UserInterfaceManager::GetInstance(); }

    Probe& Listen(const char* name, const UIMessageFilter& filter = kUIMessageFilterAll)
    {
        // Held by pointer so that a growing vector leaves the probes in place. The returned
        // references and the bound handlers depend on that.
        m_probes.push_back(std::make_unique<Probe>(name, m_trace, filter));
        EXPECT_TRUE(Manager()->AddMessageListener(&m_probes.back()->listener));
        return *m_probes.back();
    }

    // Posts an Update and returns what was asked.
    std::string Post(bool* result = nullptr)
    {
        // Each call returns the trace of its own broadcast only. A post from inside a handler must
        // therefore go straight to the manager, or it would wipe the outer trace.
        m_trace.clear();
        const bool posted = Manager()->PostMessage(UIMessage(UIMessageType::Update, 0, nullptr, nullptr));
        if (result != nullptr)
        {
            *result = posted;
        }
        return m_trace;
    }

    // Reads the manager's list itself, so changes still waiting for the end of a pass do not show
    // here.
    std::string Registered() const
    {
        std::string names;
        const UIMessageListenerList& list = Manager()->GetMessageListenerList();
        for (s32 i = 0; i < list.GetSize(); ++i)
        {
            names += list.Get(i)->GetName().c_str();
        }
        return names;
    }

    std::string m_trace;
    std::vector<std::unique_ptr<Probe>> m_probes;
};
} // namespace

TEST_F(UIManagerMessages, NoListenersPostsTrue)
{
    bool result = false;
    EXPECT_EQ(Post(&result), "");
    EXPECT_TRUE(result);
}

TEST_F(UIManagerMessages, HandledEndsTheBroadcastAndStopAlsoFailsThePost)
{
    struct Case
    {
        const char*
            setup; // per listener A, B, C: '-' nothing, 'h' handles, 's' stops, 'b' both, 'i' input only
        const char* asked;
        bool result;
    };
    // In "b--" A both handles and stops, and the stop decides the result: false. In "i-h" A's
    // input filter passes over the Update, B lets it through and C handles it, giving "BC" and
    // true.
    const Case cases[] = {
        {"---", "ABC", true}, {"h--", "A", true},    {"s--", "A", false}, {"b--", "A", false},
        {"-s-", "AB", false}, {"--s", "ABC", false}, {"-h-", "AB", true}, {"i-h", "BC", true},
    };
    for (const Case& c : cases)
    {
        const char names[3][2] = {"A", "B", "C"};
        for (int i = 0; i < 3; ++i)
        {
            const char mode = c.setup[i];
            Probe& probe = Listen(names[i], mode == 'i' ? kUIMessageFilterInput : kUIMessageFilterAll);
            probe.handles = mode == 'h' || mode == 'b';
            probe.stops = mode == 's' || mode == 'b';
        }
        // Starts as the opposite of the expected value, so the check passes only if the post
        // really delivers its result.
        bool result = !c.result;
        EXPECT_EQ(Post(&result), c.asked) << c.setup;
        EXPECT_EQ(result, c.result) << c.setup;
        // Called by hand between rows, before the probes are freed. The framework's own call at
        // the end then finds no probes left.
        TearDown();
        m_probes.clear();
    }
}

TEST_F(UIManagerMessages, ListenerRemovingItselfMidPostLeavesAfterThePass)
{
    Probe& a = Listen("A");
    Listen("B");
    Listen("C");
    bool removed = false;
    a.during = [&] { removed = Manager()->RemoveMessageListener(&a.listener); };
    ReportCapture capture;
    bool result = false;
    EXPECT_EQ(Post(&result), "ABC"); // B is not skipped by the removal
    EXPECT_TRUE(result);
    EXPECT_TRUE(removed);
    EXPECT_TRUE(
        capture.HasMessage("The message listener array has been modified by listener 'A'. This is not "
                           "allowed during PostMessage handling."));
    EXPECT_EQ(Registered(), "BC");
    a.during = nullptr;
    EXPECT_EQ(Post(), "BC");
}

TEST_F(UIManagerMessages, ListenerRemovedMidPostIsNotAskedAgain)
{
    Probe& a = Listen("A");
    Probe& b = Listen("B");
    Listen("C");
    // A runs first, so B is gone before its turn. It is passed over in the same broadcast, and C
    // still gets its turn.
    a.during = [&] { EXPECT_TRUE(Manager()->RemoveMessageListener(&b.listener)); };
    ReportCapture capture;
    EXPECT_EQ(Post(), "AC");
    EXPECT_EQ(Registered(), "AC");
}

TEST_F(UIManagerMessages, ListenerAddedMidPostIsFirstAskedByTheNextPost)
{
    Probe& a = Listen("A");
    Listen("B");
    // Kept outside m_probes, so TearDown does not know it and the test must remove it before it is
    // destroyed.
    auto late = std::make_unique<Probe>("D", m_trace);
    a.during = [&]
    {
        EXPECT_TRUE(Manager()->AddMessageListener(&late->listener));
        EXPECT_FALSE(Manager()->AddMessageListener(&late->listener)); // pending already
        EXPECT_FALSE(Manager()->AddMessageListener(&a.listener));     // registered already
        a.during = nullptr;
    };
    ReportCapture capture;
    EXPECT_EQ(Post(), "AB");
    EXPECT_EQ(Registered(), "ABD");
    EXPECT_EQ(Post(), "ABD");
    Manager()->RemoveMessageListener(&late->listener);
}

TEST_F(UIManagerMessages, NestedPostSeesTheSameListAndChangesWaitForTheOutermostPass)
{
    Probe& a = Listen("A");
    Probe& b = Listen("B");
    a.during = [&]
    {
        a.during = nullptr;
        EXPECT_TRUE(Manager()->RemoveMessageListener(&a.listener));
        m_trace += "[";
        // A is already marked as removed, so this inner post asks B alone. B ends the inner
        // broadcast only; the outer one goes on to ask B again, hence "A[B]B".
        Manager()->PostMessage(UIMessage(UIMessageType::Command, 0, nullptr, nullptr));
        m_trace += "]";
        EXPECT_EQ(Registered(), "AB"); // still, until the outer pass ends
    };
    b.handles = true;
    ReportCapture capture;
    EXPECT_EQ(Post(), "A[B]B");
    EXPECT_EQ(Registered(), "B");
}

TEST_F(UIManagerMessages, RegistrationRefusesDuplicatesAndNull)
{
    Probe& a = Listen("A");
    EXPECT_FALSE(Manager()->AddMessageListener(&a.listener));
    EXPECT_EQ(Registered(), "A");
    const s32 changes = Manager()->GetMessageListenerList().GetModifiedCount();
    ReportCapture capture;
    EXPECT_FALSE(Manager()->AddMessageListener(nullptr));
    EXPECT_TRUE(capture.MessageContains("UserInterfaceManager::AddMessageListener> Sorry"));
    EXPECT_TRUE(Manager()->RemoveMessageListener(&a.listener));
    EXPECT_FALSE(Manager()->RemoveMessageListener(&a.listener));
    // Only the one successful removal counts as a change; the refused null and the second removal
    // leave the count alone.
    EXPECT_EQ(Manager()->GetMessageListenerList().GetModifiedCount(), changes + 1);
}

TEST_F(UIManagerMessages, ListGrowsPastItsFirstSixteenListeners)
{
    for (int i = 0; i < 20; ++i)
    {
        // Ten listeners share each name, so a duplicate is judged by the listener and not by its
        // name. The two names also show that the order survives the growth.
        Listen(i < 10 ? "a" : "b");
    }
    EXPECT_EQ(Manager()->GetMessageListenerList().GetCapacity(), 25);
    EXPECT_EQ(Post(), "aaaaaaaaaabbbbbbbbbb");
}
