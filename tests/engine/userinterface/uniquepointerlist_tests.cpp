// The list of distinct pointers behind the UI manager's message listeners: order, refusals, the change
// counter and growth.
#include "engine/userinterface/uniquepointerlist.h"
#include "tests/support/reportcapture.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Vellum;
using VellumTest::ReportCapture;

namespace
{
// Uses the addresses of plain ints as the distinct pointers, since the list compares addresses and
// not the values behind them. Items copies a list out through GetSize and Get, so one comparison
// checks both content and order. The tests follow the change counter through accepted and refused
// calls, the capacity through growth, and the reports for a bad index.
std::vector<int*> Items(const UniquePointerList<int>& list)
{
    std::vector<int*> items;
    for (s32 i = 0; i < list.GetSize(); ++i)
    {
        items.push_back(list.Get(i));
    }
    return items;
}
} // namespace

TEST(UniquePointerList, KeepsOrderAndRefusesDuplicatesWithoutCountingThem)
{
    int a = 0, b = 0, c = 0;
    UniquePointerList<int> list;
    EXPECT_TRUE(list.Add(&a));
    EXPECT_TRUE(list.Add(&b));
    EXPECT_TRUE(list.Add(&c));
    EXPECT_EQ(list.GetModifiedCount(), 3);
    EXPECT_FALSE(list.Add(&b));
    EXPECT_EQ(list.GetModifiedCount(), 3);
    EXPECT_EQ(Items(list), (std::vector<int*>{&a, &b, &c}));
    EXPECT_EQ(list.IndexOf(&c), 2);

    EXPECT_TRUE(list.Remove(&a));
    EXPECT_EQ(Items(list), (std::vector<int*>{&b, &c}));
    EXPECT_FALSE(list.Remove(&a));
    // Three adds and one removal make 4; the refused duplicate and the failed second removal add
    // nothing.
    EXPECT_EQ(list.GetModifiedCount(), 4);
    EXPECT_EQ(list.IndexOf(&a), -1);
    EXPECT_FALSE(list.Contains(&a));
}

TEST(UniquePointerList, GrowsByHalfPlusOne)
{
    // Sized once up front: a vector that grew would move its ints and leave the list with dead
    // addresses.
    std::vector<int> values(60);
    UniquePointerList<int> list;
    EXPECT_EQ(list.GetCapacity(), 16);
    struct Step
    {
        s32 size;
        s32 capacity;
    };
    // 16 -> 25 -> 38 -> 58
    const Step steps[] = {{16, 16}, {17, 25}, {25, 25}, {26, 38}, {38, 38}, {39, 58}};
    // Carries over between steps, so each step adds just the difference. The 17th item finds 16
    // slots full and grows them to 16 * 3 / 2 + 1 = 25.
    s32 added = 0;
    for (const Step& step : steps)
    {
        while (added < step.size)
        {
            ASSERT_TRUE(list.Add(&values[size_t(added)]));
            ++added;
        }
        EXPECT_EQ(list.GetCapacity(), step.capacity) << step.size;
    }
    for (s32 i = 0; i < added; ++i)
    {
        EXPECT_EQ(list.Get(i), &values[size_t(i)]);
    }
    EXPECT_TRUE(list.Reserve(100));
    EXPECT_EQ(list.GetCapacity(), 100); // more than 58 * 3 / 2 + 1
}

TEST(UniquePointerList, IndexOutOfRangeIsReportedAndGivesNull)
{
    int a = 0;
    UniquePointerList<int> list;
    list.Add(&a);
    ReportCapture capture;
    // With one item, 1 is the first index past the end.
    EXPECT_EQ(list.Get(1), nullptr);
    EXPECT_EQ(list.Get(-1), nullptr);
    EXPECT_EQ(capture.Assertions(), 2u);
    EXPECT_TRUE(capture.HasMessage("Index 1d is out of range 0 - 1d."));
}
