// The X error handlers of the Linux build. One of the two files that include Xlib (with the window-manager
// check): its names (Display, Window, Status, None, ...) clash with the engine's, so the engine's headers
// come first.
#include "engine/display/linux/x11errorhandler.h"

#include "engine/debug/debugreport.h"

#include <atomic>
#include <cstdio>

#include <X11/Xlib.h>

namespace Vellum
{
namespace
{
std::atomic<uintptr_t> s_watchedWindow{0};
std::atomic<bool> s_windowLost{false};
std::atomic<bool> s_connectionLost{false};
std::atomic<u32> s_errorCount{0};

// A protocol error: logged, and noted when it says the watched window no longer exists. Returning goes on
// with the program (the result is ignored by Xlib).
int OnError(Display* display, XErrorEvent* error)
{
    const u32 count = s_errorCount.fetch_add(1) + 1;
    const uintptr_t watched = s_watchedWindow.load();
    const bool windowGone = watched != 0 && error->resourceid == watched &&
                            (error->error_code == BadWindow || error->error_code == BadDrawable);
    if (windowGone)
    {
        s_windowLost = true;
    }
    if (count <= X11ErrorHandler::kMaxLoggedErrors)
    {
        char text[128] = {};
        XGetErrorText(display, error->error_code, text, int(sizeof(text)));
        // The log's formatting prints numbers in decimal; X ids are read in hexadecimal.
        char resource[24] = {};
        std::snprintf(resource, sizeof(resource), "0x%lx", static_cast<unsigned long>(error->resourceid));
        DEBUG_LOG("X11ErrorHandler::OnError> X error \"%s\" (code %u) of request %u.%u on resource %s%s",
                  text, unsigned(error->error_code), unsigned(error->request_code),
                  unsigned(error->minor_code), resource, windowGone ? ": the window no longer exists" : "");
        if (count == X11ErrorHandler::kMaxLoggedErrors)
        {
            DEBUG_LOG("X11ErrorHandler::OnError> further X errors are counted, not logged");
        }
    }
    return 0;
}

// The connection is gone. Xlib has marked the display broken before calling this; returning (with the exit
// handler below) lets the call that met the loss return a failure instead of ending the process.
int OnConnectionLost(Display* display)
{
    if (!s_connectionLost.exchange(true))
    {
        DEBUG_LOG("X11ErrorHandler::OnConnectionLost> the connection to the X server %s is lost; the program "
                  "ends the normal way",
                  DisplayString(display));
    }
    return 0;
}

// Called by Xlib after OnConnectionLost; Xlib's own ends the process. Xlib took the display's user lock
// before calling the two handlers and, expecting the process to end, never gives it back: it is released
// here, or another thread's next call on the display would wait for it forever.
void OnConnectionLostExit(Display* display, void* userData)
{
    (void)userData;
    XUnlockDisplay(display);
}
} // namespace

void X11ErrorHandler::Install(void* display, uintptr_t window)
{
    if (display == nullptr)
    {
        return;
    }
    XSetErrorHandler(&OnError);
    XSetIOErrorHandler(&OnConnectionLost);
    XSetIOErrorExitHandler(static_cast<Display*>(display), &OnConnectionLostExit, nullptr);
    s_watchedWindow = window;
    s_windowLost = false;
}

void X11ErrorHandler::Unwatch(uintptr_t window)
{
    uintptr_t expected = window;
    s_watchedWindow.compare_exchange_strong(expected, 0);
}

void X11ErrorHandler::Drain(void* display)
{
    if (display != nullptr && !s_connectionLost)
    {
        XSync(static_cast<Display*>(display), False);
    }
}

bool X11ErrorHandler::CheckConnection(void* display)
{
    if (display != nullptr && !s_connectionLost)
    {
        XEventsQueued(static_cast<Display*>(display), QueuedAfterReading);
    }
    return !s_connectionLost;
}

bool X11ErrorHandler::TakeWindowLost()
{
    return s_windowLost.exchange(false);
}

bool X11ErrorHandler::IsConnectionLost()
{
    return s_connectionLost;
}

u32 X11ErrorHandler::GetErrorCount()
{
    return s_errorCount;
}
} // namespace Vellum
