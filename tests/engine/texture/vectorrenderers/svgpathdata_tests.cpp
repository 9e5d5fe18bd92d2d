// SVG path data: "d" text to path sink calls, relative coordinates, the current point after a close, the
// reports of bad data and refused numbers.
#include "engine/texture/vectorrenderers/svgparser.h"
#include "tests/engine/texture/vectorrenderers/recordingsink.h"
#include "tests/support/reportcapture.h"

#include <gtest/gtest.h>

using namespace Vellum;
using VectorImageTest::RecordingSink;
using VellumTest::ReportCapture;

namespace
{
// Runs tables of path strings through SVGParser::ParsePathData and compares the text of the
// recorded sink calls, in order, with the calls each row expects. Check builds a new capture and a
// new sink per row, so neither calls nor reports carry over to the next row. The last test calls
// the parser directly, because it looks for part of a message and for calls that must be absent.
struct PathCase
{
    // Also printed with a failed expectation, which is how the failing row of a table is found.
    const char* d;
    // The whole list must match, and its coordinates are absolute: "h 4" after a move to 1 1 is
    // expected as "LineTo 5 1".
    std::vector<std::string> calls;
    // An exact count, so 0 demands a silent parse and one extra report fails the row.
    size_t panics;
    const char* report; // one expected report message, or null
};

void Check(const PathCase& c)
{
    ReportCapture capture;
    RecordingSink sink;
    // The 3 and 7 come back in messages as "(line: 3, col: 7)", so the expected texts below depend
    // on them.
    SVGParser::ParsePathData(c.d, sink, 3, 7);
    EXPECT_EQ(c.calls, sink.calls) << c.d;
    EXPECT_EQ(c.panics, capture.Panics()) << c.d;
    // A null report skips the text check alone; the panic count has been compared already.
    if (c.report != nullptr)
    {
        EXPECT_TRUE(capture.HasMessage(c.report)) << c.d << " lacks: " << c.report;
    }
}
} // namespace

TEST(SvgPathData, CommandsBecomeSinkCalls)
{
    // Further pairs after M give more moves, not lines. "1.5.5" splits into 1.5 and 0.5, since a
    // second point starts a new number. Arc rotation turns from degrees into radians (30 becomes
    // 0.523599), and a flag that is not zero, such as 2 or -3, arrives as 1.
    const PathCase cases[] = {
        {"M10 10L20 20", {"MoveTo 10 10", "LineTo 20 20"}, 0, nullptr},
        {"M10,10 20,20", {"MoveTo 10 10", "MoveTo 20 20"}, 0, nullptr},
        {"M0 0 L10-20", {"MoveTo 0 0", "LineTo 10 -20"}, 0, nullptr},
        {"M 1 1 h 4 v 2", {"MoveTo 1 1", "LineTo 5 1", "LineTo 5 3"}, 0, nullptr},
        {"M 10 10 c 1 1 2 2 3 3 l 1 0", {"MoveTo 10 10", "CubicTo 11 11 12 12 13 13", "LineTo 14 13"}, 0, nullptr},
        {"M 10 10 q 1 2 3 4 Q 0 0 1 1", {"MoveTo 10 10", "QuadTo 11 12 13 14", "QuadTo 0 0 1 1"}, 0, nullptr},
        {"M 0 0 H 5 V 6 C 1 2 3 4 5 6", {"MoveTo 0 0", "LineTo 5 0", "LineTo 5 6", "CubicTo 1 2 3 4 5 6"}, 0, nullptr},
        {"M 0 0 A 5 5 30 1 0 20 20", {"MoveTo 0 0", "ArcTo 5 5 0.523599 1 0 20 20"}, 0, nullptr},
        {"M 3 4 a 5 5 0 0 1 10 0", {"MoveTo 3 4", "ArcTo 5 5 0 0 1 13 4"}, 0, nullptr},
        {"M 0 0 A 5 5 0 2 -3 1 1", {"MoveTo 0 0", "ArcTo 5 5 0 1 1 1 1"}, 0, nullptr},
        {"M 0 0 L 1.5.5 2.5e1 -1E-1", {"MoveTo 0 0", "LineTo 1.5 0.5", "LineTo 25 -0.1"}, 0, nullptr},
        {"   ", {}, 0, nullptr},
        {"L 5 5", {"LineTo 5 5"}, 0, nullptr},
    };
    for (const PathCase& c : cases)
    {
        Check(c);
    }
}

