// The small-buffer array: when elements stay in place, when a heap block is kept, reallocated or given
// back, and what out-of-range indexing does.
#include "engine/containers/microbuffer.h"
#include "tests/support/reportcapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <utility>

using namespace Vellum;
using VellumTest::ReportCapture;

namespace
{
using CharBuffer = MicroBuffer<char, 32>;

// Fills the buffer with 0, 1, 2, ... so that kept elements can be checked after a resize.
void FillCounting(CharBuffer& buffer)
{
    std::iota(buffer.Data(), buffer.Data() + buffer.Count(), char(0));
}

bool HoldsCounting(const CharBuffer& buffer, u32 count)
{
    for (u32 i = 0; i < count; ++i)
    {
        if (buffer[i] != char(i))
        {
            return false;
        }
    }
    return true;
}
} // namespace

TEST(MicroBuffer, ElementsStayInPlaceUpToN)
{
    CharBuffer buffer(32);
    EXPECT_TRUE(buffer.IsInPlace());
    const auto* object = reinterpret_cast<const char*>(&buffer);
    EXPECT_GE(buffer.Data(), object);
    EXPECT_LT(buffer.Data(), object + sizeof(buffer));
}

TEST(MicroBuffer, GrowingPastNMovesToABlockOfExactlyTheNewCount)
{
    CharBuffer buffer(20);
    FillCounting(buffer);
    buffer.Resize(33, 32);
    EXPECT_FALSE(buffer.IsInPlace());
    EXPECT_EQ(buffer.Capacity(), 33u);
    EXPECT_TRUE(HoldsCounting(buffer, 20));
}

TEST(MicroBuffer, ShrinkingToNCopiesBackInPlace)
{
    CharBuffer buffer(40);
    FillCounting(buffer);
    buffer.Resize(32, 31);
    EXPECT_TRUE(buffer.IsInPlace());
    EXPECT_EQ(buffer.Count(), 32u);
    EXPECT_TRUE(HoldsCounting(buffer, 32));
}

TEST(MicroBuffer, HeapBlockIsKeptOnlyWhileWithinTheSlack)
{
    struct Case
    {
        u32 newCount;
        u32 slack;
        bool keeps;
        u32 capacityAfter;
    };
    const Case cases[] = {
        {61, 60, true, 100},   // 61 < 100 <= 121
        {41, 40, false, 41},   // 100 > 81: moves to a smaller block
        {99, 0, false, 99},    // no slack: every change reallocates
        {150, 149, false, 150} // growth reallocates to the exact size, no spare room
    };
    for (const Case& c : cases)
    {
        CharBuffer buffer(100); // a block of exactly 100
        FillCounting(buffer);
        ASSERT_EQ(buffer.Capacity(), 100u);
        const char* before = buffer.Data();
        buffer.Resize(c.newCount, c.slack);
        EXPECT_EQ(buffer.Data() == before, c.keeps) << c.newCount;
        EXPECT_EQ(buffer.Capacity(), c.capacityAfter) << c.newCount;
        EXPECT_TRUE(HoldsCounting(buffer, c.newCount < 100 ? c.newCount : 100)) << c.newCount;
    }

    // Growing back to exactly the capacity is not "below" it: the block is replaced by one of that size.
    CharBuffer buffer(100);
    buffer.Resize(61, 60);
    const char* before = buffer.Data();
    buffer.Resize(100, 99);
    EXPECT_NE(buffer.Data(), before);
    EXPECT_EQ(buffer.Capacity(), 100u);
}

TEST(MicroBuffer, CopiesAreDeepAndMovesLeaveTheSourceEmpty)
{
    CharBuffer source(50);
    FillCounting(source);
    CharBuffer copy(source);
    EXPECT_NE(copy.Data(), source.Data());
    EXPECT_TRUE(HoldsCounting(copy, 50));

    const char* block = source.Data();
    CharBuffer moved(std::move(source));
    EXPECT_EQ(moved.Data(), block);
    EXPECT_EQ(source.Count(), 0u);

    CharBuffer small(3);
    small = moved;
    EXPECT_EQ(small.Count(), 50u);
    EXPECT_TRUE(HoldsCounting(small, 50));
}

// Every pairing of in place (up to and at N) and on the heap, as copy and as assignment over a buffer that
// already holds elements.
TEST(MicroBuffer, CopyingBetweenInPlaceAndHeapBuffersGivesTheSourcesElementsAndStorage)
{
    const u32 counts[] = {0, 5, 32, 33, 50};
    for (const u32 from : counts)
    {
        CharBuffer source(from);
        FillCounting(source);
        const CharBuffer copied(source);
        EXPECT_EQ(copied.Count(), from);
        EXPECT_EQ(copied.IsInPlace(), from <= 32) << from;
        EXPECT_TRUE(HoldsCounting(copied, from)) << from;
        for (const u32 to : counts)
        {
            CharBuffer target(to);
            std::fill(target.Data(), target.Data() + to, char(99));
            target = source;
            EXPECT_EQ(target.Count(), from) << from << " over " << to;
            EXPECT_EQ(target.IsInPlace(), from <= 32) << from << " over " << to;
            EXPECT_EQ(target.Capacity(), from <= 32 ? 32u : from) << from << " over " << to;
            EXPECT_TRUE(HoldsCounting(target, from)) << from << " over " << to;
            EXPECT_TRUE(HoldsCounting(source, from)) << from << " over " << to;
            if (from > 32)
            {
                EXPECT_NE(target.Data(), source.Data());
            }
        }
    }
}

TEST(MicroBuffer, IndexPastCountIsReportedAndTouchesNoElement)
{
    CharBuffer buffer(4);
    FillCounting(buffer);
    ReportCapture capture;
    buffer[4] = 'x';
    const CharBuffer& view = buffer;
    EXPECT_EQ(view[100], 0);
    EXPECT_EQ(capture.Assertions(), 2u);
    EXPECT_TRUE(capture.HasCondition("idx < Count()"));
    EXPECT_TRUE(HoldsCounting(buffer, 4));
}

TEST(MicroBuffer, WorksWithOtherPlainElementTypes)
{
    struct Plane
    {
        float normal[2];
        float distance;
    };
    MicroBuffer<Plane, 4> planes(4);
    planes[3] = Plane{{1.0f, 0.0f}, 2.5f};
    planes.Resize(5, 0);
    EXPECT_FALSE(planes.IsInPlace());
    EXPECT_EQ(planes[3].distance, 2.5f);
    planes.Resize(2, 0);
    EXPECT_TRUE(planes.IsInPlace());
}
