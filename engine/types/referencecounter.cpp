// The reference count and the weak-reference hand-over of the engine's shared objects. No lock is taken:
// every change of a count or of the proxy slot is one interlocked operation.
#include "engine/types/referencecounter.h"

#include "engine/debug/debugreport.h"

#include <atomic>

namespace Vellum
{
ReferenceCounter::~ReferenceCounter()
{
    // The report names the count by the name engine tools and logs have always used for it.
    if (m_refCount.Get() != 0)
    {
        static std::atomic<bool> s_silenced{false};
        if (Report::Assertion("__ReferenceCounter_refCount == 0",
                              "Reference counted class deleted while other objects still point to it!", __FILE__,
                              __LINE__, s_silenced))
        {
            DebugBreak();
        }
    }
}

void ReferenceCounter::AddRef()
{
    const s32 value = m_refCount.Increment();
    DEBUG_ASSERT_MSG(value != 0, "Invalid value, possibly due to overflow");
}

bool ReferenceCounter::AddRefUnlessZero()
{
    s32 current = m_refCount.Get();
    while (current != 0)
    {
        const s32 value = s32(u32(current) + 1u);
        const s32 previous = m_refCount.CompareExchange(value, current);
        if (previous == current)
        {
            DEBUG_ASSERT_MSG(value != 0, "Invalid value, possibly due to overflow");
            return true;
        }
        current = previous;
    }
    return false;
}

s32 ReferenceCounter::Release()
{
    const s32 count = m_refCount.Decrement();
    if (count != 0)
    {
        return count;
    }
    WeakReferenceProxy* proxy = m_weakProxy.Get();
    if (proxy != nullptr && !proxy->MarkDead())
    {
        // A WeakPtr::Lock has the proxy pinned. It cannot take a reference on a count of 0; the last locker
        // to unpin deletes the object, possibly already, so this object must not be touched again. Its
        // count is 0 and stays 0: report the hand-over as 1.
        return 1;
    }
    FinishRelease();
    return 0;
}

void ReferenceCounter::FinishRelease()
{
    WeakReferenceProxy* proxy = m_weakProxy.Get();
    if (proxy != nullptr)
    {
        proxy->Release(); // the object's own reference; WeakPtrs may keep the proxy alive
    }
    delete this;
}

WeakReferenceProxy* ReferenceCounter::GetWeakReferenceProxy()
{
    if (m_weakProxy.Get() == nullptr)
    {
        WeakReferenceProxy* proxy = new WeakReferenceProxy();
        proxy->AddRef(); // the object's reference
        proxy->MarkAlive();
        if (!m_weakProxy.CompareAndSwap(proxy, nullptr))
        {
            proxy->Release(); // another thread installed one first; this deletes ours
        }
    }
    return m_weakProxy.Get();
}

bool WeakReferenceProxy::Pin()
{
    s32 current = m_aliveCount.Get();
    while (current != 0)
    {
        const s32 previous = m_aliveCount.CompareExchange(current + 1, current);
        if (previous == current)
        {
            return true;
        }
        current = previous;
    }
    return false;
}

void WeakReferenceProxy::Unpin(ReferenceCounter* object, bool tookReference)
{
    const s32 value = m_aliveCount.Decrement();
    if (value > 0)
    {
        return;
    }
    if (tookReference)
    {
        // The locker holds a reference, so the object's deletion cannot have begun.
        DEBUG_ASSERT_MSG(value > 0, "Weird internal error, something isn't thread safe");
        return;
    }
    // The object's count reached 0 while this locker held the last pin: its deletion is ours to finish.
    object->FinishRelease();
}
} // namespace Vellum
