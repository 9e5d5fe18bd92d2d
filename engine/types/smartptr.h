// SmartPtr, the owning handle of a reference-counted engine object, and MakeSmartPtr for factories.
// Include "engine/types/referencecounter.h" rather than this file.
#pragma once

#include "engine/debug/debugreport.h"
#include "engine/threading/atomic.h"
#include "engine/types/basictypes.h"

#include <type_traits>
#include <utility>

namespace Vellum
{
class ReferenceCounter;
template <typename T>
class WeakPtr;

// Owns one reference on a T, which has ReferenceCounter as a base (directly, virtually or through
// ReferenceCountedInterface); null means empty. One pointer word. Copying adds a reference, dropping
// releases it; the last release deletes the object.
//
// Thread safety: one SmartPtr object may be assigned or destroyed concurrently with other assignments
// (each releases exactly the pointer it swapped out). Copying reads the source's pointer and then adds a
// reference, so the source must not be released by another thread at the same time.
template <typename T>
class SmartPtr
{
public:
    SmartPtr() = default;
    // Takes a new reference on ptr (a null pointer gives an empty handle). A freshly created object goes
    // from unowned (count 0) to owned (count 1).
    SmartPtr(T* ptr)
    {
        m_ptr.Set(ptr);
        if (ptr != nullptr)
        {
            Counter(ptr)->AddRef();
        }
    }
    SmartPtr(const SmartPtr& other) { *this = other.Get(); }
    // Takes over the other handle's reference; the count does not change.
    SmartPtr(SmartPtr&& other) noexcept { m_ptr.Set(other.m_ptr.Exchange(nullptr)); }
    // A handle to a derived class converts to a handle to its base.
    template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    SmartPtr(const SmartPtr<U>& other)
    {
        *this = static_cast<T*>(other.Get());
    }
    template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    SmartPtr(SmartPtr<U>&& other) noexcept
    {
        m_ptr.Set(static_cast<T*>(other.m_ptr.Exchange(nullptr)));
    }

    ~SmartPtr()
    {
        T* old = m_ptr.Exchange(nullptr);
        if (old != nullptr)
        {
            Counter(old)->Release();
        }
    }

    // Adds the new reference before the old one is released, so assigning the pointer already held (or
    // the handle to itself) leaves the count unchanged.
    SmartPtr& operator=(T* ptr)
    {
        if (ptr != nullptr)
        {
            Counter(ptr)->AddRef();
        }
        T* old = m_ptr.Exchange(ptr);
        if (old != nullptr)
        {
            Counter(old)->Release();
        }
        return *this;
    }
    SmartPtr& operator=(const SmartPtr& other) { return *this = other.Get(); }
    template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    SmartPtr& operator=(const SmartPtr<U>& other)
    {
        return *this = static_cast<T*>(other.Get());
    }
    // Takes over the other handle's reference and releases the one this handle held.
    SmartPtr& operator=(SmartPtr&& other) noexcept
    {
        Adopt(other.m_ptr.Exchange(nullptr));
        return *this;
    }
    template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    SmartPtr& operator=(SmartPtr<U>&& other) noexcept
    {
        Adopt(static_cast<T*>(other.m_ptr.Exchange(nullptr)));
        return *this;
    }

    // The object, or null. Member access does not check for null.
    T* Get() const { return m_ptr.Get(); }
    T* operator->() const { return m_ptr.Get(); }
    T& operator*() const { return *m_ptr.Get(); }
    operator T*() const { return m_ptr.Get(); }
    explicit operator bool() const { return m_ptr.Get() != nullptr; }

    bool operator==(const T* ptr) const { return m_ptr.Get() == ptr; }
    bool operator!=(const T* ptr) const { return m_ptr.Get() != ptr; }
    template <typename U>
    bool operator==(const SmartPtr<U>& other) const
    {
        return m_ptr.Get() == other.Get();
    }
    template <typename U>
    bool operator!=(const SmartPtr<U>& other) const
    {
        return m_ptr.Get() != other.Get();
    }

private:
    template <typename U>
    friend class SmartPtr;
    template <typename U>
    friend class WeakPtr;

    struct AdoptTag
    {
    };
    // Takes over a reference the caller already holds on ptr (WeakPtr::Lock).
    SmartPtr(T* ptr, AdoptTag) { m_ptr.Set(ptr); }

    // Stores ptr, whose reference the caller hands over, and releases the previous object.
    void Adopt(T* ptr)
    {
        T* old = m_ptr.Exchange(ptr);
        if (old != nullptr)
        {
            Counter(old)->Release();
        }
    }

    // The ordinary upcast to the object's single count (through a virtual base where there is one).
    static ReferenceCounter* Counter(T* ptr)
    {
        return const_cast<ReferenceCounter*>(static_cast<const ReferenceCounter*>(ptr));
    }

    AtomicPointer<T> m_ptr;
};

// Hands a newly created object to its first owner. Factories return an empty SmartPtr<T> themselves when
// initialisation fails; a null pointer here is a caller error that is reported (the result is empty).
template <typename T>
SmartPtr<T> MakeSmartPtr(T* ptr)
{
    DEBUG_ASSERT(ptr != NULL);
    return SmartPtr<T>(ptr);
}
} // namespace Vellum
