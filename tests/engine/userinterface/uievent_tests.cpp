// Event scripts: which commands run for callbacks answering 0, 1 or 2, what Fire returns, and whether the
// code listeners are called.
#include "engine/userinterface/uievent.h"
#include "tests/engine/userinterface/uitestcallbacks.h"
#include "tests/support/reportcapture.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>

using namespace Vellum;
using UITest::CallbackRegistration;
using VellumTest::ReportCapture;

namespace
{
using ResetEvent = UIEvent2<Component*, bool&>;

// The code listener of the cases. It writes to the same string as the script callbacks, so one
// comparison shows both what ran and in which order.
struct ListenerProbe
{
    std::string* trace = nullptr;
    void OnEvent(Component*, bool& handled)
    {
        *trace += " listener";
        // Sets the raiser's own variable through the reference, so a true value after Invoke shows
        // that the listener was reached.
        handled = true;
    }
};

// m_registration supplies the callbacks and m_callbacks points at them by name, so an answer set
// through the map changes what the next raise does.
class UIEventScript : public ::testing::Test
{
protected:
    // Callbacks named after the letters the cases use; each answers 0 unless a case says otherwise.
    UIEventScript()
    {
        for (const char* name : {"A", "B", "C", "D", "E", "X", "Y", "C1", "C2", "Stop"})
        {
            m_callbacks[name] = &m_registration.Add(name, m_trace);
        }
        m_callbacks["Stop"]->answer = 2;
        m_probe.trace = &m_trace;
        m_event.Add(ResetEvent::Listener(&m_probe, &ListenerProbe::OnEvent));
    }

    // Replaces the event's commands by the words of script.
    void SetScript(const std::string& script)
    {
        // A fresh event has neither commands nor listeners, so the probe must be added again;
        // otherwise no trace could end in " listener".
        m_event = ResetEvent();
        m_event.Add(ResetEvent::Listener(&m_probe, &ListenerProbe::OnEvent));
        std::istringstream words(script);
        std::string word;
        // Splits at whitespace, so an empty script adds no command, and a name or parameter
        // containing a space can't be written this way.
        while (words >> word)
        {
            m_event.AddCommand(UIEventCommand(AsciiString(word.c_str())));
        }
    }

    CallbackRegistration m_registration;
    std::map<std::string, UITest::RecordingCallback*> m_callbacks;
    std::string m_trace;
    ListenerProbe m_probe;
    ResetEvent m_event;
};
} // namespace

// An answer of 0 runs on, 1 skips to the next else or endif or to the end, and 2 ends the script
// before the listener. An else reached while running skips to endif. Blocks don't nest: in "C1 C2
// X endif Y endif" with C1 answering 1, the first endif already ends the skipping, so Y runs.
// Skipping to the end still counts as fired; exit and 2 do not.
TEST_F(UIEventScript, CommandsRunAsTheirCallbacksAnswer)
{
    struct Case
    {
        const char* script;
        std::map<std::string, int> answers; // callbacks answering other than 0
        const char* trace;                  // what ran, then whether the listener was called
        bool fired;
    };
    const Case cases[] = {
        {"", {}, " listener", true},
        {"A B", {}, " A B listener", true},
        {"A exit B", {}, " A", false},
        {"C B else D endif E", {{"C", 1}}, " C D E listener", true},
        {"C B else D endif E", {}, " C B E listener", true},
        {"C exit endif B", {{"C", 1}}, " C B listener", true},
        {"C1 C2 X endif Y endif", {{"C1", 1}}, " C1 Y listener", true},
        {"else A endif B", {}, " B listener", true},
        {"A else B exit endif C", {}, " A C listener", true},
        {"A Stop B", {}, " A Stop", false},
        {"A Stop", {}, " A Stop", false},
        {"A C", {{"C", 1}}, " A C listener", true},
        {"C Stop else Stop endif", {{"C", 1}}, " C Stop", false}, // the else branch stops
        {"C A", {{"C", 1}, {"A", 2}}, " C listener", true}, // skipped commands never run, their answer unread
        {"A B", {{"A", 1}}, " A listener", true},
        {"Else A ENDIF Exit B", {}, " A B listener", true}, // keywords only in their own case
    };
    ReportCapture capture; // unknown names log
    for (const Case& c : cases)
    {
        // The callbacks are shared by the whole table, so answers left by the previous case are
        // reset first, with Stop going back to 2.
        for (auto& [name, callback] : m_callbacks)
        {
            callback->answer = name == "Stop" ? 2 : 0;
        }
        for (const auto& [name, answer] : c.answers)
        {
            // The name must be one the fixture registered: for any other, operator[] would insert
            // a null pointer, which is then dereferenced.
            m_callbacks[name]->answer = answer;
        }
        SetScript(c.script);
        // Twice: a stopped or skipping script leaves nothing behind for the next raise.
        for (int round = 0; round < 2; ++round)
        {
            m_trace.clear();
            bool handled = false;
            m_event.Invoke(nullptr, handled);
            EXPECT_EQ(m_trace, c.trace) << c.script << " round " << round;
            EXPECT_EQ(handled, c.fired) << c.script;
            m_trace.clear();
            EXPECT_EQ(m_event.Fire(), c.fired) << c.script;
        }
    }
}

