// What the platform object's message pump hands each window-system event to (the window procedure of the
// display manager and anything else that listens to the SDL event stream).
#pragma once

union SDL_Event;

namespace Vellum
{
// Handlers run on the main thread, inside SystemLinux::Update. The event is valid only during the call; a
// dropped file's name belongs to the pump, which frees it after every handler has seen it.
class PlatformEventHandler
{
public:
    virtual void HandlePlatformEvent(const SDL_Event& event) = 0;

protected:
    ~PlatformEventHandler() = default;
};
} // namespace Vellum
