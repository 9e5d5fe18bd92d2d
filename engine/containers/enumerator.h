// Enumerators over the intrusive tree: an abstract walk that stands on one node at a time, and the walk over
// one node's direct children. Trees hand these out by value; the UI adds its own walks on the same base.
#pragma once

#include "engine/debug/debugreport.h"

namespace Vellum
{
// The tree's walk over owners of type T. An enumerator does not own the nodes it visits; the tree must not
// change under a walk that is still in use.
template <typename T> class TNEnumerator
{
public:
    // The node the walk stands on; once the walk has finished, reports and returns null.
    T* Current() const
    {
        DEBUG_ASSERT(current);
        return current;
    }
    bool IsValid() const { return current != nullptr; }

    // Steps to the next node; a finished walk stays finished.
    TNEnumerator& operator++()
    {
        if (current != nullptr)
        {
            Advance();
        }
        return *this;
    }
    void operator++(int) { ++*this; }

protected:
    explicit TNEnumerator(T* first) : current(first) {}
    TNEnumerator(const TNEnumerator&) = default;
    TNEnumerator& operator=(const TNEnumerator&) = default;
    ~TNEnumerator() = default;

    // Moves current to the next node of the walk, or to null at its end. Called only while current is set.
    virtual void Advance() = 0;

    T* current;
};

// Walks the direct children of one node, first to last.
template <typename T> class TNLocalChildrenEnumerator final : public TNEnumerator<T>
{
public:
    // Starts on the parent's first child; a null parent or one without children gives a finished walk.
    explicit TNLocalChildrenEnumerator(const T* parent)
        : TNEnumerator<T>(parent != nullptr ? parent->GetFirstChild() : nullptr)
    {
    }

protected:
    void Advance() override { this->current = this->current->GetNextSibling(); }
};
} // namespace Vellum
