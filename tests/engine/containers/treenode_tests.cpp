// The intrusive tree: child-list structure after attach, insert and detach, the child enumerator, misuse
// reports that leave the tree intact, and subtree deletion.
#include "engine/containers/treenode.h"
#include "tests/support/reportcapture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using Vellum::s32;
using Vellum::TreeNode;
using VellumTest::ReportCapture;

namespace
{
// The 0 in the base's arguments makes a tree that does not delete its children. The nodes in these
// tests are locals or held by unique_ptr, so a tree that deleted them would free them wrongly.
struct Node : TreeNode<Node, 0>
{
    explicit Node(int nodeId = 0) : id(nodeId) {}
    int id;
};

// Owns its children: destroying one deletes its subtree.
struct OwningNode : TreeNode<OwningNode, 1>
{
    // The counter belongs to the test and is reached through a pointer, so it must outlive every
    // node that is given it.
    explicit OwningNode(int* destroyedCounter) : destroyed(destroyedCounter) {}
    ~OwningNode() { ++*destroyed; }
    int* destroyed;
};

const char* const kContainerMessage = "this node is currently attached to a container!, use the "
                                      "container->DetachChild function to remove it from the container!";

// The children's ids in sibling order, read through the enumerator.
std::vector<int> Children(const Node& parent)
{
    std::vector<int> ids;
    for (Node::TNLocalChildrenEnumerator e(&parent); e.IsValid(); e++)
    {
        ids.push_back(e.Current()->id);
    }
    return ids;
}

// Checks every link of parent's child list against the tree's invariants.
::testing::AssertionResult ChildLinksConsistent(const Node& parent)
{
    // Either both ends are null or both are set; one without the other means that an attach or
    // detach updated only half of the parent.
    if ((parent.tnFirstChild == nullptr) != (parent.tnLastChild == nullptr))
    {
        return ::testing::AssertionFailure() << "first and last child disagree";
    }
    const Node* previous = nullptr;
    for (const Node* child = parent.tnFirstChild; child != nullptr; child = child->tnNext)
    {
        if (child->tnParent != &parent)
        {
            return ::testing::AssertionFailure() << "child " << child->id << " has another parent";
        }
        // For the first child previous is still null, so this also requires that nothing comes
        // before it.
        if (child->tnPrev != previous)
        {
            return ::testing::AssertionFailure() << "child " << child->id << " has a wrong previous link";
        }
        previous = child;
    }
    if (previous != parent.tnLastChild)
    {
        return ::testing::AssertionFailure() << "the walk does not end at the last child";
    }
    return ::testing::AssertionSuccess();
}

// Looks at the node's own three links only. Its children are left out, because a detached node may
// keep its subtree.
bool IsDetached(const Node& node)
{
    return node.tnParent == nullptr && node.tnPrev == nullptr && node.tnNext == nullptr;
}

class TreeNodeTest : public ::testing::Test
{
protected:
    // Gives the root `count` children with ids 1..count.
    void AddChildren(int count)
    {
        for (int i = 1; i <= count; ++i)
        {
            // Each node has its own allocation, so its address stays the same when the vector
            // grows. The tree stores raw pointers to the nodes and would break if they moved.
            nodes.push_back(std::make_unique<Node>(i));
            nodes.back()->AddToParent(&root);
        }
    }
    // Ids start at 1 and the vector at 0. The id must lie between 1 and the number of children
    // added.
    Node& Child(int id) { return *nodes[size_t(id - 1)]; }

    Node root{0};
    std::vector<std::unique_ptr<Node>> nodes;
};
} // namespace

TEST_F(TreeNodeTest, FirstChildSetsBothChildLinksAndSecondBecomesItsSibling)
{
    AddChildren(1);
    EXPECT_EQ(root.tnFirstChild, &Child(1));
    EXPECT_EQ(root.tnLastChild, &Child(1));
    Node second(2);
    second.AddToParent(&root);
    EXPECT_EQ(root.GetFirstChild(), &Child(1));
    EXPECT_EQ(root.tnLastChild, &second);
    EXPECT_EQ(Child(1).GetNextSibling(), &second);
    EXPECT_EQ(second.tnPrev, &Child(1));
    EXPECT_EQ(second.GetParent(), &root);
    EXPECT_TRUE(ChildLinksConsistent(root));
    // A local node dies before the fixture's root, so it is detached first; otherwise the root
    // would go on pointing to a destroyed child.
    second.Detach();
}

