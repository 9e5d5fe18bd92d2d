// Recycled blocks: an object deleted through its base goes back to its class's list and the next one reuses
// it; a larger derived class is left to the global operators.
#include "engine/memory/recycled.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

using namespace Vellum;

namespace
{
struct Notice
{
    virtual ~Notice() = default;
    int payload[6] = {};
};

struct FinishedNotice : Notice, Recycled<FinishedNotice>
{
    explicit FinishedNotice(int value) { payload[0] = value; }
};

struct LongerNotice final : FinishedNotice
{
    LongerNotice() : FinishedNotice(0) {}
    char more[64] = {};
};
} // namespace

TEST(Recycled, DeletedObjectsLendTheirBlocksToTheNextOnes)
{
    // Whatever earlier tests (or earlier runs of this one) left on the list is taken first: the two objects
    // take up to two listed blocks and give two back.
    const u32 start = FinishedNotice::GetRecycledCount();
    const u32 afterward = start - std::min(start, 2u) + 2;
    Notice* first = new FinishedNotice(1);
    Notice* second = new FinishedNotice(2);
    ASSERT_NE(first, second);
    EXPECT_EQ(FinishedNotice::GetRecycledCount(), start - std::min(start, 2u));
    delete first; // through the base: the class's own operator delete is found by the virtual destructor
    delete second;
    EXPECT_EQ(FinishedNotice::GetRecycledCount(), afterward);

    // Last in, first out, built afresh.
    FinishedNotice* again = new FinishedNotice(3);
    EXPECT_EQ(static_cast<Notice*>(again), second);
    EXPECT_EQ(again->payload[0], 3);
    EXPECT_EQ(again->payload[1], 0);
    delete again;
    EXPECT_EQ(FinishedNotice::GetRecycledCount(), afterward);
}

TEST(Recycled, LargerDerivedObjectsUseTheGlobalOperators)
{
    const u32 start = FinishedNotice::GetRecycledCount();
    std::unique_ptr<Notice> longer = std::make_unique<LongerNotice>();
    longer.reset();
    EXPECT_EQ(FinishedNotice::GetRecycledCount(), start);
}

namespace
{
// Used by the exit test only, so that its list is first made in the test's own process.
struct ExitNotice : Recycled<ExitNotice>
{
    int payload[4] = {};
};
} // namespace

TEST(RecycledDeathTest, AtExitTheListGivesItsBlocksBackAndLaterDeletesGoToTheHeap)
{
    EXPECT_EXIT(
        {
            // Made before the list, so destroyed after it: its object is deleted once the list has closed.
            static std::unique_ptr<ExitNotice> s_late;
            ExitNotice* first = new ExitNotice;
            ExitNotice* second = new ExitNotice;
            delete first;
            delete second;
            s_late = std::make_unique<ExitNotice>(); // takes a listed block; the other stays listed
            if (ExitNotice::GetRecycledCount() != 1)
            {
                std::exit(2);
            }
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}
