// The stack tracer's capture limits and its printed line forms.
#include "engine/memory/linux/stacktracer_internal.h"
#include "engine/memory/stacktracer.h"
#include "tests/support/reportcapture.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace Vellum;

// Not in an anonymous namespace: the program exports it, so the tracer can name it.
__attribute__((noinline)) int Recurse(int depth, StackFrameInfo* frames, int count)
{
    if (depth == 0)
    {
        CaptureStackTrace(frames, 0, count);
        return 0;
    }
    return Recurse(depth - 1, frames, count) + 1;
}

namespace
{
int CountLines(const std::string& text, const std::string& what)
{
    int n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
    {
        ++n;
    }
    return n;
}
} // namespace

class StackTracer : public testing::Test
{
protected:
    void SetUp() override { InitStackTracer(); }
};

TEST_F(StackTracer, PrintCallStackWithLimitZeroPrintsNothing)
{
    VellumTest::ReportCapture capture;
    PrintCallStack(0);
    EXPECT_EQ(capture.Interleaved(), "");
}

TEST_F(StackTracer, PrintCallStackShowsAtMost64Frames)
{
    VellumTest::ReportCapture capture;
    StackFrameInfo frames[80];
    struct Deep
    {
        __attribute__((noinline)) static void Go(int depth)
        {
            if (depth > 0)
            {
                Go(depth - 1);
                __asm__ volatile("");
                return;
            }
            PrintCallStack(1000);
        }
    };
    Deep::Go(100);
    (void)frames;
    EXPECT_EQ(CountLines(capture.Output(), "\n\n"), 64);
}

TEST_F(StackTracer, CaptureIsNewestFirstAndEndsWithZero)
{
    StackFrameInfo frames[64];
    Recurse(3, frames, 64);
    char line[kStackFrameLineSize];
    FormatStackFrame(line, sizeof(line), frames[0]);
    EXPECT_NE(std::strstr(line, "Recurse"), nullptr) << line;
    int n = 0;
    while (n < 64 && frames[n].address != 0)
    {
        EXPECT_TRUE(HasNoParams(frames[n]));
        ++n;
    }
    EXPECT_GE(n, 4);
}

TEST_F(StackTracer, UnknownAddressUsesTheFailedForm)
{
    StackFrameInfo frame{};
    frame.address = 0x10;
    SetNoParams(frame);
    char line[256];
    FormatStackFrame(line, sizeof(line), frame);
    EXPECT_STREQ(line, "(Line Not Found!):\tFailed to find symbol for address: 0x0000000000000010 (error: 0x0)\n");
}

TEST_F(StackTracer, LongLinesAreCutAndTerminated)
{
    StackFrameInfo frames[2];
    Recurse(0, frames, 2);
    char line[12];
    std::memset(line, 'x', sizeof(line));
    FormatStackFrame(line, sizeof(line), frames[0]);
    EXPECT_EQ(std::strlen(line), sizeof(line) - 1);
    EXPECT_STREQ(line, "(Line Not F");
}

TEST_F(StackTracer, ZeroAddressFormatsAsEmptyText)
{
    StackFrameInfo frame{};
    char line[8] = "garbage";
    FormatStackFrame(line, sizeof(line), frame);
    EXPECT_STREQ(line, "");
}

TEST(StackTracerWalk, NextFramePointerMustLieInsideTheStack)
{
    const uintptr_t low = 0x7000'0000;
    const uintptr_t high = 0x7010'0000;
    struct Case
    {
        uintptr_t next;
        bool plausible;
    };
    const Case cases[] = {
        {low, true},
        {high - 16, true},          // room for the saved pointer and the return address
        {high - 8, false},
        {low - 8, false},
        {low + 4, false},           // misaligned
        {~uintptr_t(0xF), false},   // what code without frame pointers may leave: must not wrap around
        {~uintptr_t(0x7), false},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(StackTracerInternal::IsFrameInStack(c.next, low, high), c.plausible) << std::hex << c.next;
    }
}
