// The process-wide list of window-system event handlers.
#include "engine/platform/linux/platformeventhandler.h"

#include "engine/debug/debugreport.h"

#include <algorithm>

namespace Vellum
{
// Hands each SDL event to the registered handlers in the order they were added, kept without gaps
// in the first m_count entries of a fixed array.
PlatformEventHandlerList& PlatformEventHandlerList::GetInstance()
{
    static PlatformEventHandlerList s_instance;
    return s_instance;
}

void PlatformEventHandlerList::Add(PlatformEventHandler* handler)
{
    if (handler == nullptr || std::find(m_handlers, m_handlers + m_count, handler) != m_handlers + m_count)
    {
        return;
    }
    DEBUG_ASSERT_MSG(m_count < kMaxEventHandlers, "PlatformEventHandlerList::Add> no room for another handler");
    // Keeps the write inside the array even where the assertion lets the program go on; the
    // handler is then not added.
    if (m_count < kMaxEventHandlers)
    {
        m_handlers[m_count++] = handler;
    }
}

void PlatformEventHandlerList::Remove(PlatformEventHandler* handler)
{
    // Closes the gap and keeps the others in order; an unknown handler changes nothing.
    PlatformEventHandler** end = std::remove(m_handlers, m_handlers + m_count, handler);
    std::fill(end, m_handlers + m_count, nullptr);
    m_count = u32(end - m_handlers);
}

void PlatformEventHandlerList::Dispatch(const SDL_Event& event)
{
    // By index: a handler may remove itself while it runs.
    for (u32 i = 0; i < m_count; ++i)
    {
        m_handlers[i]->HandlePlatformEvent(event);
    }
}
} // namespace Vellum
