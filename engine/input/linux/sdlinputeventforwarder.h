// Hands the window-system events that the polled input state cannot show (wheel movements, button and key
// presses and releases between two polls) from the platform's event pump to the mouse and keyboard devices.
#pragma once

#include "engine/input/keyboardstatesource.h"
#include "engine/platform/linux/platformeventhandler.h"
#include "engine/types/basictypes.h"

#include <bitset>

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
    // Window systems start repeating a held key only after a delay (X's default is 660 ms, desktops seldom
    // set less than 250 ms); a repeat that comes sooner after the key's press is the key struck again.
    static constexpr u32 kShortestAutoRepeatDelayMs = 250;

    constexpr SdlInputEventForwarder() = default;

    // Wheel movements go to every registered mouse (kWheelUnitsPerNotch per notch), and so do the presses
    // and releases of its eight buttons (as the device numbers them, DeviceButtonFromSdl); key presses and
    // releases go to every registered keyboard. Other events are ignored.
    //
    // The window system's own repeats of a held key are not presses. On X11, though, SDL reports a release
    // followed within 2 ms by a press of the same key (the key struck again at once, as a program typing
    // does) as one repeat, the release dropped: a repeat that comes less than kShortestAutoRepeatDelayMs
    // after the key's press is taken for that release and a new press. SDL stamps events when the pump queues
    // them, so a key pressed and held through a stall of the pump longer than the delay counts its repeats as
    // strikes, and a repeat delay set below kShortestAutoRepeatDelayMs repeats the key.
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
    void HandleKey(u32 scancode, bool down, bool repeat, u32 timestamp);
    void ForwardKeyChange(u32 scancode, bool down);

    SdlMouse* m_mice[kMaxDevices] = {};
    u32 m_mouseCount = 0;
    SdlKeyboard* m_keyboards[kMaxDevices] = {};
    u32 m_keyboardCount = 0;
    // The keys whose press was forwarded and not yet their release, and when (SDL milliseconds) that press
    // or the last strike taken from a repeat came.
    std::bitset<kKeyStateSize> m_keysDown;
    u32 m_keyPressedAt[kKeyStateSize] = {};
};
} // namespace Vellum
