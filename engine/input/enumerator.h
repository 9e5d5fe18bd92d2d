// A value holder for a polymorphic walk over items (the pointers of a pointer device), and the walk over a
// single item. Copying a holder clones the walk, so each copy walks on its own.
#pragma once

#include "engine/debug/debugreport.h"

#include <cstddef>
#include <new>
#include <type_traits>

namespace Vellum
{
template <typename T> class Enumerator;

// The walk itself. Starts before the first item: MoveNext steps onto it.
template <typename T> class EnumeratorBase
{
public:
    virtual ~EnumeratorBase() = default;
    // Steps to the next item; false once past the last one.
    virtual bool MoveNext() = 0;
    // The item the walk stands on (reported when it stands on none).
    virtual T Current() const = 0;
    virtual void Reset() = 0;
    virtual bool Equals(const EnumeratorBase& other) const = 0;
    // Makes holder own a copy of this walk in its present state.
    virtual void CloneInto(Enumerator<T>& holder) const = 0;
};

// Keeps the walk in place when it fits kInlineSize bytes, otherwise on the heap. An empty holder's walk has
// no items.
template <typename T> class Enumerator
{
public:
    static constexpr size_t kInlineSize = 32;

    Enumerator() = default;
    Enumerator(const Enumerator& other) { other.CloneTo(*this); }
    Enumerator& operator=(const Enumerator& other)
    {
        if (this != &other)
        {
            Clear();
            other.CloneTo(*this);
        }
        return *this;
    }
    ~Enumerator() { Clear(); }

    // Builds the walk W in this holder, replacing what it held.
    template <typename W, typename... Args> void Emplace(Args&&... args)
    {
        static_assert(std::is_base_of_v<EnumeratorBase<T>, W>, "a walk derives from EnumeratorBase");
        Clear();
        if constexpr (sizeof(W) <= kInlineSize && alignof(W) <= alignof(std::max_align_t))
        {
            m_walk = new (m_inline) W(static_cast<Args&&>(args)...);
            m_onHeap = false;
        }
        else
        {
            m_walk = new W(static_cast<Args&&>(args)...);
            m_onHeap = true;
        }
    }

    bool MoveNext() { return m_walk != nullptr && m_walk->MoveNext(); }
    T Current() const
    {
        DEBUG_ASSERT_MSG(m_walk != nullptr, "Enumerator out of bounds");
        return m_walk != nullptr ? m_walk->Current() : T();
    }
    void Reset()
    {
        if (m_walk != nullptr)
        {
            m_walk->Reset();
        }
    }
    bool IsOnHeap() const { return m_onHeap; }

private:
    void CloneTo(Enumerator& target) const
    {
        if (m_walk != nullptr)
        {
            m_walk->CloneInto(target);
        }
    }
    void Clear()
    {
        if (m_walk == nullptr)
        {
            return;
        }
        if (m_onHeap)
        {
            delete m_walk;
        }
        else
        {
            m_walk->~EnumeratorBase<T>();
        }
        m_walk = nullptr;
        m_onHeap = false;
    }

    alignas(std::max_align_t) unsigned char m_inline[kInlineSize];
    EnumeratorBase<T>* m_walk = nullptr;
    bool m_onHeap = false;
};

// The walk over exactly one item: state 0 before it, 1 on it, 2 past it.
template <typename T> class SingleItemEnumerator final : public EnumeratorBase<T>
{
public:
    explicit SingleItemEnumerator(T item) : m_item(item) {}

    // Stepping beyond the end panics and leaves the walk where it is.
    bool MoveNext() override
    {
        if (m_state > 1)
        {
            DEBUG_PANIC("Tried to progress beyond the end of the enumerator");
        }
        else
        {
            ++m_state;
        }
        return m_state == 1;
    }
    T Current() const override
    {
        DEBUG_ASSERT_MSG(m_state == 1, "Enumerator out of bounds");
        return m_item;
    }
    void Reset() override { m_state = 0; }
    bool Equals(const EnumeratorBase<T>& other) const override
    {
        const auto* same = dynamic_cast<const SingleItemEnumerator*>(&other);
        return same != nullptr && same->m_item == m_item && same->m_state == m_state;
    }
    void CloneInto(Enumerator<T>& holder) const override
    {
        holder.template Emplace<SingleItemEnumerator>(*this);
    }

private:
    int m_state = 0;
    T m_item;
};
} // namespace Vellum
