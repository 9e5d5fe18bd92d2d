// The engine's list: order after each kind of insertion, removal at every position, the fill method and
// node ownership, iteration, and misuse that is reported without touching the list.
#include "engine/containers/list.h"
#include "engine/memory/freelist.h"
#include "engine/memory/memorypool.h"
#include "tests/support/reportcapture.h"

#include <gtest/gtest.h>

#include <vector>

using Vellum::FreeList;
using Vellum::List;
using Vellum::ListNode;
using VellumTest::ReportCapture;

namespace
{
// A value that counts how many of its kind are alive.
struct Counted
{
    // Static, so the count would carry over from one test to the next; the fixture's SetUp sets it
    // back to zero before each test.
    static int s_live;
    Counted() : id(0) { ++s_live; }
    Counted(int value) : id(value) { ++s_live; }
    Counted(const Counted& other) : id(other.id) { ++s_live; }
    // Assignment gives a new id to an object that is already counted, so it must leave s_live
    // alone. Constructors, the copying one included, and the destructor are what move the count.
    Counted& operator=(const Counted&) = default;
    ~Counted() { --s_live; }
    int id;
};
int Counted::s_live = 0;

// Walks with IsValid and the prefix increment, while the Counted overload below walks with the
// comparison to End and the postfix increment, so the two helpers together exercise both loop
// styles.
template <typename T> std::vector<int> Values(const List<T>& list)
{
    std::vector<int> values;
    for (typename List<T>::Iterator it = list.Begin(); it.IsValid(); ++it)
    {
        values.push_back(int(it.Current()));
    }
    return values;
}

// A plain overload wins over the template for List<Counted>. It is needed because a Counted has no
// conversion to int; the id is read instead.
std::vector<int> Values(const List<Counted>& list)
{
    std::vector<int> values;
    for (List<Counted>::Iterator it = list.Begin(); it != list.End(); it++)
    {
        values.push_back(it.Current().id);
    }
    return values;
}

// Checks the links both ways against head, tail and count.
template <typename T>::testing::AssertionResult IsConsistent(const List<T>& list)
{
    int count = 0;
    // Starts as null, so the first pass also requires the head to have no previous node. On an
    // empty list it stays null, and the tail must then be null as well.
    const ListNode<T>* previous = nullptr;
    for (const ListNode<T>* node = list.GetHead(); node != nullptr; node = node->next)
    {
        if (node->prev != previous)
        {
            return ::testing::AssertionFailure() << "node " << count << " has a wrong previous link";
        }
        previous = node;
        ++count;
    }
    if (previous != list.GetTail())
    {
        return ::testing::AssertionFailure() << "the walk does not end at the tail";
    }
    if (count != list.GetCount())
    {
        return ::testing::AssertionFailure() << "count " << list.GetCount() << " but " << count << " nodes";
    }
    return ::testing::AssertionSuccess();
}

// The four nodes are members of the fixture, so they outlive the lists declared inside a test
// body, and a list never ends up holding a node that has already been destroyed.
class ListTest : public ::testing::Test
{
protected:
    void SetUp() override { Counted::s_live = 0; }
    ListNode<int> a{1}, b{2}, c{3}, d{4};
};
} // namespace

TEST_F(ListTest, CreateOnAnEmptyListMakesTheNodeHeadAndTail)
{
    List<int> list;
    list.Create(7);
    EXPECT_EQ(list.GetCount(), 1);
    ASSERT_NE(list.GetHead(), nullptr);
    EXPECT_EQ(list.GetHead(), list.GetTail());
    EXPECT_EQ(list.GetHead()->value, 7);
    EXPECT_EQ(list.GetHead()->prev, nullptr);
    EXPECT_EQ(list.GetHead()->next, nullptr);
}

