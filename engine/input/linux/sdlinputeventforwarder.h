// Hands the window-system events that the polled input state cannot show (wheel movements, button and key
// presses and releases between two polls) from the platform's event pump to the mouse and keyboard devices.
#pragma once

#include "engine/platform/linux/platformeventhandler.h"
#include "engine/types/basictypes.h"

namespace Vellum
{
class SdlKeyboard;
class SdlMouse;

// The input service registers one with the platform object (PlatformEventHandlerList) while it runs
// (InputPlatform::Create / Destroy) and hands it to the devices it creates; each device registers itself in
// its Init and leaves in its Shutdown (or destruction). Main thread only.
//
// The device lists are fixed arrays, so the forwarder holds no heap memory and can be constant-initialised
// before any device exists.
class SdlInputEventForwarder final : public PlatformEventHandler
{
public:
    // Devices of each kind that can be registered at once.
    static constexpr u32 kMaxDevices = 4;

    constexpr SdlInputEventForwarder() = default;

    // Wheel movements go to every registered mouse (kWheelUnitsPerNotch per notch), and so do the presses
    // and releases of its eight buttons (as the device numbers them, DeviceButtonFromSdl); key presses (not
    // repeats) and releases go to every registered keyboard. Other events are ignored.
    void HandlePlatformEvent(const SDL_Event& event) override;

    // The device's button (0 left, 1 right, 2 middle, 3 and up the extra ones) for SDL's button number (1
    // left, 2 middle, 3 right, 4 and up the extra ones); kNoButton for a number outside the eight.
    static constexpr u32 kNoButton = 0xFFFFFFFFu;
    static u32 DeviceButtonFromSdl(u32 sdlButton);

    // Not owned. Adding a device twice adds it once; beyond kMaxDevices the addition is reported and refused.
    // Removing a device that is not registered does nothing.
    void AddMouse(SdlMouse* mouse);
    void RemoveMouse(SdlMouse* mouse);
    void AddKeyboard(SdlKeyboard* keyboard);
    void RemoveKeyboard(SdlKeyboard* keyboard);

    u32 GetMouseCount() const { return m_mouseCount; }
    u32 GetKeyboardCount() const { return m_keyboardCount; }

private:
    SdlMouse* m_mice[kMaxDevices] = {};
    u32 m_mouseCount = 0;
    SdlKeyboard* m_keyboards[kMaxDevices] = {};
    u32 m_keyboardCount = 0;
};
} // namespace Vellum
