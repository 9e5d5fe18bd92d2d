// The window-manager check of the Linux build. Like the error handlers it includes Xlib, whose names (Display,
// Window, Status, None, ...) clash with the engine's: the engine's headers come first and nothing of Xlib
// leaves this file.
#include "engine/display/linux/x11windowmanager.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace Vellum::X11WindowManager
{
namespace
{
// The window that window's _NET_SUPPORTING_WM_CHECK property names, or 0.
::Window CheckWindowOf(Display* display, ::Window window, Atom check)
{
    Atom type = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char* data = nullptr;
    ::Window named = 0;
    if (XGetWindowProperty(display, window, check, 0, 1, False, XA_WINDOW, &type, &format, &count, &remaining,
                           &data) == Success &&
        type == XA_WINDOW && format == 32 && count == 1 && data != nullptr)
    {
        named = *reinterpret_cast< ::Window*>(data);
    }
    if (data != nullptr)
    {
        XFree(data);
    }
    return named;
}
} // namespace

bool IsRunning(void* nativeDisplay)
{
    Display* display = static_cast<Display*>(nativeDisplay);
    if (display == nullptr)
    {
        return false;
    }
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
    if (check == 0)
    {
        return false;
    }
    // A window manager that has gone leaves its property behind on the root window; its own window is gone
    // then (the X error this raises is logged by the error handlers and answers 0).
    const ::Window child = CheckWindowOf(display, DefaultRootWindow(display), check);
    return child != 0 && CheckWindowOf(display, child, check) == child;
}
} // namespace Vellum::X11WindowManager
