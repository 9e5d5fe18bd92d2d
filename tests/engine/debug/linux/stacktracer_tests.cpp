// The stack tracer's capture limits and its printed line forms.
#include "engine/memory/linux/stacktracer_internal.h"
#include "engine/memory/stacktracer.h"
#include "tests/support/reportcapture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <thread>

using namespace Vellum;

using CaptureFunction = void (*)(StackFrameInfo*, int, int);

// Not in an anonymous namespace: the program exports it, so the tracer can name it.
__attribute__((noipa)) int Recurse(int depth, StackFrameInfo* frames, int count,
                                   CaptureFunction capture = &CaptureStackTrace)
{
    if (depth == 0)
    {
        capture(frames, 0, count);
        return 0;
    }
    const int below = Recurse(depth - 1, frames, count, capture);
    // Keeps every level a real call: without it the recursion folds into a loop.
    __asm__ volatile("" ::: "memory");
    return below + 1;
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

// The chain of frame pointers ends where the thread began: at main (whose caller keeps no frame pointer) or
// at a thread's start. That end is the complete stack, not a failed walk, so no capture needs the unwinder.
TEST_F(StackTracer, CaptureFollowsTheChainToItsEndWithoutTheUnwinder)
{
    const u64 before = StackTracerInternal::UnwinderUseCount();
    auto captureDeep = []
    {
        StackFrameInfo frames[64];
        Recurse(3, frames, 64);
        int n = 0;
        while (n < 64 && frames[n].address != 0)
        {
            ++n;
        }
        return n;
    };
    EXPECT_GE(captureDeep(), 5);
    int onThread = 0;
    std::thread thread([&] { onThread = captureDeep(); });
    thread.join();
    EXPECT_GE(onThread, 5);
    EXPECT_EQ(StackTracerInternal::UnwinderUseCount(), before);
}

// The bare-address capture, seen as frames; one frame more for this function itself.
__attribute__((noinline)) void CaptureAddressesAsFrames(StackFrameInfo* frames, int skip, int count)
{
    u64 addresses[64];
    CaptureReturnAddresses(addresses, skip + 1, count);
    for (int i = 0; i < count; ++i)
    {
        frames[i].address = addresses[i];
        SetNoParams(frames[i]);
        if (addresses[i] == 0)
        {
            break;
        }
    }
}

// Every capture has frame 0 in its caller: the bare-address form, and the unwinder's, whose list starts
// inside the tracer (and, under a sanitizer, inside its interceptor of backtrace).
TEST_F(StackTracer, EveryCaptureAgreesWithTheFramePointerWalk)
{
    struct Case
    {
        const char* what;
        CaptureFunction capture;
    };
    const Case cases[] = {
        {"unwinder", &StackTracerInternal::CaptureWithUnwinder},
        {"return addresses", &CaptureAddressesAsFrames},
    };
    for (const Case& c : cases)
    {
        StackFrameInfo walked[8];
        StackFrameInfo other[8];
        Recurse(3, walked, 8);
        Recurse(3, other, 8, c.capture);
        // Recurse(0) to Recurse(3) lie on both lists at the same places, then this test's body, where the
        // two calls of Recurse differ.
        for (int i = 0; i < 4; ++i)
        {
            EXPECT_EQ(other[i].address, walked[i].address) << c.what << ", frame " << i;
            EXPECT_TRUE(HasNoParams(other[i])) << c.what;
        }
        EXPECT_EQ(GetSymbolStart(other[4].address), GetSymbolStart(walked[4].address)) << c.what;
    }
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

// A made-up stack of three frames whose outermost link is the case's: the walk records every frame it
// reached, the outermost one's return address included, and says how the chain ended.
TEST(StackTracerWalk, RecordsTheChainUpToWhereItEnds)
{
    alignas(16) uintptr_t stack[64] = {};
    const uintptr_t low = reinterpret_cast<uintptr_t>(&stack[0]);
    const uintptr_t high = reinterpret_cast<uintptr_t>(&stack[64]);
    auto at = [&](int slot) { return reinterpret_cast<uintptr_t>(&stack[slot]); };
    // Frames at slots 4, 10 and 20: each a saved link, then a return address.
    stack[4] = at(10);
    stack[5] = 0x1001;
    stack[10] = at(20);
    stack[11] = 0x1002;
    stack[21] = 0x1003;

    using StackTracerInternal::WalkEnd;
    struct Case
    {
        const char* what;
        uintptr_t outermostLink;
        WalkEnd end;
    };
    const Case cases[] = {
        {"null link: the thread's first frame", 0, WalkEnd::StackBase},
        {"main's caller left argc behind", 2, WalkEnd::Cut},
        {"wild value near the top of memory", ~uintptr_t(0xF), WalkEnd::Cut},
        {"link back down the stack", at(4), WalkEnd::Cut},
        {"link to itself", at(20), WalkEnd::Cut},
        {"misaligned link", at(30) + 4, WalkEnd::Cut},
        {"no room for a frame below the top", at(63), WalkEnd::Cut},
    };
    for (const Case& c : cases)
    {
        stack[20] = c.outermostLink;
        StackFrameInfo frames[8];
        EXPECT_EQ(StackTracerInternal::WalkFrameChain(at(4), low, high, frames, 0, 8), c.end) << c.what;
        EXPECT_EQ(frames[0].address, 0x1001u) << c.what;
        EXPECT_EQ(frames[1].address, 0x1002u) << c.what;
        EXPECT_EQ(frames[2].address, 0x1003u) << c.what;
        EXPECT_EQ(frames[3].address, 0u) << c.what;
        EXPECT_TRUE(HasNoParams(frames[2])) << c.what;
    }

    stack[20] = 0;
    StackFrameInfo frames[8];
    EXPECT_EQ(StackTracerInternal::WalkFrameChain(at(4), low, high, frames, 0, 2), WalkEnd::Filled);
    EXPECT_EQ(frames[1].address, 0x1002u);
    EXPECT_EQ(StackTracerInternal::WalkFrameChain(at(4), low, high, frames, 1, 8), WalkEnd::StackBase);
    EXPECT_EQ(frames[0].address, 0x1002u);
    EXPECT_EQ(frames[2].address, 0u);
    // Skipping past the whole chain, or starting outside the stack, gives an empty list.
    EXPECT_EQ(StackTracerInternal::WalkFrameChain(at(4), low, high, frames, 5, 8), WalkEnd::StackBase);
    EXPECT_EQ(frames[0].address, 0u);
    frames[0].address = 1;
    EXPECT_EQ(StackTracerInternal::WalkFrameChain(high, low, high, frames, 0, 8), WalkEnd::Cut);
    EXPECT_EQ(frames[0].address, 0u);
}

// The remembered walk against the plain one on a made-up stack that changes between walks as a program's
// does: the inner frames come and go, a frame the last walk passed is reused with another link or return
// address, chains end at the base, get cut, or run past the count. Every walk must give the plain walk's
// list and end, whatever the memo held.
TEST(StackTracerWalk, TheRememberedWalkAlwaysGivesThePlainWalksList)
{
    constexpr int kSlots = 512;
    alignas(16) uintptr_t stack[kSlots] = {};
    const uintptr_t low = reinterpret_cast<uintptr_t>(&stack[0]);
    const uintptr_t high = reinterpret_cast<uintptr_t>(&stack[kSlots]);
    auto at = [&](int slot) { return reinterpret_cast<uintptr_t>(&stack[slot]); };

    u32 seed = 12345;
    auto next = [&seed](u32 below)
    {
        seed = seed * 1664525u + 1013904223u;
        return (seed >> 8) % below;
    };
    // A chain of frames 2 to 9 slots apart from slot `from` up to the base.
    auto buildChain = [&](int from)
    {
        int slot = from;
        while (slot + 12 < kSlots)
        {
            const int up = slot + 2 + int(next(8));
            stack[slot] = at(up);
            stack[slot + 1] = 0x4000 + uintptr_t(slot);
            slot = up;
        }
        stack[slot] = 0;
        stack[slot + 1] = 0x4000 + uintptr_t(slot);
    };
    buildChain(0);

    using StackTracerInternal::WalkEnd;
    StackTracerInternal::FrameChainMemo memo{};
    int walksWithAMemo = 0;
    uintptr_t start = 0;
    int skip = 0;
    int count = 0;
    for (int round = 0; round < 4000; ++round)
    {
        switch (next(6))
        {
        case 0: // new inner frames above a random frame
            buildChain(int(next(kSlots / 4)) * 2);
            break;
        case 1: // a frame's return address changes: the same chain, called from elsewhere
            stack[next(kSlots / 2) * 2 + 1] ^= 0x10;
            break;
        case 2: // a link goes somewhere else, possibly somewhere it cannot go
        {
            const int slot = int(next(kSlots / 2)) * 2;
            const uintptr_t choices[] = {0, at(int(next(kSlots))), at(slot) + 4, 2};
            stack[slot] = choices[next(4)];
            break;
        }
        default: // the same stack walked again
            break;
        }
        // Half the walks repeat the last one's start and count, as allocations from one place do.
        if (round == 0 || next(2) == 0)
        {
            start = next(10) == 0 ? high : at(int(next(kSlots / 8)) * 2);
            skip = int(next(3));
            count = 1 + int(next(40));
        }
        u64 plain[64];
        u64 remembered[64];
        std::memset(plain, 0xAB, sizeof(plain));
        std::memset(remembered, 0xAB, sizeof(remembered));
        const int memoBefore = memo.frameCount;
        const WalkEnd plainEnd = StackTracerInternal::WalkFrameChain(start, low, high, plain, skip, count);
        const WalkEnd memoEnd =
            StackTracerInternal::WalkFrameChainWithMemo(start, low, high, remembered, skip, count, memo);
        ASSERT_EQ(memoEnd, plainEnd) << "round " << round;
        // The lists up to their end mark: what lies after it is not part of the list.
        int length = 0;
        while (length < count && plain[length] != 0)
        {
            ++length;
        }
        const int compared = length < count ? length + 1 : count;
        ASSERT_EQ(std::memcmp(plain, remembered, size_t(compared) * sizeof(u64)), 0) << "round " << round;
        walksWithAMemo += memoBefore != 0 ? 1 : 0;
    }
    EXPECT_GT(walksWithAMemo, 3000); // most walks started from a remembered chain
}
