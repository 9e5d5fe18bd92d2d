// WeakPtr, the observing handle of a reference-counted engine object: it never keeps the object alive and
// locks into a SmartPtr only while the object lives. Name-keyed caches hold these.
#pragma once

#include "engine/types/referencecounter.h"
#include "engine/types/smartptr.h"

namespace Vellum
{
// Two words: the observed object (it may dangle once the object is dead; it is only handed out through
// Lock) and a reference on the object's WeakReferenceProxy. A WeakPtr belongs to one thread at a time.
template <typename T>
class WeakPtr
{
public:
    WeakPtr() = default;
    WeakPtr(const WeakPtr& other) { *this = other; }
    WeakPtr(const SmartPtr<T>& object) { *this = object; }
    ~WeakPtr() = default; // m_weakRef releases the proxy

    // Observes the handle's object (or nothing when the handle is empty); the previous proxy is released.
    WeakPtr& operator=(const SmartPtr<T>& object)
    {
        m_weakRef = nullptr;
        m_ptr = object.Get();
        if (m_ptr == nullptr)
        {
            return *this;
        }
        m_weakRef = Counter(m_ptr)->GetWeakReferenceProxy();
        DEBUG_ASSERT(m_weakRef != NULL);
        return *this;
    }
    WeakPtr& operator=(const WeakPtr& other)
    {
        m_ptr = other.m_ptr;
        m_weakRef = other.m_weakRef;
        return *this;
    }

    // A new strong reference to the object, or an empty handle when there is none or the object is dead or
    // being deleted. The handle returned always points to a live object.
    SmartPtr<T> Lock() const
    {
        WeakReferenceProxy* proxy = m_weakRef.Get();
        if (proxy == nullptr || !proxy->Pin())
        {
            return SmartPtr<T>();
        }
        // While pinned the object's memory stays valid, so the upcast (which may read the object's virtual
        // base offset) is safe here and only here.
        ReferenceCounter* counter = Counter(m_ptr);
        const bool tookReference = counter->AddRefUnlessZero();
        proxy->Unpin(counter, tookReference);
        return tookReference ? SmartPtr<T>(m_ptr, typename SmartPtr<T>::AdoptTag()) : SmartPtr<T>();
    }

    // The proxy this handle holds, or null; for diagnostics and tests.
    WeakReferenceProxy* GetWeakReferenceProxy() const { return m_weakRef.Get(); }

private:
    static ReferenceCounter* Counter(T* ptr)
    {
        return const_cast<ReferenceCounter*>(static_cast<const ReferenceCounter*>(ptr));
    }

    T* m_ptr = nullptr;
    SmartPtr<WeakReferenceProxy> m_weakRef;
};
} // namespace Vellum
