// Keeps errors of the X connection from ending the program in the middle of a frame: Xlib's default handlers
// print the error and call exit() from inside whatever Xlib call met it, so that neither the application's
// shutdown nor its saving runs. Installed by the display manager when it opens its window.
#pragma once

#include "engine/types/basictypes.h"

#include <cstdint>

namespace Vellum
{
// Once installed, every X protocol error is logged (the first kMaxLoggedErrors of them; the rest are counted)
// and the program goes on. Two conditions are noted for the display manager, which ends the main loop the
// normal way when it sees them at the next frame:
// - the watched window is lost: an error named it (it was destroyed from outside, e.g. by a window manager's
//   close or "xdotool windowclose");
// - the connection is lost (xkill, the server ending): Xlib marks the display broken, every later call on it
//   returns at once without touching the network, and the handlers return instead of ending the process.
//
// The handlers run inside Xlib calls, on whichever thread made the call; they log and set atomic flags,
// nothing more. Handles are opaque here (an X11 Display* as void*, window ids as uintptr_t).
class X11ErrorHandler
{
public:
    static constexpr u32 kMaxLoggedErrors = 16;

    // Installs the process-wide error and I/O error handlers (replacing whatever was installed, SDL's
    // included) and the I/O error exit handler of display, and watches window (0 watches none). Null
    // display does nothing.
    static void Install(void* display, uintptr_t window);
    // Stops watching window when it is the watched one: the program destroys it itself.
    static void Unwatch(uintptr_t window);
    // Handles every error the server has still to report on display, with these handlers (so that none of
    // them meets another handler later, e.g. while the window system closes the display). Nothing once the
    // connection is lost.
    static void Drain(void* display);

    // False once the connection to the server is lost. Reads what the server has sent first (without
    // waiting), so that a connection the server has closed is noticed here, through Xlib's handlers, and not
    // inside a later call that cannot cope with it: the GL driver's buffer swap loops forever on a broken
    // connection. Null display: true.
    static bool CheckConnection(void* display);
    // True when the watched window was reported lost since the last call.
    static bool TakeWindowLost();
    // True from the loss of the connection on.
    static bool IsConnectionLost();
    // Protocol errors seen since the process started.
    static u32 GetErrorCount();
};
} // namespace Vellum
