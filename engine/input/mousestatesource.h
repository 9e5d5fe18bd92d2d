// Where the mouse device reads the hardware each poll: the platform's polled mouse state, or a recorded one
// in tests. The device does the rest (positions, events) itself.
#pragma once

#include "engine/containers/rectangle.h"
#include "engine/types/basictypes.h"

namespace Vellum
{
// One read of the mouse: x and y in window pixels, z the wheel movement since the previous read (120 per
// notch), and eight button bytes (bit 0x80 set while the button is down: 0 left, 1 right, 2 middle, 3 and
// up the extra buttons).
struct MouseDeviceState
{
    static constexpr u8 kButtonDown = 0x80;

    s32 x = 0;
    s32 y = 0;
    s32 z = 0;
    u8 buttons[8] = {};
};
static_assert(sizeof(MouseDeviceState) == 20, "three 32-bit axes and eight button bytes");

constexpr s32 kWheelUnitsPerNotch = 120;

// Main thread only. Not owned by the device that reads it; it must outlive the device.
class MouseStateSource
{
public:
    virtual ~MouseStateSource() = default;
    // Whether the mouse may be read this frame (the window exists and takes input). The device posts nothing
    // in a frame where this fails.
    virtual bool Acquire() = 0;
    // Fills the buttons and z of state (x and y are taken from GetCursorPosition). False when the read
    // failed.
    virtual bool ReadState(MouseDeviceState& state) = 0;
    // The cursor in client pixels of the window, or in screen pixels when the display is full screen; it may
    // lie outside the client area. False when unknown.
    virtual bool GetCursorPosition(s32& x, s32& y) = 0;
    // The size of the window's client area in pixels; false when unknown.
    virtual bool GetClientSize(s32& width, s32& height) = 0;
    virtual bool IsFullScreen() = 0;
    // The display's viewport right and bottom edges in pixels (the extents in full screen); false when
    // unknown.
    virtual bool GetViewportExtents(s32& right, s32& bottom) = 0;
    // The part of the window that shows the picture (the display's picture rectangle, bars of a letterbox
    // left out), in the coordinates GetCursorPosition reports (screen pixels in full screen). Positions are
    // measured against it and clamped to it. False, the default, when the picture fills the client area:
    // the client area and the extents then serve.
    virtual bool GetPictureArea(VellumRectangleT<s32>& area)
    {
        (void)area;
        return false;
    }
};
} // namespace Vellum
