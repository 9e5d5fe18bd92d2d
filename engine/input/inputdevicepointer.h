// The base of input devices that own pointers (touch points; the mouse owns one).
#pragma once

#include "engine/input/enumerator.h"
#include "engine/input/inputdevice.h"
#include "engine/input/inputevent.h"

namespace Vellum
{
class InputDevicePointer : public InputDevice
{
public:
    virtual u32 GetPointerCount() const = 0;
    // Walks the device's pointers; the pointers stay owned by the device.
    virtual Enumerator<InputPointer*> GetPointers() = 0;
};
} // namespace Vellum
