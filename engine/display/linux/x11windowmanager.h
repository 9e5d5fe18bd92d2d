// Whether a window manager looks after the windows of an X display: what decides how the display manager
// makes its window full screen (asking the window manager, or placing the window itself where none runs, as
// on a bare Xvfb).
#pragma once

namespace Vellum::X11WindowManager
{
// True when a window manager that follows the desktop conventions (EWMH) runs on display (an X11 Display*,
// opaque here): the root window's _NET_SUPPORTING_WM_CHECK names a window that names itself back. Null
// display: false.
bool IsRunning(void* display);
} // namespace Vellum::X11WindowManager