TEST_F(ListTest, InsertionsKeepTheirOrder)
{
    List<int> heads;
    heads.AddHead(&a);
    heads.AddHead(&b);
    heads.AddHead(&c);
    EXPECT_EQ(Values(heads), (std::vector<int>{3, 2, 1}));
    EXPECT_TRUE(IsConsistent(heads));

    List<int> tails;
    // Fresh nodes are needed here because a, b and c are still linked into heads, and a node that
    // is already in a list is refused with a report.
    ListNode<int> x{1}, y{2}, z{3};
    tails.AddTail(&x);
    tails.AddTail(&y);
    tails.AddTail(&z);
    EXPECT_EQ(Values(tails), (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(IsConsistent(tails));

    List<int> created;
    created.Create(1);
    created.Create(2);
    created.Create(3);
    EXPECT_EQ(Values(created), (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(IsConsistent(created));
}

TEST_F(ListTest, RemoveUnlinksAtEveryPosition)
{
    struct Case
    {
        int removed; // 1..4
        std::vector<int> remaining;
    };
    const Case cases[] = {{1, {2, 3, 4}}, {2, {1, 3, 4}}, {3, {1, 2, 4}}, {4, {1, 2, 3}}};
    for (const Case& testCase : cases)
    {
        // Built anew for each case, so no links from the previous case are left in the nodes. Case
        // 2, for example, removes nodes[1] and expects 1, 3, 4 to remain, joined in both
        // directions.
        ListNode<int> nodes[4] = {ListNode<int>{1}, ListNode<int>{2}, ListNode<int>{3}, ListNode<int>{4}};
        List<int> list;
        for (ListNode<int>& node : nodes)
        {
            list.AddTail(&node);
        }
        list.Remove(&nodes[testCase.removed - 1]);
        EXPECT_EQ(Values(list), testCase.remaining) << "removed " << testCase.removed;
        EXPECT_TRUE(IsConsistent(list));
        list.Clear();
    }
}

TEST_F(ListTest, RemovingTheHeadOfTwoLeavesTheOtherAsHeadAndTail)
{
    List<int> list;
    list.AddTail(&a);
    list.AddTail(&b);
    list.Remove(&a);
    EXPECT_EQ(list.GetHead(), &b);
    EXPECT_EQ(list.GetTail(), &b);
    // Before the removal b pointed back at a. The link has to be cleared, since the head of a list
    // has no previous node.
    EXPECT_EQ(b.prev, nullptr);
    list.Clear();
}

TEST_F(ListTest, EmptiedListMayBeFilledTheOtherWay)
{
    List<int> list;
    list.Create(5);
    list.Remove(list.GetHead());
    EXPECT_EQ(list.GetCount(), 0);
    EXPECT_EQ(list.GetHead(), nullptr);
    EXPECT_EQ(list.GetTail(), nullptr);

    // Capturing starts once the list has been emptied. Nodes were created before and one is added
    // now; with no node left, the earlier way of filling no longer binds the list. The Clear below
    // frees the choice again, so Create is accepted after AddHead.
    ReportCapture capture;
    list.AddHead(&a);
    EXPECT_TRUE(capture.Reports().empty());
    list.Clear();
    list.Create(6);
    EXPECT_TRUE(capture.Reports().empty());
}

TEST_F(ListTest, InsertingTheOtherWayIsReportedAndStillInserts)
{
    List<Counted> list;
    // The temporary is gone at the end of this statement, so one Counted stays alive: the copy
    // inside callerNode.
    ListNode<Counted> callerNode(Counted(2));
    list.AddTail(&callerNode);
    {
        ReportCapture capture;
        list.Create(Counted(3));
        // The first insertion was an add, which fixed the fill method. Create breaks that rule and
        // is reported, yet the node still goes in, as the values 2 and 3 show.
        EXPECT_TRUE(capture.HasCondition("method == METHOD_CREATE"));
    }
    EXPECT_EQ(Values(list), (std::vector<int>{2, 3}));
    EXPECT_EQ(Counted::s_live, 2);

    // The list frees only the node it made; the caller's node lives on.
    list.Clear();
    EXPECT_EQ(Counted::s_live, 1);
    EXPECT_EQ(callerNode.value.id, 2);

    List<Counted> created;
    created.Create(Counted(1));
    {
        ReportCapture capture;
        // The same mix the other way round. The Clear above let go of callerNode, so it can be
        // linked again, and the report is about the fill method only.
        created.AddTail(&callerNode);
        EXPECT_TRUE(capture.HasCondition("method == METHOD_ADD"));
    }
    EXPECT_EQ(Values(created), (std::vector<int>{1, 2}));
    created.Remove(&callerNode);
    created.Clear();
    // The created node with id 1 has been freed. The one value left is callerNode's, so neither
    // Remove nor Clear destroyed a node that the caller owns.
    EXPECT_EQ(Counted::s_live, 1);
}

TEST_F(ListTest, ClearFreesCreatedNodesAndLeavesCallerNodesAlive)
{
    {
        List<Counted> list;
        list.Create(Counted(1));
        list.Create(Counted(2));
        EXPECT_EQ(Counted::s_live, 2);
        list.Clear();
        EXPECT_EQ(Counted::s_live, 0);
        EXPECT_EQ(list.GetCount(), 0);
        // Left in the list on purpose, so that the destructor at the end of this block has a node
        // to free.
        list.Create(Counted(3));
    }
    EXPECT_EQ(Counted::s_live, 0) << "the destructor clears";

    ListNode<Counted> first(Counted(1));
    ListNode<Counted> second(Counted(2));
    List<Counted> list;
    list.AddTail(&first);
    list.AddTail(&second);
    list.Clear();
    EXPECT_EQ(Counted::s_live, 2);
    EXPECT_EQ(first.next, &second) << "a caller's node keeps its links";
    list.AddTail(&first); // and may be linked again
    EXPECT_EQ(list.GetCount(), 1);
    list.Clear();
}

TEST_F(ListTest, IteratorOnAnEmptyListIsAtTheEnd)
{
    List<int> list;
    EXPECT_FALSE(list.Begin().IsValid());
    EXPECT_TRUE(list.Begin() == list.End());
}

TEST_F(ListTest, ReadingPastTheEndIsReported)
{
    List<int> list;
    list.Create(1);
    List<int>::Iterator it = list.Begin();
    // The postfix form returns the old position, still on the value 1, while the iterator itself
    // moves past the only element.
    List<int>::Iterator before = it++;
    EXPECT_EQ(before.Current(), 1);
    ReportCapture capture;
    // The returned value is ignored because there is no element behind it; what counts is the
    // report. Advancing once more must leave the iterator at the end.
    it.Current();
    EXPECT_TRUE(capture.HasCondition("curr"));
    ++it;
    EXPECT_FALSE(it.IsValid());
}

TEST_F(ListTest, NullNodesAreReportedAndNothingIsInserted)
{
    List<int> list;
    ReportCapture capture;
    list.AddHead(nullptr);
    list.AddTail(nullptr);
    list.Remove(nullptr);
    // Three calls are made with null but two assertions are expected, so a change that makes each
    // of the three assert would fail here.
    EXPECT_EQ(capture.Assertions(), 2u);
    EXPECT_TRUE(capture.HasCondition("node"));
    EXPECT_EQ(list.GetCount(), 0);
    // No method was fixed by the refused insertions.
    capture.Clear();
    list.Create(1);
    EXPECT_TRUE(capture.Reports().empty());
}

TEST_F(ListTest, LinkingANodeThatIsAlreadyInAListIsReportedAndChangesNeitherList)
{
    List<int> first;
    List<int> second;
    first.AddTail(&a);
    first.AddTail(&b);
    second.AddTail(&c);

    ReportCapture capture;
    // b is the tail and a the head of first, so b has no next node and a has no previous one.
    // Testing just one of the two links for null would miss one of these cases.
    first.AddTail(&b);
    first.AddHead(&a);
    second.AddHead(&b);
    EXPECT_EQ(capture.Assertions(), 3u);
    EXPECT_EQ(Values(first), (std::vector<int>{1, 2}));
    EXPECT_EQ(Values(second), (std::vector<int>{3}));
    EXPECT_TRUE(IsConsistent(first));
    EXPECT_TRUE(IsConsistent(second));
    first.Clear();
    second.Clear();
}

TEST_F(ListTest, RemovingAForeignOrRemovedNodeIsReportedAndChangesNeitherList)
{
    List<int> first;
    List<int> second;
    first.AddTail(&a);
    first.AddTail(&b);
    first.AddTail(&c);
    second.AddTail(&d);

    ReportCapture capture;
    second.Remove(&b); // b belongs to the first list
    // d is the only node of second, so both of its links are null. The links alone can't tell that
    // it belongs to another list.
    first.Remove(&d);
    first.Remove(&b);
    first.Remove(&b); // removed before: its stale links must not be followed
    // Four removals and three reports: the first removal of b from its own list is valid and stays
    // silent.
    EXPECT_EQ(capture.Assertions(), 3u);
    EXPECT_EQ(Values(first), (std::vector<int>{1, 3}));
    EXPECT_EQ(Values(second), (std::vector<int>{4}));
    EXPECT_TRUE(IsConsistent(first));
    EXPECT_TRUE(IsConsistent(second));
    first.Clear();
    second.Clear();
}

TEST_F(ListTest, CreatedNodesComeFromAndReturnToTheNodePool)
{
    // Allocated with new and never deleted in this test, because passing true below makes the list
    // delete the pool.
    FreeList* pool = new FreeList(nullptr, sizeof(ListNode<Counted>));
    {
        List<Counted> list(pool, true);
        list.Create(Counted(1));
        list.Create(Counted(2));
        ListNode<Counted>* head = list.GetHead();
        list.Remove(head);
        // The count covers the nodes lying unused in the pool, not those in the list: one of the
        // two was removed, so it is 1 while the other is still linked.
        EXPECT_EQ(pool->GetCount(), 1u);
        EXPECT_EQ(Counted::s_live, 1) << "a node's value is destroyed when it goes back to the pool";
        list.Create(Counted(3));
        EXPECT_EQ(list.GetTail(), head) << "the pooled node is reused";
        EXPECT_EQ(Values(list), (std::vector<int>{2, 3}));
    }
    EXPECT_EQ(Counted::s_live, 0); // the list deleted its pool, which freed the nodes
}

TEST_F(ListTest, PoolTooSmallForNodesIsReportedAndNothingIsCreated)
{
    // Four bytes can't hold a node, which has two links and a value. The pool lives on the stack,
    // so the list gets false and must not delete it.
    FreeList pool(nullptr, 4);
    List<Counted> list(&pool, false);
    ReportCapture capture;
    list.Create(Counted(1));
    EXPECT_TRUE(capture.HasCondition("node"));
    EXPECT_EQ(list.GetCount(), 0);
}

TEST_F(ListTest, NodesFromAMemoryPoolAreLinkedAndGivenBack)
{
    // Declared before the list, so it is destroyed after it. To the list these are the caller's
    // nodes: it links them but does not free them, and the test has to hand each one back.
    Vellum::MemoryPool<ListNode<Counted>> pool(4, "nodes");
    List<Counted> list;
    for (int id = 1; id <= 3; ++id)
    {
        ListNode<Counted>* node = pool.Alloc();
        node->value = Counted(id);
        list.AddHead(node);
    }
    EXPECT_EQ(Values(list), (std::vector<int>{3, 2, 1}));
    while (list.GetHead() != nullptr)
    {
        ListNode<Counted>* node = list.GetHead();
        // Unlink first, then free: Remove works on the node's links, and the list must not keep a
        // node that the pool may hand out again. Each pass shortens the list, which ends the loop.
        list.Remove(node);
        pool.Free(node);
    }
    EXPECT_EQ(pool.GetUsedCount(), 0u);
}
