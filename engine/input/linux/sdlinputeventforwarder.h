// Hands the window-system events that the polled input state cannot show (wheel movements, key presses and
// releases between two polls) from the platform's event pump to the mouse and keyboard devices.
#pragma once

#include "engine/platform/linux/platformeventhandler.h"

namespace Vellum
{
// The input service registers one with the platform object (PlatformEventHandlerList) while it runs
// (InputPlatform::Create / Destroy); nothing else needs to. It looks the devices up in the input manager at every event, so devices
// may come and go meanwhile. Main thread only.
class SdlInputEventForwarder final : public PlatformEventHandler
{
public:
    // Wheel movements go to every SdlMouse (kWheelUnitsPerNotch per notch); key presses (not repeats) and
    // releases go to every SdlKeyboard. Other events are ignored.
    void HandlePlatformEvent(const SDL_Event& event) override;
};
} // namespace Vellum
