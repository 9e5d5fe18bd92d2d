// What the platform object's message pump hands each window-system event to (the window procedure of the
// display manager and anything else that listens to the SDL event stream), and the list of those listeners.
#pragma once

#include "engine/types/basictypes.h"

union SDL_Event;

namespace Vellum
{
// Handlers run on the main thread, inside the platform object's pump. The event is valid only during the
// call; a dropped file's name belongs to the pump, which frees it after every handler has seen it.
class PlatformEventHandler
{
public:
    virtual void HandlePlatformEvent(const SDL_Event& event) = 0;

protected:
    ~PlatformEventHandler() = default;
};

// The handlers the pump calls, in the order they were added. One list for the process (GetInstance), so
// the display manager and the input service register without knowing the platform object. Main thread only.
class PlatformEventHandlerList
{
public:
    static constexpr u32 kMaxEventHandlers = 8;

    static PlatformEventHandlerList& GetInstance();

    // Not owned; a handler removes itself before it is destroyed. Adding one twice adds it once; beyond
    // kMaxEventHandlers the addition is reported and refused.
    void Add(PlatformEventHandler* handler);
    void Remove(PlatformEventHandler* handler);
    // Hands the event to every handler; a handler may remove itself (or another) while it runs.
    void Dispatch(const SDL_Event& event);

private:
    PlatformEventHandler* m_handlers[kMaxEventHandlers] = {};
    u32 m_count = 0;
};
} // namespace Vellum
