// Recycled blocks: an object deleted through its base goes back to its class's list and the next one reuses
// it; a larger derived class is left to the global operators.
#include "engine/memory/recycled.h"

#include <gtest/gtest.h>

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
    // Whatever earlier tests left on the list is taken first.
    const u32 start = FinishedNotice::GetRecycledCount();
    Notice* first = new FinishedNotice(1);
    Notice* second = new FinishedNotice(2);
    ASSERT_NE(first, second);
    delete first; // through the base: the class's own operator delete is found by the virtual destructor
    delete second;
    EXPECT_EQ(FinishedNotice::GetRecycledCount(), start + 2);

    // Last in, first out, built afresh.
    FinishedNotice* again = new FinishedNotice(3);
    EXPECT_EQ(static_cast<Notice*>(again), second);
    EXPECT_EQ(again->payload[0], 3);
    EXPECT_EQ(again->payload[1], 0);
    delete again;
    EXPECT_EQ(FinishedNotice::GetRecycledCount(), start + 2);
}

TEST(Recycled, LargerDerivedObjectsUseTheGlobalOperators)
{
    const u32 start = FinishedNotice::GetRecycledCount();
    std::unique_ptr<Notice> longer = std::make_unique<LongerNotice>();
    longer.reset();
    EXPECT_EQ(FinishedNotice::GetRecycledCount(), start);
}
