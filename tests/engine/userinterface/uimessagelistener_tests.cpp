// A message listener's filter, its handlers and its construction without a handler.
#include "engine/userinterface/uimessagelistener.h"
#include "tests/support/reportcapture.h"

#include <gtest/gtest.h>

#include <string>

using namespace Vellum;
using VellumTest::ReportCapture;

namespace
{
// Takes a UIMessageListener through an accepted message, a message its filter refuses, and
// construction with a null callback. The two handlers append to this shared trace, which shows who
// ran, in what order and with which handled flag on entry. A test that reads the trace clears it
// first.
std::string s_trace;

// Logs the flag before setting it, so the trace shows what earlier handlers left there.
void Handled(const UIMessage&, UIMessageResponse&, bool& handled)
{
    s_trace += "Handled(" + std::to_string(handled) + ")";
    handled = true;
}

// Leaves handled untouched, so a true result has to come from the other handler.
void Stops(const UIMessage&, UIMessageResponse& response, bool& handled)
{
    s_trace += "Stops(" + std::to_string(handled) + ")";
    response = kUIMessageResponseStop;
}
} // namespace

TEST(UIMessageListener, RunsEveryHandlerEvenAfterOneHandledAndReturnsTheFlag)
{
    s_trace.clear();
    UIMessageListener listener(AsciiString("Game"), &Handled);
    // The constructor's callback already sits in the list, so this one runs second.
    listener.GetHandlers().Add(UIMessageListener::Handler(&Stops));
    EXPECT_STREQ(listener.GetName().c_str(), "Game");

    UIMessageResponse response = kUIMessageResponseContinue;
    EXPECT_TRUE(listener.Handle(UIMessage(UIMessageType::Update, 0, nullptr, nullptr), response));
    EXPECT_EQ(s_trace, "Handled(0)Stops(1)"); // the second handler sees the flag the first set
    EXPECT_EQ(response, kUIMessageResponseStop);
}

TEST(UIMessageListener, RefusedMessageRunsNoHandler)
{
    s_trace.clear();
    UIMessageListener listener(AsciiString("Input only"), &Handled, kUIMessageFilterInput);
    UIMessageResponse response = kUIMessageResponseContinue;
    // Draw is a realtime type, outside the input mask; TouchUp below is inside it.
    EXPECT_FALSE(listener.HandleMessage(UIMessage(UIMessageType::Draw, 0, nullptr, nullptr), response));
    EXPECT_EQ(s_trace, "");
    EXPECT_TRUE(listener.HandleMessage(UIMessage(UIMessageType::TouchUp, 0, nullptr, nullptr), response));
    EXPECT_EQ(s_trace, "Handled(0)");
}

TEST(UIMessageListener, NullHandlerIsReportedAndHandlesNothing)
{
    // The report is made in the constructor, so the capture has to exist before the listener.
    ReportCapture capture;
    UIMessageListener listener(AsciiString("Broken"), nullptr);
    EXPECT_TRUE(capture.HasCondition("callback"));
    EXPECT_TRUE(capture.HasMessage("Must specify a callback function."));
    UIMessageResponse response = kUIMessageResponseContinue;
    EXPECT_FALSE(listener.HandleMessage(UIMessage(UIMessageType::Update, 0, nullptr, nullptr), response));
    EXPECT_EQ(response, kUIMessageResponseContinue);
    // The null callback was not stored, so there is no entry for HandleMessage to call.
    EXPECT_EQ(listener.GetHandlers().GetEntryCount(), 0u);
}
