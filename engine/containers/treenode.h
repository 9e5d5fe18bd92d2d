// The engine's intrusive tree: an owner class T derives from TreeNode<T,N> and so carries the links that
// place it among other T objects (parent, siblings, first and last child) with no node allocation and no
// container object. The UI's component hierarchy and the component definitions are such trees.
//
//   class Widget : public TreeNode<Widget, 0> { ... };
//   child->AddToParent(panel);
//   for (Widget::TNLocalChildrenEnumerator e(panel); e.IsValid(); e++) { e.Current()->Draw(); }
#pragma once

#include "engine/containers/enumerator.h"
#include "engine/debug/debugreport.h"
#include "engine/types/basictypes.h"

#include <cstdint>

namespace Vellum
{
// Owner is the class that derives from the node (the tree's T). N other than 0 makes a node delete its
// children (and so its whole subtree) when it is destroyed; with N = 0 the owner disposes of them itself.
// A tree belongs to one thread at a time and takes no lock. A caller's misuse (attaching a node that is
// still attached, detaching one that is not) is reported and leaves every child list as it was.
template <typename Owner, int N> class TreeNode
{
public:
    using TNEnumerator = ::Vellum::TNEnumerator<Owner>;
    using TNLocalChildrenEnumerator = ::Vellum::TNLocalChildrenEnumerator<Owner>;

    TreeNode() = default;
    TreeNode(const TreeNode&) = delete;
    TreeNode& operator=(const TreeNode&) = delete;
    // Does not detach the node from its parent: the owner does that before it goes.
    ~TreeNode();

    // The parent link is the container marker (see ContainerMarker) while a container holds the node.
    Owner* GetParent() const { return tnParent; }
    Owner* GetFirstChild() const { return tnFirstChild; }
    Owner* GetNextSibling() const { return tnNext; }

    // Attaches this detached node as the parent's last child; its own children come along.
    void AddToParent(Owner* parent);
    // Attaches this detached node as the parent's first child.
    void AddToParentFront(Owner* parent);
    // Attaches this detached node to newSuccessor's parent, directly before newSuccessor.
    void InsertBefore(Owner* newSuccessor);
    // Attaches this detached node as the parent's child at the 0-based index and returns the index it took;
    // an index that is negative or not below the child count appends and returns the old child count.
    // Returns -1 when the attach was refused (reported).
    s32 InsertInParent(Owner* parent, s32 index);
    // Removes this node from its parent's child list; it keeps its own children.
    void Detach();
    // The number of siblings before this node; -1 (reported) for a node without a parent.
    s32 GetIndexInParent() const;

    // The parent-link value that marks a node held by a container outside the tree; that container
    // removes it with its own DetachChild. The tree never follows this link.
    static Owner* ContainerMarker() { return reinterpret_cast<Owner*>(std::uintptr_t{1}); }

    // The links, all pointers to owners and all null in a detached node without children. Read them
    // freely; only the tree operations change them, apart from a container that sets and clears the
    // marker in tnParent of a detached node it holds.
    Owner* tnParent = nullptr;
    Owner* tnPrev = nullptr;
    Owner* tnNext = nullptr;
    Owner* tnFirstChild = nullptr;
    Owner* tnLastChild = nullptr;

private:
    // Null-preserving conversions between an owner and its embedded node.
    static TreeNode* NodeOf(Owner* owner) { return owner; }
    static const TreeNode* NodeOf(const Owner* owner) { return owner; }
    Owner* Self() { return static_cast<Owner*>(this); }

    // The reports that run before every attach; false when the node must stay where it is.
    bool PassesAttachChecks();
    // False (reported) for a null parent, a parent held by a container, or one inside this node's subtree.
    bool IsUsableParent(Owner* parent);
    bool LinkLast(Owner* parent);
    bool LinkFirst(Owner* parent);
    bool LinkBefore(Owner* newSuccessor);
};

template <typename Owner, int N> TreeNode<Owner, N>::~TreeNode()
{
    if constexpr (N != 0)
    {
        Owner* child = tnFirstChild;
        while (child != nullptr)
        {
            Owner* next = NodeOf(child)->tnNext;
            delete child;
            child = next;
        }
    }
}

template <typename Owner, int N> bool TreeNode<Owner, N>::PassesAttachChecks()
{
    // The conditions below name the owner pointer type T, as the tree's reports always have.
    using T = Owner*;
    // clang-format off
    DEBUG_ASSERT_MSG(tnParent!=(T)1, "this node is currently attached to a container!, use the container->DetachChild function to remove it from the container!");
    DEBUG_ASSERT(!tnParent);
    // clang-format on
    return tnParent == nullptr;
}

template <typename Owner, int N> bool TreeNode<Owner, N>::IsUsableParent(Owner* parent)
{
    if (parent == nullptr || parent == ContainerMarker())
    {
        DEBUG_ASSERT_MSG(parent != nullptr && parent != ContainerMarker(),
                         "A node needs a parent node to attach to.");
        return false;
    }
    for (Owner* ancestor = parent; ancestor != nullptr && ancestor != ContainerMarker();
         ancestor = NodeOf(ancestor)->tnParent)
    {
        if (ancestor == Self())
        {
            DEBUG_ASSERT_MSG(ancestor != Self(), "A node cannot be attached inside its own subtree.");
            return false;
        }
    }
    return true;
}

template <typename Owner, int N> bool TreeNode<Owner, N>::LinkLast(Owner* parent)
{
    if (!PassesAttachChecks() || !IsUsableParent(parent))
    {
        return false;
    }
    TreeNode* parentNode = NodeOf(parent);
    tnParent = parent;
    tnPrev = parentNode->tnLastChild;
    if (tnPrev != nullptr)
    {
        NodeOf(tnPrev)->tnNext = Self();
    }
    else
    {
        parentNode->tnFirstChild = Self();
    }
    parentNode->tnLastChild = Self();
    tnNext = nullptr;
    return true;
}

template <typename Owner, int N> bool TreeNode<Owner, N>::LinkFirst(Owner* parent)
{
    if (!PassesAttachChecks() || !IsUsableParent(parent))
    {
        return false;
    }
    TreeNode* parentNode = NodeOf(parent);
    tnParent = parent;
    tnNext = parentNode->tnFirstChild;
    if (tnNext != nullptr)
    {
        NodeOf(tnNext)->tnPrev = Self();
    }
    else
    {
        parentNode->tnLastChild = Self();
    }
    parentNode->tnFirstChild = Self();
    tnPrev = nullptr;
    return true;
}

template <typename Owner, int N> bool TreeNode<Owner, N>::LinkBefore(Owner* newSuccessor)
{
    if (newSuccessor == nullptr)
    {
        DEBUG_ASSERT_MSG(newSuccessor != nullptr, "A node can only be inserted before another node.");
        return false;
    }
    TreeNode* successor = NodeOf(newSuccessor);
    DEBUG_ASSERT(newSuccessor->tnParent);
    if (successor->tnParent == nullptr)
    {
        return false;
    }
    if (successor->tnPrev == nullptr)
    {
        return LinkFirst(successor->tnParent);
    }
    if (!PassesAttachChecks() || !IsUsableParent(successor->tnParent))
    {
        return false;
    }
    tnParent = successor->tnParent;
    tnNext = newSuccessor;
    tnPrev = successor->tnPrev;
    NodeOf(tnPrev)->tnNext = Self();
    successor->tnPrev = Self();
    return true;
}

template <typename Owner, int N> void TreeNode<Owner, N>::AddToParent(Owner* parent)
{
    LinkLast(parent);
}

template <typename Owner, int N> void TreeNode<Owner, N>::AddToParentFront(Owner* parent)
{
    LinkFirst(parent);
}

template <typename Owner, int N> void TreeNode<Owner, N>::InsertBefore(Owner* newSuccessor)
{
    LinkBefore(newSuccessor);
}

template <typename Owner, int N> s32 TreeNode<Owner, N>::InsertInParent(Owner* parent, s32 index)
{
    if (!IsUsableParent(parent))
    {
        return -1;
    }
    s32 position = 0;
    for (Owner* child = NodeOf(parent)->tnFirstChild; child != nullptr; child = NodeOf(child)->tnNext)
    {
        if (position == index)
        {
            return LinkBefore(child) ? index : -1;
        }
        ++position;
    }
    return LinkLast(parent) ? position : -1;
}

template <typename Owner, int N> void TreeNode<Owner, N>::Detach()
{
    using T = Owner*;
    // clang-format off
    DEBUG_ASSERT_MSG(tnParent!=(T)1, "this node is currently attached to a container!, use the container->DetachChild function to remove it from the container!");
    // clang-format on
    if (tnParent == ContainerMarker())
    {
        return;
    }
    DEBUG_ASSERT(tnParent);
    if (tnParent == nullptr)
    {
        return;
    }
    TreeNode* parentNode = NodeOf(tnParent);
    if (tnPrev != nullptr)
    {
        NodeOf(tnPrev)->tnNext = tnNext;
    }
    else
    {
        parentNode->tnFirstChild = tnNext;
    }
    if (tnNext != nullptr)
    {
        NodeOf(tnNext)->tnPrev = tnPrev;
    }
    else
    {
        parentNode->tnLastChild = tnPrev;
    }
    tnPrev = nullptr;
    tnNext = nullptr;
    tnParent = nullptr;
}

template <typename Owner, int N> s32 TreeNode<Owner, N>::GetIndexInParent() const
{
    const bool hasParent = tnParent != nullptr && tnParent != ContainerMarker();
    if (!hasParent)
    {
        DEBUG_ASSERT_MSG(hasParent, "Only a node with a parent node has an index in it.");
        return -1;
    }
    s32 index = 0;
    for (const Owner* child = NodeOf(tnParent)->tnFirstChild; child != nullptr; child = NodeOf(child)->tnNext)
    {
        if (NodeOf(child) == this)
        {
            return index;
        }
        ++index;
    }
    return -1;
}
} // namespace Vellum
