// One source of input (a keyboard, a mouse), polled once per frame by the input manager.
#pragma once

#include "engine/types/basictypes.h"

namespace Vellum
{
class InputDevice
{
public:
    virtual ~InputDevice() = default;

    // Polls the hardware and dispatches the resulting events; timeStep in seconds.
    virtual void Update(float timeStep) = 0;

    // True when the key whose name hashes (HashStringNoCase) to keyNameHash is down now. Devices without
    // keys answer false.
    virtual bool IsKeyDown(u32 keyNameHash) const
    {
        (void)keyNameHash;
        return false;
    }
};
} // namespace Vellum
