// The base of input devices that own pointers (touch points; the mouse owns one).
#pragma once

#include "engine/containers/rectangle.h"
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

    // The rectangle pointer positions are mapped into; the input manager hands over its own when it takes
    // the device. (0, 0, 1, 1) until then.
    void SetInputRange(const VellumRectangleT<float>& range) { m_inputRange = range; }
    const VellumRectangleT<float>& GetInputRange() const { return m_inputRange; }

private:
    VellumRectangleT<float> m_inputRange{0.0f, 0.0f, 1.0f, 1.0f};
};
} // namespace Vellum
