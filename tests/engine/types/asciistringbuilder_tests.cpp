// The growable text buffer: growth by half, appends of every kind, and the zero-capacity report.
#include "engine/types/asciistring.h"
#include "engine/types/asciistringbuilder.h"
#include "tests/support/reportcapture.h"

#include <gtest/gtest.h>

#include <string>

using namespace Vellum;
using VellumTest::ReportCapture;

TEST(AsciiStringBuilder, GrowsToHalfAgainWhatIsNeeded)
{
    AsciiStringBuilder builder(4);
    builder.Append("abc"); // needs 4: fits
    EXPECT_EQ(builder.Capacity(), 4u);
    builder.Append("def"); // needs 7: 7 * 3 / 2 + 1
    EXPECT_EQ(builder.Capacity(), 11u);
    EXPECT_STREQ(builder.Data(), "abcdef");
    builder.Clear();
    EXPECT_EQ(builder.Length(), 0u);
    EXPECT_STREQ(builder.Data(), "");
    EXPECT_EQ(builder.Capacity(), 11u);
}

TEST(AsciiStringBuilder, AppendsTextsNumbersAndOtherBuilders)
{
    AsciiStringBuilder builder(8);
    builder.Append(AsciiString("x="));
    builder.Append(-3);
    builder.Append(',');
    builder.Append(4000000000u);
    builder.Append(',');
    builder.Append(0.25f);
    builder.Append(',');
    builder.Append(true);
    builder.Append(static_cast<const char*>(nullptr));
    AsciiStringBuilder other(1);
    other.Append("!");
    builder.Append(other);
    EXPECT_STREQ(builder.Data(), "x=-3,4000000000,0.250000,true!");
    EXPECT_EQ(builder.ToAsciiString(), AsciiString("x=-3,4000000000,0.250000,true!"));
}

TEST(AsciiStringBuilder, KeepsZeroBytesAndCanAppendItself)
{
    AsciiStringBuilder builder(2);
    builder.AppendData("a\0b", 3);
    builder.Append(builder);
    const AsciiString s = builder.ToAsciiString();
    EXPECT_EQ(std::string(s.c_str(), s.Length()), std::string("a\0ba\0b", 6));
}

TEST(AsciiStringBuilder, ZeroCapacityIsReportedAndStillUsable)
{
    ReportCapture capture;
    AsciiStringBuilder builder(0);
    EXPECT_TRUE(capture.HasCondition("dataCapacity > 0"));
    EXPECT_TRUE(capture.MessageContains("Data capacity must be non-zero."));
    EXPECT_STREQ(builder.Data(), "");
    builder.Append("grows");
    EXPECT_STREQ(builder.Data(), "grows");
}