TEST_F(TreeNodeTest, AddToParentFrontPutsTheNodeFirstAndKeepsTheLastChild)
{
    AddChildren(2);
    Node front(9);
    front.AddToParentFront(&root);
    EXPECT_EQ(Children(root), (std::vector<int>{9, 1, 2}));
    // Only a first child has to set the parent's last link. With children already there, inserting
    // in front must leave it alone.
    EXPECT_EQ(root.tnLastChild, &Child(2));
    EXPECT_TRUE(ChildLinksConsistent(root));
    front.Detach();
}

TEST_F(TreeNodeTest, InsertBeforePlacesTheNodeBeforeItsSuccessor)
{
    AddChildren(3);
    Node beforeFirst(8);
    Node beforeThird(9);
    beforeFirst.InsertBefore(&Child(1)); // the first child: same as AddToParentFront
    beforeThird.InsertBefore(&Child(3));
    EXPECT_EQ(Children(root), (std::vector<int>{8, 1, 2, 9, 3}));
    EXPECT_EQ(root.tnFirstChild, &beforeFirst);
    EXPECT_EQ(root.tnLastChild, &Child(3));
    EXPECT_TRUE(ChildLinksConsistent(root));
    beforeFirst.Detach();
    beforeThird.Detach();
}

TEST_F(TreeNodeTest, InsertInParentTakesTheIndexOrAppends)
{
    struct Case
    {
        int children;
        s32 index;
        // The position the node really gets, which can differ from the one asked for: index 7
        // among five children appends and returns 5, and so does -1.
        s32 expectedResult;
        std::vector<int> expectedOrder;
    };
    const Case cases[] = {
        {0, 0, 0, {99}},
        {5, 0, 0, {99, 1, 2, 3, 4, 5}},
        {5, 2, 2, {1, 2, 99, 3, 4, 5}},
        {5, 4, 4, {1, 2, 3, 4, 99, 5}},
        {5, 5, 5, {1, 2, 3, 4, 5, 99}},
        {5, 7, 5, {1, 2, 3, 4, 5, 99}},
        {5, -1, 5, {1, 2, 3, 4, 5, 99}},
    };
    for (const Case& c : cases)
    {
        Node parent(0);
        std::vector<std::unique_ptr<Node>> children;
        for (int i = 1; i <= c.children; ++i)
        {
            children.push_back(std::make_unique<Node>(i));
            children.back()->AddToParent(&parent);
        }
        Node inserted(99);
        EXPECT_EQ(inserted.InsertInParent(&parent, c.index), c.expectedResult) << "index " << c.index;
        EXPECT_EQ(Children(parent), c.expectedOrder) << "index " << c.index;
        EXPECT_TRUE(ChildLinksConsistent(parent));
        // Asks the tree itself for the position by way of the siblings, so the returned index
        // can't disagree with the links.
        EXPECT_EQ(inserted.GetIndexInParent(), c.expectedResult);
    }
}

TEST_F(TreeNodeTest, DetachJoinsTheNeighboursAndClearsOnlyTheNodesOwnSiblingLinks)
{
    struct Case
    {
        int children;
        int detached;
        std::vector<int> remaining;
    };
    const Case cases[] = {
        {1, 1, {}},
        {3, 1, {2, 3}},
        {3, 2, {1, 3}},
        {3, 3, {1, 2}},
    };
    for (const Case& c : cases)
    {
        Node parent(0);
        std::vector<std::unique_ptr<Node>> children;
        for (int i = 1; i <= c.children; ++i)
        {
            children.push_back(std::make_unique<Node>(i));
            children.back()->AddToParent(&parent);
        }
        Node& node = *children[size_t(c.detached - 1)];
        // Gives the node a child of its own, to show that Detach cuts the node from its parent and
        // siblings but leaves its child list untouched.
        Node grandchild(50);
        grandchild.AddToParent(&node);

        node.Detach();
        EXPECT_EQ(Children(parent), c.remaining) << "detached " << c.detached;
        EXPECT_TRUE(ChildLinksConsistent(parent));
        EXPECT_TRUE(IsDetached(node));
        EXPECT_EQ(Children(node), (std::vector<int>{50})) << "the subtree travels with the node";
        // The grandchild is declared last and dies first, while its parent is still alive, so it
        // has to leave the child list before that.
        grandchild.Detach();
    }
}

