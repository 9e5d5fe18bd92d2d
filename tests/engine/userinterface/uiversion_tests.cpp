// Version triples and the UI manager's frame counters.
#include "engine/userinterface/uiframestatistics.h"
#include "engine/userinterface/uiversion.h"

#include "tests/support/reportcapture.h"

#include <gtest/gtest.h>

using namespace Vellum;
using VellumTest::ReportCapture;

// Checks how a version is read from text, compared and written back, and how the per-frame
// counters move when a frame ends. The parse cases run in a loop, with a fresh ReportCapture for
// each so that one case's log lines can't count for another. Ordering is tested at the edges of
// the unsigned 32-bit fields. The counters are driven by hand in the order a frame would: draws
// and updates, then EndFrame, then a reset.
TEST(UIVersion, ParsesThreeNumbersOrFallsBackToZero)
{
    struct Case
    {
        const char* text;
        bool ok;
        UIVersion version;
    };
    // Null and empty text succeed and give 0.0.0. Blanks before a number are skipped and text
    // after the third number is ignored. 4294967295 is the largest field; one more is refused, not
    // wrapped to 0.
    const Case cases[] = {
        {"1.0.1", true, UIVersion(1, 0, 1)},
        {"", true, UIVersion()},
        {nullptr, true, UIVersion()},
        {"1.2", false, UIVersion()},
        {"1.10.0 beta", true, UIVersion(1, 10, 0)},
        {" 2. 3. 4", true, UIVersion(2, 3, 4)},
        {"a.b.c", false, UIVersion()},
        {"1.2.-3", false, UIVersion()},
        {"4294967295.0.0", true, UIVersion(4294967295u, 0, 0)},
        {"4294967296.0.0", false, UIVersion()},
    };
    for (const Case& c : cases)
    {
        ReportCapture capture;
        // Starts at 9.9.9 so that a parse which left its output untouched would fail the
        // comparison with zero.
        UIVersion version(9, 9, 9);
        EXPECT_EQ(UIVersion::Parse(c.text, version), c.ok) << (c.text ? c.text : "null");
        EXPECT_EQ(version, c.version) << (c.text ? c.text : "null");
        EXPECT_EQ(capture.Logs(), c.ok ? 0u : 1u);
    }
    ReportCapture capture;
    UIVersion version;
    UIVersion::Parse("1.2", version);
    EXPECT_TRUE(capture.HasMessage("Sorry, could not parse version \"1.2\"."));
}

TEST(UIVersion, OrdersByFieldsWithoutOverflow)
{
    EXPECT_GT(UIVersion(1, 10, 0), UIVersion(1, 9, 5));
    EXPECT_LT(UIVersion(1, 0, 1), UIVersion(2, 0, 0));
    EXPECT_EQ(UIVersion("1.0.1"), UIVersion(1, 0, 1));
    EXPECT_LE(UIVersion(1, 0, 1), UIVersion(1, 0, 1));
    EXPECT_GE(UIVersion(1, 0, 2), UIVersion(1, 0, 1));
    // A signed 32-bit difference of these fields would have the wrong sign.
    EXPECT_GT(UIVersion(0x80000000u, 0, 0), UIVersion(0, 0, 0));
    // An unsigned 0 - 0xFFFFFFFF wraps to 1, which would wrongly put the left side first.
    EXPECT_LT(UIVersion(0, 0, 0), UIVersion(0, 0, 0xFFFFFFFFu));
    EXPECT_EQ(UIVersion(3, 0, 0).Compare(UIVersion(0, 0xFFFFFFFFu, 0)), 1);
    EXPECT_STREQ(UIVersion(1, 0, 1).ToString().c_str(), "1.0.1");
    EXPECT_STREQ(UIVersion(4294967295u, 0, 7).ToString().c_str(), "4294967295.0.7");
}

TEST(UIFrameStatistics, CountsDrawsAndUpdatesPerFrame)
{
    UIFrameStatistics stats;
    EXPECT_EQ(stats.GetHighestLayerDrawn(), -1);
    stats.OnLayerDrawn(3);
    // A lower layer drawn later adds to the draw count but leaves the highest layer at 3.
    stats.OnLayerDrawn(1);
    stats.OnComponentUpdated(nullptr);
    EXPECT_EQ(stats.GetLayerDrawsThisFrame(), 2);
    EXPECT_EQ(stats.GetComponentsUpdatedThisFrame(), 1);
    stats.EndFrame();
    EXPECT_EQ(stats.GetLayerDrawsLastFrame(), 2);
    EXPECT_EQ(stats.GetLayerDrawsThisFrame(), 0);
    EXPECT_EQ(stats.GetComponentsUpdatedThisFrame(), 0);
    // EndFrame clears the counts, yet the highest layer lasts until its own reset brings back -1.
    EXPECT_EQ(stats.GetHighestLayerDrawn(), 3);
    stats.ResetHighestLayerDrawn();
    EXPECT_EQ(stats.GetHighestLayerDrawn(), -1);
}
