// A mouse state source that plays back states set by its owner: the headless mouse of tests and tools.
#pragma once

#include "engine/input/mousestatesource.h"

namespace Vellum
{
// Every read reports the fields as they stand; the wheel movement is consumed by the read that reports it.
class RecordedMouseSource final : public MouseStateSource
{
public:
    void SetCursor(s32 x, s32 y)
    {
        state.x = x;
        state.y = y;
    }
    // button 0 left, 1 right, 2 middle, 3-7 extra.
    void SetButton(u32 button, bool down)
    {
        if (button < 8)
        {
            state.buttons[button] = down ? MouseDeviceState::kButtonDown : 0;
        }
    }
    void SetClientSize(s32 width, s32 height)
    {
        clientWidth = width;
        clientHeight = height;
    }

    bool Acquire() override
    {
        ++acquireCount;
        return canAcquire;
    }
    bool ReadState(MouseDeviceState& out) override
    {
        if (!canRead)
        {
            return false;
        }
        for (u32 i = 0; i < 8; ++i)
        {
            out.buttons[i] = state.buttons[i];
        }
        out.z = state.z;
        state.z = 0;
        return true;
    }
    bool GetCursorPosition(s32& x, s32& y) override
    {
        if (!hasCursor)
        {
            return false;
        }
        x = state.x;
        y = state.y;
        return true;
    }
    bool GetClientSize(s32& width, s32& height) override
    {
        if (!hasClientSize)
        {
            return false;
        }
        width = clientWidth;
        height = clientHeight;
        return true;
    }
    bool IsFullScreen() override { return fullScreen; }
    bool GetViewportExtents(s32& right, s32& bottom) override
    {
        right = viewportRight;
        bottom = viewportBottom;
        return true;
    }
    bool GetPictureArea(VellumRectangleT<s32>& area) override
    {
        area = pictureArea;
        return hasPictureArea;
    }

    MouseDeviceState state; // cursor in x, y; wheel movement in z; buttons
    s32 clientWidth = 640;
    s32 clientHeight = 480;
    s32 viewportRight = 640;
    s32 viewportBottom = 480;
    VellumRectangleT<s32> pictureArea{0, 0, 640, 480};
    bool hasPictureArea = false; // the picture fills the client area
    bool canAcquire = true;
    bool canRead = true;
    bool hasCursor = true;
    bool hasClientSize = true;
    bool fullScreen = false;
    u32 acquireCount = 0;
};
} // namespace Vellum