TEST_F(UIEventScript, CallbacksGetTheOwnerAndTheParameters)
{
    int componentStandIn = 0;
    Component* owner = reinterpret_cast<Component*>(&componentStandIn);
    UIEventBase event;
    event.SetOwner(owner);
    // Built directly rather than through SetScript, which takes no parameters and would split
    // "Fade In" in two.
    event.AddCommand(UIEventCommand(AsciiString("A"), {AsciiString("this"), AsciiString("Fade In")}));
    event.AddCommand(UIEventCommand(AsciiString("B")));
    EXPECT_EQ(event.GetCommandCount(), 2u);
    EXPECT_TRUE(event.Fire());
    EXPECT_EQ(m_trace, " A(this,Fade In) B");
    EXPECT_EQ(m_callbacks["A"]->lastOwner, owner);

    UIEventBase ownerless;
    ownerless.AddCommand(UIEventCommand(AsciiString("C")));
    EXPECT_TRUE(ownerless.Fire());
    EXPECT_EQ(m_callbacks["C"]->lastOwner, nullptr);
}

TEST_F(UIEventScript, AnswerOutsideTheScriptStatesIsLoggedAndRunsOn)
{
    // With 7 the script goes on as for 0. Had it counted as 1 the trace would be " A listener",
    // and as 2 just " A".
    m_callbacks["A"]->answer = 7;
    SetScript("A B");
    ReportCapture capture;
    bool handled = false;
    m_event.Invoke(nullptr, handled);
    EXPECT_EQ(m_trace, " A B listener");
    EXPECT_TRUE(capture.MessageContains("UIEventBase::Fire> Sorry, UI callback 'A' answered 7"));
}

TEST_F(UIEventScript, ListenersRunInOrderWithTheRaisersArguments)
{
    UIEvent3<Component*, const AsciiString&, bool&> finished;
    std::string seen;
    struct Probe
    {
        std::string* seen;
        void First(Component*, const AsciiString& name, bool& handled)
        {
            *seen += std::string("first:") + name.c_str() + (handled ? ":handled " : " ");
            // Set after the old value was logged, so the first entry reads "first:FadeIn " while
            // Second already finds the flag true.
            handled = true;
        }
        void Second(Component*, const AsciiString&, bool& handled)
        {
            *seen += handled ? "second:handled" : "second";
        }
    } probe{&seen};
    finished.Add(&probe, &Probe::First);
    finished.Add(&probe, &Probe::Second);
    bool handled = false;
    finished.Invoke(nullptr, AsciiString("FadeIn"), handled);
    EXPECT_EQ(seen, "first:FadeIn second:handled");

    // The listener to remove is built anew from the same object and method, so it is matched by
    // what it holds, not by identity.
    finished.Remove(decltype(finished)::Listener(&probe, &Probe::First));
    seen.clear();
    // Back to false, or Second would log ":handled" from the first raise and hide whether First is
    // really gone.
    handled = false;
    finished.Invoke(nullptr, AsciiString("FadeIn"), handled);
    EXPECT_EQ(seen, "second");
}
