// An intrusive list of every live instance of a class, newest first, for code that must reach them all
// (the display manager walks the GL context listeners around a context rebuild).
#pragma once

#include "engine/debug/debugreport.h"

namespace Vellum
{
// T derives from AutoInstanceList<T>. An instance is listed from the end of this base's construction to the
// start of its destruction. Joining costs two pointer writes; leaving walks from the head, so short-lived
// (new) instances leave quickly. Main thread only; no lock.
template <typename T> class AutoInstanceList
{
public:
    AutoInstanceList() : m_next(s_head) { s_head = this; }
    AutoInstanceList(const AutoInstanceList&) : AutoInstanceList() {}
    AutoInstanceList& operator=(const AutoInstanceList&) { return *this; }

    // Unlinks this instance; one that is not in the list is reported and the list stays as it is.
    virtual ~AutoInstanceList()
    {
        AutoInstanceList** link = &s_head;
        while (*link != nullptr && *link != this)
        {
            link = &(*link)->m_next;
        }
        if (*link == nullptr)
        {
            DEBUG_PANIC("AutoInstanceList instance not found!");
            return;
        }
        *link = m_next;
        m_next = nullptr;
    }

    // The newest live instance, or null.
    static T* GetHead() { return static_cast<T*>(s_head); }
    // The next older live instance, or null.
    T* GetNext() const { return static_cast<T*>(m_next); }

private:
    static inline AutoInstanceList* s_head = nullptr;
    AutoInstanceList* m_next;
};
} // namespace Vellum
