// The listener list behind Event0 to Event7 (event.h): calls its holders in the order they were added and
// defers the changes its own listeners make while it is calling them, so a dispatch never walks a freed
// entry. Holder is the event's DelegateN with a void result; A... are the listeners' argument types.
//
// Deferred changes: a listener added during a dispatch is called only by dispatches that start after the
// addition (a nested one included); a listener removed during a dispatch is not called again by any
// dispatch, and its entry leaves the list when the outermost dispatch ends.
//
// The entries sit in one contiguous block, walked by index, so a dispatch reads them in order without chasing
// links and allocates nothing. A block that must grow while a dispatch walks it is kept alive (not freed)
// until the outermost dispatch ends, since a running listener's holder lives in it; so is the block of an
// event destroyed by its own listener.
//
// An event has no lock: it and its listeners' calls belong to one thread at a time.
#pragma once

#include "engine/debug/debugreport.h"
#include "engine/types/basictypes.h"

#include <cstddef>
#include <type_traits>
#include <utility>
#include <vector>

namespace Vellum
{
template <typename Holder, typename... A>
class EventCore
{
public:
    // One listener entry: the event's own copy of the holder and its deferred-change state.
    struct EventDelegate
    {
        enum ChangeType : s32
        {
            None = 0,          // settled
            PendingAdd = 1,    // added while a block was open, not yet settled
            PendingRemove = 2, // removed while a block was open, not yet erased
        };

        explicit EventDelegate(const Holder& listener) : delegate(listener), changeLevel(0), changeType(None)
        {
        }

        // Only the holders take part.
        bool operator==(const EventDelegate& other) const { return delegate == other.delegate; }

        Holder delegate;
        s32 changeLevel; // 0 when settled; else the block depth at which the pending change was recorded
        ChangeType changeType;
    };

    EventCore() = default;

    // Copies the other event's listeners as settled entries (a listener the other event is about to drop
    // is left out), so the copy starts idle even when the other event is dispatching.
    EventCore(const EventCore& other) { AppendListenersOf(other); }

    // Reports when a block is still open. A dispatch in progress stops after the listener that is running,
    // and the entries live on until the outermost dispatch has returned.
    ~EventCore()
    {
        DEBUG_ASSERT_MSG(m_changeDelayCount == 0, "You can not destroy an Event class from within a callback "
                                                  "triggered by the instance being destroyed");
        if (m_innermostDispatch != nullptr)
        {
            DispatchFrame* outermost = m_innermostDispatch;
            for (DispatchFrame* frame = m_innermostDispatch; frame != nullptr; frame = frame->outer)
            {
                frame->eventDestroyed = true;
                outermost = frame;
            }
            outermost->retired.push_back(std::move(m_delegates));
        }
        m_delegates.clear();
    }

    // The listeners become copies of the other event's, in their order. While this event has a block open
    // (assigning from inside one of its own listeners) that is reported, and the assignment is applied as a
    // Clear followed by an Add of each of the other event's listeners, so no entry is freed under a dispatch.
    EventCore& operator=(const EventCore& other)
    {
        if (&other == this)
        {
            return *this;
        }
        if (IsIdle() && other.IsIdle())
        {
            m_delegates = other.m_delegates;
            m_changeDelayCount = other.m_changeDelayCount;
            m_pendingChangeCount = other.m_pendingChangeCount;
            return *this;
        }
        DEBUG_ASSERT_MSG(m_changeDelayCount == 0,
                         "You can not assign to an Event class from within a callback "
                         "triggered by the instance being assigned");
        Clear();
        AppendListenersOf(other);
        return *this;
    }

    // Appends a copy of the holder; the same holder added twice is called twice.
    void Add(const Holder& listener)
    {
        if (m_innermostDispatch != nullptr && m_delegates.size() == m_delegates.capacity())
        {
            GrowUnderDispatch();
        }
        EventDelegate& entry = m_delegates.emplace_back(listener);
        if (m_changeDelayCount != 0)
        {
            entry.changeLevel = m_changeDelayCount;
            entry.changeType = EventDelegate::PendingAdd;
            ++m_pendingChangeCount;
        }
    }

    template <typename T, typename M>
        requires std::is_member_function_pointer_v<M>
    void Add(T* object, M method) { Add(Holder(object, method)); }

    // Removes every listener equal to the holder (the same function, or the same object and method).
    void Remove(const Holder& listener)
    {
        const EventDelegate probe(listener);
        if (IsIdle())
        {
            std::erase(m_delegates, probe);
            return;
        }
        for (EventDelegate& entry : m_delegates)
        {
            if (entry == probe)
            {
                MarkRemoved(entry);
            }
        }
    }

    template <typename T, typename M>
        requires std::is_member_function_pointer_v<M>
    void Remove(T* object, M method) { Remove(Holder(object, method)); }

    void Clear()
    {
        if (IsIdle())
        {
            m_delegates.clear();
            return;
        }
        for (EventDelegate& entry : m_delegates)
        {
            MarkRemoved(entry);
        }
    }