TEST_F(TreeNodeTest, ReattachedNodeBringsItsSubtreeToTheNewParent)
{
    AddChildren(2);
    Node grandchild(21);
    grandchild.AddToParent(&Child(2));
    Node otherRoot(100);

    // Needed before the move: attaching a node that still has a parent is refused with a report,
    // not treated as a move.
    Child(2).Detach();
    Child(2).AddToParent(&otherRoot);
    EXPECT_EQ(Children(root), (std::vector<int>{1}));
    EXPECT_EQ(Children(otherRoot), (std::vector<int>{2}));
    EXPECT_EQ(grandchild.GetParent(), &Child(2));
    EXPECT_TRUE(ChildLinksConsistent(root));
    EXPECT_TRUE(ChildLinksConsistent(otherRoot));
    grandchild.Detach();
    // otherRoot is a local and goes away before the fixture's nodes do. Without this, Child(2)
    // would keep a parent pointer to a destroyed node.
    Child(2).Detach();
}

TEST_F(TreeNodeTest, IndexInParentCountsEarlierSiblings)
{
    AddChildren(4);
    for (int id = 1; id <= 4; ++id)
    {
        EXPECT_EQ(Child(id).GetIndexInParent(), id - 1);
    }
}

TEST_F(TreeNodeTest, ChildEnumeratorOnALeafIsFinishedAtOnceAndReportsReadsPastTheEnd)
{
    Node leaf(1);
    Node::TNLocalChildrenEnumerator e(&leaf);
    EXPECT_FALSE(e.IsValid());

    ReportCapture capture;
    // Reading past the end gives null together with a report, while moving past the end, in either
    // increment form, simply leaves the enumerator finished.
    EXPECT_EQ(e.Current(), nullptr);
    EXPECT_TRUE(capture.HasCondition("current"));
    e++;
    ++e;
    EXPECT_FALSE(e.IsValid());
}