// In the first row the pen is at 15 10 when z returns it to 10 10, so "m 5 5" lands on 15 15 and
// not on 20 15. In the last row the second pair after m starts a subpath of its own at 3 3, so "h
// 1" after the close ends at 4 3.
TEST(SvgPathData, CloseReturnsTheCurrentPointToTheSubpathStart)
{
    // Files saved by common editors rely on this: the next relative move counts from the closed subpath's start.
    const PathCase cases[] = {
        {"m 10 10 l 5 0 z m 5 5", {"MoveTo 10 10", "LineTo 15 10", "ClosePath", "MoveTo 15 15"}, 0, nullptr},
        {"M 10 10 L 20 10 L 20 20 Z l 0 5", {"MoveTo 10 10", "LineTo 20 10", "LineTo 20 20", "ClosePath", "LineTo 10 15"},
         0, nullptr},
        {"m 1 1 2 2 z h 1", {"MoveTo 1 1", "MoveTo 3 3", "ClosePath", "LineTo 4 3"}, 0, nullptr},
    };
    for (const PathCase& c : cases)
    {
        Check(c);
    }
}

TEST(SvgPathData, BadDataIsReportedAndSkipped)
{
    // A missing parameter counts as 0 and the command is still sent: "L 1.5.5 2" has three
    // numbers, so its second line goes to 2 0. The S, T and bare number rows expect one panic per
    // number, four for "S 1 1 2 2". After '#' nothing more is read, so "L 9 9" gives no call.
    const PathCase cases[] = {
        {"L 1.5.5 2", {"LineTo 1.5 0.5", "LineTo 2 0"}, 1, "parse_path: Unexpected end of path"},
        {"M 0 0 S 1 1 2 2", {"MoveTo 0 0"}, 4,
         "The 'S' command for path's is not currently supported for SVG 'path' elements (line: 3, col: 7)"},
        {"M 0 0 T 1 1", {"MoveTo 0 0"}, 2,
         "The 'T' command for path's is not currently supported for SVG 'path' elements (line: 3, col: 7)"},
        {"10 20", {}, 2, nullptr},
        {"M 0 0 F 1", {"MoveTo 0 0"}, 1, "parse_path: Invalid Command F"},
        {"M 0 0 L", {"MoveTo 0 0", "LineTo 0 0"}, 1, "parse_path: Unexpected end of path"},
        {"M 0 0 L 10 M 5 5", {"MoveTo 0 0", "LineTo 10 0", "MoveTo 5 0"}, 2,
         "parse_path: Command L: bad or missing parameters"},
        {"M 0 0 L 5 5 # L 9 9", {"MoveTo 0 0", "LineTo 5 5"}, 1, "SVGPathTokenizer::next : Invalid Character #"},
    };
    for (const PathCase& c : cases)
    {
        Check(c);
    }
}

TEST(SvgPathData, NumbersBeyondAFloatEndThePath)
{
    ReportCapture capture;
    RecordingSink sink;
    // A float ends near 3.4e38, so 1e39 is refused. The line it belongs to and the valid "L 7 7"
    // after it give no calls, while the calls sent before it stay.
    SVGParser::ParsePathData("M 0 0 L 5 5 L 1e39 0 L 7 7", sink, 1, 1);
    EXPECT_EQ((std::vector<std::string>{"MoveTo 0 0", "LineTo 5 5"}), sink.calls);
    EXPECT_TRUE(capture.MessageContains("does not fit a float; the rest of the path is dropped"));

    // 400 digits exceed even a double, which ends near 1.8e308, so this also covers a number that
    // overflows before any narrowing to float.
    const std::string longNumber = "M " + std::string(400, '9') + " 1";
    RecordingSink huge;
    SVGParser::ParsePathData(longNumber.c_str(), huge, 1, 1);
    // The refused number is the move's first parameter, so not even that move may reach the sink.
    EXPECT_TRUE(huge.calls.empty());
}