    // Calls every settled listener, and every listener added by an enclosing dispatch, in list order. Value
    // arguments reach each listener as a copy; reference arguments as the caller's object, so a flag one
    // listener sets is seen by the ones after it. Allocates nothing.
    void Invoke(A... args)
    {
        DelayChangesBegin();
        DispatchFrame frame;
        frame.outer = m_innermostDispatch;
        m_innermostDispatch = &frame;
        // By index: a listener may add entries (growing the block) while an earlier one runs.
        for (size_t i = 0; i < m_delegates.size(); ++i)
        {
            const EventDelegate& entry = m_delegates[i];
            if (entry.changeLevel == 0 ||
                (entry.changeLevel < m_changeDelayCount && entry.changeType == EventDelegate::PendingAdd))
            {
                entry.delegate.Invoke(args...);
                if (frame.eventDestroyed)
                {
                    // The listener destroyed this event: nothing of it may be touched any more. The
                    // outermost dispatch frees the entries as it leaves.
                    return;
                }
            }
        }
        m_innermostDispatch = frame.outer;
        DelayChangesEnd();
    }

    void operator()(A... args) { Invoke(args...); }

    // Opens a deferred-change block; every call needs one DelayChangesEnd on the same event.
    void DelayChangesBegin()
    {
        ++m_changeDelayCount;
        DEBUG_ASSERT_MSG(m_changeDelayCount > 0, "DelayChangesBegin() not matched up with equal number of "
                                                 "'DelayChangesEnd()' calls");
    }

    // Closes a block. Pending additions recorded deeper move to the remaining depth (and settle when no block
    // is left); pending removals are erased once no block is left. Constant time when nothing was changed.
    void DelayChangesEnd()
    {
        --m_changeDelayCount;
        const s32 c = m_changeDelayCount;
        DEBUG_ASSERT_MSG(m_changeDelayCount >= 0, "DelayChangesEnd() not matched up with equal number of "
                                                  "'DelayChangesBegin()' calls");
        if (m_pendingChangeCount <= 0)
        {
            return;
        }
        m_pendingChangeCount = 0;
        // Pending removals are erased once no block is left, but never while a dispatch still walks the list.
        const bool mayErase = c <= 0 && m_innermostDispatch == nullptr;
        auto it = m_delegates.begin();
        while (it != m_delegates.end())
        {
            EventDelegate& entry = *it;
            if (entry.changeLevel <= c)
            {
                if (entry.changeType != EventDelegate::None)
                {
                    ++m_pendingChangeCount;
                }
                ++it;
                continue;
            }
            switch (entry.changeType)
            {
            case EventDelegate::PendingAdd:
                if (c > 0)
                {
                    entry.changeLevel = c;
                    ++m_pendingChangeCount;
                }
                else
                {
                    entry.changeLevel = 0;
                    entry.changeType = EventDelegate::None;
                }
                ++it;
                break;
            case EventDelegate::PendingRemove:
                if (mayErase)
                {
                    it = m_delegates.erase(it);
                }
                else
                {
                    ++m_pendingChangeCount;
                    ++it;
                }
                break;
            default:
                ++it;
                DEBUG_PANIC("Internal error: Invalid change type specified");
                break;
            }
        }
    }

    // Open blocks: dispatches in progress plus blocks a caller opened. 0 when idle.
    s32 GetChangeDelayCount() const { return m_changeDelayCount; }
    // Deferred changes recorded since the last walk; 0 when idle.
    s32 GetPendingChangeCount() const { return m_pendingChangeCount; }
    // Entries in the list, pending ones included.
    size_t GetEntryCount() const { return m_delegates.size(); }

private:
    // One per dispatch in progress, on the dispatching thread's stack, innermost first. The destructor marks
    // them; blocks still in use (the destroyed event's, or one replaced by a larger during the dispatch) go
    // to the outermost one, which frees them when it returns.
    struct DispatchFrame
    {
        DispatchFrame* outer = nullptr;
        bool eventDestroyed = false;
        std::vector<std::vector<EventDelegate>> retired;
    };

    DispatchFrame* OutermostDispatch() const
    {
        DispatchFrame* outermost = m_innermostDispatch;
        while (outermost != nullptr && outermost->outer != nullptr)
        {
            outermost = outermost->outer;
        }
        return outermost;
    }

    // Copies the entries into a block twice the size and hands the full one to the outermost dispatch, so
    // the holder of the listener that is running stays where it is.
    void GrowUnderDispatch()
    {
        std::vector<EventDelegate> grown;
        grown.reserve(m_delegates.empty() ? 4 : m_delegates.size() * 2);
        grown.insert(grown.end(), m_delegates.begin(), m_delegates.end());
        OutermostDispatch()->retired.push_back(std::move(m_delegates));
        m_delegates = std::move(grown);
    }

    // No block open and no dispatch walking the list: entries may be erased at once. (An unmatched
    // DelayChangesEnd inside a listener can bring the block count to 0 while a dispatch still walks.)
    bool IsIdle() const { return m_changeDelayCount == 0 && m_innermostDispatch == nullptr; }

    // A removal is never recorded at level 0, which would read as settled, even after unmatched blocks.
    void MarkRemoved(EventDelegate& entry)
    {
        entry.changeLevel = m_changeDelayCount > 0 ? m_changeDelayCount : 1;
        entry.changeType = EventDelegate::PendingRemove;
        ++m_pendingChangeCount;
    }

    // Adds the other event's listeners that it is not about to drop.
    void AppendListenersOf(const EventCore& other)
    {
        for (const EventDelegate& entry : other.m_delegates)
        {
            if (entry.changeType != EventDelegate::PendingRemove)
            {
                Add(entry.delegate);
            }
        }
    }

    std::vector<EventDelegate> m_delegates;
    s32 m_changeDelayCount = 0;
    s32 m_pendingChangeCount = 0;
    DispatchFrame* m_innermostDispatch = nullptr;
};
} // namespace Vellum