TEST_F(TreeNodeTest, AttachingAnAttachedNodeIsReportedAndChangesNeitherList)
{
    AddChildren(3);
    Node otherRoot(100);
    Node otherChild(101);
    otherChild.AddToParent(&otherRoot);

    ReportCapture capture;
    // All four ways of attaching are tried on a node that already sits between two siblings. Each
    // must stop before writing a link, or one of the two child lists would be left half changed.
    Child(2).AddToParent(&otherRoot);
    Child(2).AddToParentFront(&otherRoot);
    Child(2).InsertBefore(&otherChild);
    EXPECT_EQ(Child(2).InsertInParent(&otherRoot, 0), -1);
    EXPECT_EQ(capture.Assertions(), 4u);
    EXPECT_TRUE(capture.HasCondition("!tnParent"));
    // The parent is a real node, not the container marker, so only the general condition may be
    // reported.
    EXPECT_FALSE(capture.HasCondition("tnParent!=(T)1"));

    EXPECT_EQ(Children(root), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(Children(otherRoot), (std::vector<int>{101}));
    EXPECT_TRUE(ChildLinksConsistent(root));
    EXPECT_TRUE(ChildLinksConsistent(otherRoot));
    otherChild.Detach();
}

TEST_F(TreeNodeTest, NodeHeldByAContainerIsNeitherAttachedNorDetached)
{
    AddChildren(1);
    Node held(7);
    // The marker is the pointer value 1 seen in the reported condition. It is not a node and must
    // never be followed. The test sets it by hand to act as the container.
    held.tnParent = Node::ContainerMarker();

    ReportCapture capture;
    held.AddToParent(&root);
    EXPECT_TRUE(capture.HasCondition("tnParent!=(T)1"));
    EXPECT_TRUE(capture.HasMessage(kContainerMessage));
    // The marker is not null either, so attaching fails this condition as well as the one about
    // containers.
    EXPECT_TRUE(capture.HasCondition("!tnParent"));
    capture.Clear();

    held.Detach();
    EXPECT_TRUE(capture.HasCondition("tnParent!=(T)1"));
    // Detach gives a single report and leaves the marker in place, so the node still counts as
    // held by its container. The capture was cleared before, so the reports from attaching are not
    // included.
    EXPECT_EQ(capture.Assertions(), 1u);
    EXPECT_EQ(held.tnParent, Node::ContainerMarker());
    EXPECT_EQ(Children(root), (std::vector<int>{1}));
    EXPECT_TRUE(ChildLinksConsistent(root));
    // Takes the marker off before the node is destroyed, so that it ends its life as an ordinary
    // detached node.
    held.tnParent = nullptr;
}

TEST_F(TreeNodeTest, DetachingADetachedNodeIsReported)
{
    Node loose(1);
    ReportCapture capture;
    loose.Detach();
    EXPECT_TRUE(capture.HasCondition("tnParent"));
    EXPECT_TRUE(IsDetached(loose));
}

TEST_F(TreeNodeTest, InsertBeforeASuccessorWithoutParentIsReportedAndChangesNothing)
{
    Node loose(1);
    Node node(2);
    ReportCapture capture;
    // The new node would take its parent from the successor. A successor without one has no child
    // list to insert into, so the call is refused.
    node.InsertBefore(&loose);
    EXPECT_TRUE(capture.HasCondition("newSuccessor->tnParent"));
    EXPECT_TRUE(IsDetached(node));
    EXPECT_TRUE(IsDetached(loose));
}

TEST_F(TreeNodeTest, AttachingANodeInsideItsOwnSubtreeIsRefused)
{
    AddChildren(1);
    Node grandchild(11);
    grandchild.AddToParent(&Child(1));
    // Detached first, so that the refusals below come from the check for cycles and not from the
    // node still having a parent.
    Child(1).Detach();

    ReportCapture capture;
    Child(1).AddToParent(&Child(1));
    // The grandchild lies below Child(1), so this link would close a ring in which each is an
    // ancestor of the other. The call before it is the shortest such ring, a node under itself.
    Child(1).AddToParent(&grandchild);
    EXPECT_EQ(capture.Assertions(), 2u);
    EXPECT_TRUE(IsDetached(Child(1)));
    EXPECT_EQ(Children(Child(1)), (std::vector<int>{11}));
    EXPECT_EQ(grandchild.GetParent(), &Child(1));
    grandchild.Detach();
}

TEST_F(TreeNodeTest, IndexOfANodeWithoutParentIsReported)
{
    Node loose(1);
    ReportCapture capture;
    // -1 can't be mistaken for a position, since real ones start at 0.
    EXPECT_EQ(loose.GetIndexInParent(), -1);
    EXPECT_EQ(capture.Assertions(), 1u);
}

TEST(TreeNodeDestruction, OwningTreeDeletesTheWholeSubtree)
{
    int destroyed = 0;
    OwningNode* root = new OwningNode(&destroyed);
    OwningNode* child = new OwningNode(&destroyed);
    child->AddToParent(root);
    (new OwningNode(&destroyed))->AddToParent(root);
    (new OwningNode(&destroyed))->AddToParent(child);
    (new OwningNode(&destroyed))->AddToParent(child);
    // Only the root is deleted by hand. Five destructor calls are expected: the root, its two
    // children and the two nodes below the first child. The nodes must come from new, because the
    // tree deletes them.
    delete root;
    EXPECT_EQ(destroyed, 5);
}

TEST(TreeNodeDestruction, NonOwningTreeLeavesTheChildrenAlone)
{
    struct CountedNode : TreeNode<CountedNode, 0>
    {
        explicit CountedNode(int* destroyedCounter) : destroyed(destroyedCounter) {}
        ~CountedNode() { ++*destroyed; }
        int* destroyed;
    };
    int destroyed = 0;
    CountedNode* parent = new CountedNode(&destroyed);
    CountedNode* child = new CountedNode(&destroyed);
    child->AddToParent(parent);
    delete parent;
    // Checked before the child is deleted, as that would raise the count to 2. The child survives
    // its parent, so the test has to delete it itself.
    EXPECT_EQ(destroyed, 1);
    delete child;
}
